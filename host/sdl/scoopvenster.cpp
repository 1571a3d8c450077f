// SPDX-License-Identifier: GPL-2.0-or-later
// The scope's window: the chart's frame in colour, at the largest whole
// multiple of its size that fits the window (smaller windows scale it down
// smoothly), centred on black.
#include "host/sdl/scoopvenster.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "pc/graphics.h"
#include "scope/scoop.h"

namespace {

SDL_Window* venster = nullptr;
SDL_Renderer* tekenaar = nullptr;
SDL_Texture* kaart = nullptr;
std::vector<uint32_t> rgb;
bool vuil = false;  // the window needs presenting whatever the chart

void present()
{
    const graph_screen& s = scoop_scherm();
    if (!s.pixels) return;
    rgb.resize(size_t(s.breedte) * s.hoogte);
    for (size_t i = 0; i < rgb.size(); i++) rgb[i] = 0xFF000000u | ega_palet[s.pixels[i] & 15];
    SDL_UpdateTexture(kaart, nullptr, rgb.data(), s.breedte * 4);

    int ob = 0, oh = 0;
    SDL_GetRendererOutputSize(tekenaar, &ob, &oh);
    SDL_Rect doel;
    const int k = std::min(ob / s.breedte, oh / s.hoogte);
    if (k >= 1) {
        doel.w = s.breedte * k;
        doel.h = s.hoogte * k;
        SDL_SetTextureScaleMode(kaart, SDL_ScaleModeNearest);
    } else if (int64_t(ob) * s.hoogte > int64_t(oh) * s.breedte) {
        doel.h = oh;
        doel.w = oh * s.breedte / s.hoogte;
        SDL_SetTextureScaleMode(kaart, SDL_ScaleModeLinear);
    } else {
        doel.w = ob;
        doel.h = ob * s.hoogte / s.breedte;
        SDL_SetTextureScaleMode(kaart, SDL_ScaleModeLinear);
    }
    doel.x = (ob - doel.w) / 2;
    doel.y = (oh - doel.h) / 2;
    SDL_SetRenderDrawColor(tekenaar, 0, 0, 0, 255);
    SDL_RenderClear(tekenaar);
    SDL_RenderCopy(tekenaar, kaart, nullptr, &doel);
    SDL_RenderPresent(tekenaar);
    vuil = false;
}

}  // namespace

void sdl_scoop_open(SDL_Window* hoofd)
{
    sdl_scoop_sluit();
    if (!scoop_aan()) return;
    // Beside the main window; where the desktop is too narrow for both, the
    // main window moves to its left edge and the scope takes the room that
    // is left (at least half its size), else SDL places it.
    int x = SDL_WINDOWPOS_UNDEFINED, y = SDL_WINDOWPOS_UNDEFINED;
    int b = scoop_breedte, h = scoop_hoogte;
    int hx = 0, hy = 0, hb = 0, hh = 0;
    SDL_GetWindowPosition(hoofd, &hx, &hy);
    SDL_GetWindowSize(hoofd, &hb, &hh);
    constexpr int tussenruimte = 16;
    SDL_Rect bureau;
    if (SDL_GetDisplayUsableBounds(0, &bureau) == 0) {
        const int rechts = bureau.x + bureau.w;
        if (hx + hb + tussenruimte + b > rechts && bureau.w - hb - tussenruimte >= b / 2) {
            hx = bureau.x;
            SDL_SetWindowPosition(hoofd, hx, hy);
            b = std::min(b, bureau.w - hb - tussenruimte);
            h = b * scoop_hoogte / scoop_breedte;
        }
        if (hx + hb + tussenruimte + b <= rechts) {
            x = hx + hb + tussenruimte;
            y = hy;
        }
    }
    venster = SDL_CreateWindow("Quintara scoop", x, y, b, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (venster) tekenaar = SDL_CreateRenderer(venster, -1, 0);
    if (tekenaar)
        kaart = SDL_CreateTexture(tekenaar, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, scoop_breedte,
                                  scoop_hoogte);
    if (!kaart) {
        sdl_scoop_sluit();
        return;
    }
    SDL_SetWindowMinimumSize(venster, scoop_breedte / 4, scoop_hoogte / 4);
    // The keys stay with the main window.
    SDL_RaiseWindow(hoofd);
    vuil = true;
}

void sdl_scoop_sluit()
{
    if (kaart) SDL_DestroyTexture(kaart);
    if (tekenaar) SDL_DestroyRenderer(tekenaar);
    if (venster) SDL_DestroyWindow(venster);
    kaart = nullptr;
    tekenaar = nullptr;
    venster = nullptr;
}

bool sdl_scoop_behandel(const SDL_Event& e)
{
    if (!venster || e.type != SDL_WINDOWEVENT || e.window.windowID != SDL_GetWindowID(venster)) return false;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_CLOSE: sdl_scoop_sluit(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST: return false;  // the program's keyboard state
    default: vuil = true; break;
    }
    return true;
}

void sdl_scoop_toon(int64_t nu)
{
    if (!venster) return;
    if (scoop_teken(nu) || vuil) present();
}

int64_t sdl_scoop_volgend()
{
    if (!venster) return INT64_MAX;
    return vuil ? 0 : scoop_volgend();
}
