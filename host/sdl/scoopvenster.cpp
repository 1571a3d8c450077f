// SPDX-License-Identifier: GPL-2.0-or-later
// The scope's window: the chart's frame in colour, at the largest whole
// multiple of its size that fits the window (a smaller window scales it down
// through the main window's chain, host/sdl/schaal.h), centred on black.
// The window's own surface is drawn by the processor and only the
// rectangles of the chart that changed since the last present go to the
// display (found against the chart's frame before, which the window showed
// last): a strip chart that scrolls changes its plots and little else, and
// an unchanged frame presents nothing.
#include "host/sdl/scoopvenster.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "host/sdl/pictogram.h"
#include "host/sdl/schaal.h"
#include "host/sdl/sdl_beeld.h"
#include "host/sdl/wijzigingen.h"
#include "pc/graphics.h"
#include "scope/scoop.h"

namespace {

const host_diensten* d = nullptr;  // the run's, from the window's opening
SDL_Window* venster = nullptr;
SDL_Surface* kaart = nullptr;  // the chart in colour, its own size
schaal_keten klein;            // the chain to a window smaller than the chart
uint32_t klein_kleuren[16];    // the palette in the window surface's format
Uint32 klein_formaat = 0;
uint64_t getoond = 0;  // the chart's frame last presented, 0: none
bool vuil = false;     // the window needs presenting whatever the chart

// Where the chart goes in a window surface of this size, and how.
struct plaats {
    SDL_Rect doel;
    int k;  // the whole multiple, 0 when scaled down
};

plaats plaats_van(int ob, int oh, int b, int h)
{
    plaats p{};
    p.k = std::min(ob / b, oh / h);
    if (p.k >= 1) {
        p.doel.w = b * p.k;
        p.doel.h = h * p.k;
    } else if (int64_t(ob) * h > int64_t(oh) * b) {
        p.doel.h = oh;
        p.doel.w = oh * b / h;
    } else {
        p.doel.w = ob;
        p.doel.h = ob * h / b;
    }
    p.doel.x = (ob - p.doel.w) / 2;
    p.doel.y = (oh - p.doel.h) / 2;
    return p;
}

void present()
{
    const graph_screen& s = *d->scoop_scherm();
    SDL_Surface* vlak = SDL_GetWindowSurface(venster);
    if (!s.pixels || !vlak || vlak->w < 1 || vlak->h < 1) return;
    const bool heel = vuil || getoond == 0 || getoond + 1 != d->scoop_frames();
    getoond = d->scoop_frames();
    static std::vector<rechthoek> gevonden;
    static std::vector<SDL_Rect> delen;
    delen.clear();
    if (heel) {
        delen.push_back(SDL_Rect{0, 0, s.breedte, s.hoogte});
    } else {
        gevonden.clear();
        wijzigingen_zoek(d->scoop_vorig_scherm()->pixels, s.pixels, s.breedte, s.hoogte, gevonden);
        if (gevonden.empty()) return;
        for (const rechthoek& r : gevonden) delen.push_back(SDL_Rect{r.x, r.y, r.b, r.h});
    }
    const plaats p = plaats_van(vlak->w, vlak->h, s.breedte, s.hoogte);
    const bool verkleind = p.k == 0 && vlak->format->BytesPerPixel == 4;
    // The changed parts in colour, for the blits (the chain below reads the
    // frame itself).
    if (!verkleind)
        for (const SDL_Rect& d : delen) {
            for (int y = d.y; y < d.y + d.h; y++) {
                const size_t i = size_t(y) * s.breedte + d.x;
                auto* rij =
                    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(kaart->pixels) + size_t(y) * kaart->pitch);
                for (int x = 0; x < d.w; x++) rij[d.x + x] = 0xFF000000u | ega_palet[s.pixels[i + x] & 15];
            }
        }
    static std::vector<SDL_Rect> scherm;
    scherm.clear();
    if (verkleind) {
        // Smaller than the chart: the main window's chain scales it down
        // linearly, the changed parts only.
        if (klein.venster_b != vlak->w || klein.venster_h != vlak->h || klein_formaat != vlak->format->format) {
            schaal_maak(&klein, s.breedte, s.hoogte, vlak->w, vlak->h);
            sdl_beeld_kleuren(vlak->format, klein_kleuren);
            klein_formaat = vlak->format->format;
            delen.assign(1, SDL_Rect{0, 0, s.breedte, s.hoogte});
        }
        const bool alles = delen.size() == 1 && delen[0].w == s.breedte && delen[0].h == s.hoogte;
        if (SDL_MUSTLOCK(vlak) && SDL_LockSurface(vlak) != 0) {
            vuil = true;  // shown whole when it can be
            return;
        }
        uint32_t* pixels = static_cast<uint32_t*>(vlak->pixels);
        const int pitch = vlak->pitch / 4;
        if (alles) {
            SDL_FillRect(vlak, nullptr, klein_kleuren[0]);
            schaal_teken(klein, s.pixels, klein_kleuren, pixels, pitch, klein.kader);
            scherm.push_back(SDL_Rect{0, 0, vlak->w, vlak->h});
        } else {
            for (const SDL_Rect& d : delen) {
                const rechthoek o = schaal_naar_venster(klein, rechthoek{d.x, d.y, d.w, d.h});
                if (o.b <= 0 || o.h <= 0) continue;
                schaal_teken(klein, s.pixels, klein_kleuren, pixels, pitch, o);
                scherm.push_back(SDL_Rect{o.x, o.y, o.b, o.h});
            }
        }
        if (SDL_MUSTLOCK(vlak)) SDL_UnlockSurface(vlak);
    } else if (heel || p.k == 0) {
        SDL_FillRect(vlak, nullptr, SDL_MapRGB(vlak->format, 0, 0, 0));
        SDL_Rect doel = p.doel;
        SDL_BlitScaled(kaart, nullptr, vlak, &doel);
        scherm.push_back(SDL_Rect{0, 0, vlak->w, vlak->h});
    } else {
        for (SDL_Rect d : delen) {
            SDL_Rect doel{p.doel.x + d.x * p.k, p.doel.y + d.y * p.k, d.w * p.k, d.h * p.k};
            if (p.k == 1)
                SDL_BlitSurface(kaart, &d, vlak, &doel);
            else
                SDL_BlitScaled(kaart, &d, vlak, &doel);
            scherm.push_back(doel);
        }
    }
    SDL_UpdateWindowSurfaceRects(venster, scherm.data(), static_cast<int>(scherm.size()));
    vuil = false;
}

constexpr int tussenruimte = 16;  // between the main window and the scope's

// Whether the scope (`b` wide) beside the main window needs the main window
// moved to the desktop's left edge: not room enough to its right, and room
// for at least half the scope when it moves.
bool naar_links(const SDL_Rect& bureau, int hx, int hb, int b)
{
    return hx + hb + tussenruimte + b > bureau.x + bureau.w && bureau.w - hb - tussenruimte >= b / 2;
}

}  // namespace

int sdl_scoop_hoofd_x(const host_diensten& d, int hx, int hb)
{
    SDL_Rect bureau;
    if (!d.scoop_aan() || SDL_GetDisplayUsableBounds(0, &bureau) != 0) return hx;
    return naar_links(bureau, hx, hb, scoop_breedte) ? bureau.x : hx;
}

// The chart's own size beside the main window: its 8-pixel text stays sharp.
int sdl_scoop_ruimte(const host_diensten& d) { return d.scoop_aan() ? tussenruimte + scoop_breedte : 0; }

void sdl_scoop_open(const host_diensten& diensten, SDL_Window* hoofd)
{
    sdl_scoop_sluit();
    d = &diensten;
    if (!d->scoop_aan()) return;
    // Beside the main window; where the desktop is too narrow for both, the
    // main window moves to its left edge and the scope takes the room that
    // is left (at least half its size), else SDL places it.
    int x = SDL_WINDOWPOS_UNDEFINED, y = SDL_WINDOWPOS_UNDEFINED;
    int b = scoop_breedte, h = scoop_hoogte;
    int hx = 0, hy = 0, hb = 0, hh = 0;
    SDL_GetWindowPosition(hoofd, &hx, &hy);
    SDL_GetWindowSize(hoofd, &hb, &hh);
    SDL_Rect bureau;
    if (SDL_GetDisplayUsableBounds(0, &bureau) == 0) {
        const int rechts = bureau.x + bureau.w;
        if (naar_links(bureau, hx, hb, b)) {
            if (hx != bureau.x) SDL_SetWindowPosition(hoofd, bureau.x, hy);
            hx = bureau.x;
            b = std::min(b, bureau.w - hb - tussenruimte);
            h = b * scoop_hoogte / scoop_breedte;
        }
        if (hx + hb + tussenruimte + b <= rechts) {
            x = hx + hb + tussenruimte;
            y = hy;
        }
    }
    venster = SDL_CreateWindow("Quintara scoop", x, y, b, h, SDL_WINDOW_RESIZABLE);
    if (venster) kaart = SDL_CreateRGBSurfaceWithFormat(0, scoop_breedte, scoop_hoogte, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!kaart || !SDL_GetWindowSurface(venster)) {
        sdl_scoop_sluit();
        return;
    }
    SDL_SetWindowMinimumSize(venster, scoop_breedte / 4, scoop_hoogte / 4);
    pictogram_zet(venster);
    // The keys stay with the main window.
    SDL_RaiseWindow(hoofd);
    vuil = true;
}

void sdl_scoop_sluit()
{
    if (kaart) SDL_FreeSurface(kaart);
    if (venster) SDL_DestroyWindow(venster);
    kaart = nullptr;
    klein = schaal_keten{};
    venster = nullptr;
    getoond = 0;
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
    if (d->scoop_teken(nu) || vuil) present();
}

int64_t sdl_scoop_volgend()
{
    if (!venster) return INT64_MAX;
    return vuil ? 0 : d->scoop_volgend();
}
