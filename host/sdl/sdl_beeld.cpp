// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/sdl/sdl_beeld.h"

#include <algorithm>
#include <cstring>

#include "pc/graphics.h"

namespace {

// Shows a 16-colour framebuffer in an SDL window, drawn into the window's own surface or through
// SDL's renderer. After sdl_beeld_open, sdl_beeld_toon takes a frame when one is due and hands it
// to teken_oppervlak or teken_gpu. Both first bring the scaling chain up to the output's size,
// then collect the changed rectangles and draw from those. The flag heel ties this together: what
// makes the window's contents stale sets it, the next draw then takes the whole frame, and a
// finished draw clears it.
constexpr unsigned gl_vendor = 0x1F00, gl_renderer = 0x1F01;
using gl_get_string = const unsigned char* (*)(unsigned);

// The strings of the OpenGL context that is current now.
std::string gl_tekst()
{
    auto lees = reinterpret_cast<gl_get_string>(SDL_GL_GetProcAddress("glGetString"));
    if (!lees) return "";
    const unsigned char* naam = lees(gl_renderer);
    const unsigned char* maker = lees(gl_vendor);
    if (!naam) return "";
    std::string t(reinterpret_cast<const char*>(naam));
    if (maker) t += std::string(" from ") + reinterpret_cast<const char*>(maker);
    return t;
}

void maak_leeg(sdl_beeld* p)
{
    // Textures go before their renderer: SDL_DestroyRenderer frees the textures it still has, and
    // the pointers here would then dangle.
    if (p->tussen) SDL_DestroyTexture(p->tussen);
    if (p->bron) SDL_DestroyTexture(p->bron);
    if (p->tekenaar) SDL_DestroyRenderer(p->tekenaar);
    if (p->schaduw) SDL_FreeSurface(p->schaduw);
    p->tussen = p->bron = nullptr;
    p->tekenaar = nullptr;
    p->schaduw = nullptr;
    p->doel = nullptr;
}

// The chain for a window of b x h; a new one means drawing everything.
void keten_bij(sdl_beeld* p, int b, int h, int max_b, int max_h)
{
    const graph_screen& s = *p->beeld.scherm;
    const schaal_keten& k = p->keten;
    if (k.bron_b == s.breedte && k.bron_h == s.hoogte && k.venster_b == b && k.venster_h == h) return;
    schaal_maak(&p->keten, s.breedte, s.hoogte, b, h, max_b, max_h);
    p->heel = true;
}

// The rectangles of the frame to draw: all of it, or what changed.
void zoek_vuil(sdl_beeld* p)
{
    const graph_screen& s = *p->beeld.scherm;
    p->vuil.clear();
    // When the kept copy has another size than the frame, comparing the two would read past the
    // shorter one.
    if (p->heel || p->beeld.pixels.size() != size_t(s.breedte) * s.hoogte)
        p->vuil.push_back(rechthoek{0, 0, s.breedte, s.hoogte});
    else
        wijzigingen_zoek(p->beeld.pixels.data(), s.pixels, s.breedte, s.hoogte, p->vuil);
}

SDL_Rect sdl_rect(const rechthoek& r) { return SDL_Rect{r.x, r.y, r.b, r.h}; }

// 32 bits a pixel, 8 bits a channel: the chain can draw into it directly.
bool acht_bits(const SDL_PixelFormat* f)
{
    auto byte = [](Uint32 m) { return m == 0xFFu || m == 0xFF00u || m == 0xFF0000u || m == 0xFF000000u; };
    return f->BytesPerPixel == 4 && byte(f->Rmask) && byte(f->Gmask) && byte(f->Bmask);
}

bool teken_oppervlak(sdl_beeld* p)
{
    SDL_Surface* s = SDL_GetWindowSurface(p->venster);
    if (!s) return false;
    // The address alone may not tell: a new surface can land where the old one was. The shadow's
    // size catches that here; without a shadow, keten_bij sees the new size and sets heel.
    if (s != p->doel || (p->schaduw && (p->schaduw->w != s->w || p->schaduw->h != s->h))) {
        // A new surface (the window was resized): its format decides where
        // to draw and the palette's pixel values.
        p->doel = s;
        p->heel = true;
        if (p->schaduw) SDL_FreeSurface(p->schaduw);
        p->schaduw = acht_bits(s->format) ? nullptr
                                          : SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_RGB888);
        if (!acht_bits(s->format) && !p->schaduw) return false;
        // Pixel values must suit the surface that is drawn into, so the shadow's format goes first
        // when there is one.
        sdl_beeld_kleuren((p->schaduw ? p->schaduw : s)->format, p->kleuren);
    }
    keten_bij(p, s->w, s->h, 0, 0);
    zoek_vuil(p);
    if (p->vuil.empty()) return true;

    SDL_Surface* t = p->schaduw ? p->schaduw : s;
    p->rects.clear();
    if (p->heel) {
        // The bands beside the frame (none in a 4:3 window): the frame's
        // own pixels are drawn once, below.
        const rechthoek& k = p->keten.kader;
        // With the frame at 100, 0 and 800 x 600 in a 1000 x 600 surface, the left and right bands
        // are 100 wide; the top and bottom ones have no height and are skipped.
        const SDL_Rect banden[] = {{0, 0, s->w, k.y},
                                   {0, k.y + k.h, s->w, s->h - k.y - k.h},
                                   {0, k.y, k.x, k.h},
                                   {k.x + k.b, k.y, s->w - k.x - k.b, k.h}};
        for (const SDL_Rect& b : banden)
            if (b.w > 0 && b.h > 0) SDL_FillRect(t, &b, p->kleuren[0]);
        p->rects.push_back(SDL_Rect{0, 0, s->w, s->h});
    }
    if (SDL_MUSTLOCK(t) && SDL_LockSurface(t) != 0) return false;
    uint32_t* pixels = static_cast<uint32_t*>(t->pixels);
    const int pitch = t->pitch / 4;
    const uint8_t* frame = p->beeld.scherm->pixels;
    if (p->heel) {
        schaal_teken(p->keten, frame, p->kleuren, pixels, pitch, p->keten.kader);
    } else {
        for (const rechthoek& r : p->vuil) {
            const rechthoek o = schaal_naar_venster(p->keten, r);
            if (o.b <= 0) continue;
            schaal_teken(p->keten, frame, p->kleuren, pixels, pitch, o);
            p->rects.push_back(sdl_rect(o));
        }
    }
    if (SDL_MUSTLOCK(t)) SDL_UnlockSurface(t);
    if (p->schaduw) {
        for (SDL_Rect r : p->rects) {
            // SDL writes the clipped rectangle back into the destination argument, so it gets a
            // copy; p->rects must stay whole for the update below.
            SDL_Rect d = r;
            SDL_BlitSurface(p->schaduw, &r, s, &d);
        }
    }
    p->heel = false;
    return SDL_UpdateWindowSurfaceRects(p->venster, p->rects.data(), int(p->rects.size())) == 0;
}

bool teken_gpu(sdl_beeld* p)
{
    const graph_screen& s = *p->beeld.scherm;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(p->tekenaar, &info);
    int ob = 0, oh = 0;
    SDL_GetRendererOutputSize(p->tekenaar, &ob, &oh);
    // The output's size is in pixels, which on a high-DPI display can be more than the window's
    // size. The renderer's texture limits go along because the intermediate is a texture.
    keten_bij(p, ob, oh, info.max_texture_width, info.max_texture_height);
    const schaal_keten& k = p->keten;

    int bb = 0, bh = 0;
    if (p->bron) SDL_QueryTexture(p->bron, nullptr, nullptr, &bb, &bh);
    if (!p->bron || bb != s.breedte || bh != s.hoogte) {
        if (p->bron) SDL_DestroyTexture(p->bron);
        p->bron = SDL_CreateTexture(p->tekenaar, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s.breedte,
                                    s.hoogte);
        if (!p->bron) return false;
        // A new texture holds nothing yet, so uploading changed rectangles alone would leave the
        // rest undefined.
        p->heel = true;
    }
    // At factors 1 the intermediate would only be a plain copy; it also needs a renderer that can
    // draw into textures.
    const bool tussen_kan = (info.flags & SDL_RENDERER_TARGETTEXTURE) && (k.kx > 1 || k.ky > 1);
    int tb = 0, th = 0;
    if (p->tussen) SDL_QueryTexture(p->tussen, nullptr, nullptr, &tb, &th);
    // The intermediate must be exactly the frame times the factors: 640 x 480 at 2 and 2 needs
    // 1280 x 960.
    if (p->tussen && (!tussen_kan || tb != s.breedte * k.kx || th != s.hoogte * k.ky)) {
        SDL_DestroyTexture(p->tussen);
        p->tussen = nullptr;
    }
    if (tussen_kan && !p->tussen) {
        p->tussen = SDL_CreateTexture(p->tekenaar, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      s.breedte * k.kx, s.hoogte * k.ky);
        if (p->tussen) SDL_SetTextureScaleMode(p->tussen, SDL_ScaleModeLinear);
        p->heel = true;
    }
    // The frame's texture: whole steps into the intermediate, or the linear
    // step itself when there is none.
    SDL_SetTextureScaleMode(p->bron, p->tussen ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // Searched only now, because a new chain or texture above sets heel and so widens the search
    // to the whole frame.
    zoek_vuil(p);
    if (p->vuil.empty()) return true;

    for (const rechthoek& r : p->vuil) {
        p->rgb.resize(size_t(r.b) * r.h);
        uint32_t* u = p->rgb.data();
        for (int y = r.y; y < r.y + r.h; y++) {
            const uint8_t* f = s.pixels + size_t(y) * s.breedte + r.x;
            for (int x = 0; x < r.b; x++) *u++ = 0xFF000000u | ega_palet[f[x] & 15];
        }
        const SDL_Rect d = sdl_rect(r);
        SDL_UpdateTexture(p->bron, &d, p->rgb.data(), r.b * 4);
    }
    SDL_Texture* laatste = p->bron;
    // If the intermediate cannot become the target, laatste stays bron and the frame goes to the
    // window from there.
    if (p->tussen && SDL_SetRenderTarget(p->tekenaar, p->tussen) == 0) {
        for (const rechthoek& r : p->vuil) {
            const SDL_Rect van = sdl_rect(r);
            const SDL_Rect naar{r.x * k.kx, r.y * k.ky, r.b * k.kx, r.h * k.ky};
            SDL_RenderCopy(p->tekenaar, p->bron, &van, &naar);
        }
        SDL_SetRenderTarget(p->tekenaar, nullptr);
        laatste = p->tussen;
    }
    SDL_SetRenderDrawColor(p->tekenaar, 0, 0, 0, 255);
    // Presenting leaves the back buffer undefined, so the window is cleared and filled whole even
    // when one small rectangle changed; only the upload and the copy into the intermediate are
    // partial.
    SDL_RenderClear(p->tekenaar);
    const SDL_Rect kader = sdl_rect(k.kader);
    if (kader.w > 0 && kader.h > 0) SDL_RenderCopy(p->tekenaar, laatste, nullptr, &kader);
    SDL_RenderPresent(p->tekenaar);
    p->heel = false;
    return true;
}

}  // namespace

std::string sdl_beeld_gl_naam(SDL_Window* venster)
{
    SDL_GLContext c = SDL_GL_CreateContext(venster);
    if (!c) return "";
    std::string naam = gl_tekst();
    // Creating the context made it current, which gl_tekst relies on; it is released before it is
    // deleted.
    SDL_GL_MakeCurrent(venster, nullptr);
    SDL_GL_DeleteContext(c);
    return naam;
}

void sdl_beeld_kleuren(const SDL_PixelFormat* f, uint32_t kleuren[16])
{
    // The palette holds 0xRRGGBB: 0xAA5500 gives red 0xAA, green 0x55 and blue 0, each cast
    // dropping the bits above.
    for (int i = 0; i < 16; i++)
        kleuren[i] = SDL_MapRGB(f, Uint8(ega_palet[i] >> 16), Uint8(ega_palet[i] >> 8), Uint8(ega_palet[i]));
}

std::string sdl_beeld_software_naam(const std::string& gl_naam)
{
    return "software (the window's own surface" + (gl_naam.empty() ? "" : "; OpenGL is " + gl_naam) + ")";
}

bool sdl_beeld_open(sdl_beeld* p, SDL_Window* venster, tekenaar_soort soort, const std::string& gl_naam,
                    const graph_screen* scherm, std::string& reden)
{
    sdl_beeld_sluit(p);
    p->venster = venster;
    p->soort = soort == tekenaar_gpu ? tekenaar_gpu : tekenaar_software;
    if (p->soort == tekenaar_gpu) {
        p->tekenaar = SDL_CreateRenderer(venster, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!p->tekenaar) p->tekenaar = SDL_CreateRenderer(venster, -1, SDL_RENDERER_TARGETTEXTURE);
        if (!p->tekenaar) {
            reden = std::string("cannot draw in the window with a graphics card: ") + SDL_GetError();
            // A null venster marks the record as closed: events, timing and presenting then return
            // at once.
            p->venster = nullptr;
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(p->tekenaar, &info);
        // The prefix also matches names such as opengles2. Such a renderer has its context
        // current, so its own string is read; the others are named by what the caller passed.
        std::string gl = !std::strncmp(info.name, "opengl", 6) ? gl_tekst() : gl_naam;
        p->naam = std::string("gpu (SDL's ") + info.name + " renderer" + (gl.empty() ? "" : " on " + gl) + ")";
    } else {
        if (!SDL_GetWindowSurface(venster)) {
            reden = std::string("cannot draw in the window: ") + SDL_GetError();
            p->venster = nullptr;
            return false;
        }
        p->naam = sdl_beeld_software_naam(gl_naam);
    }
    // A frame at most once per refresh of the display.
    SDL_DisplayMode modus{};
    // beeld_us holds when the display's mode or rate is unknown; 60 Hz gives 1000000 / 60 = 16666
    // microseconds. The std::max below turns the -1 of a failed index lookup into the first
    // display.
    int64_t periode = beeld_us;
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(venster)), &modus) == 0 &&
        modus.refresh_rate > 0)
        periode = 1000000 / modus.refresh_rate;
    beeld_begin(&p->beeld, scherm, periode);
    p->heel = true;
    return true;
}

void sdl_beeld_sluit(sdl_beeld* p)
{
    maak_leeg(p);
    p->venster = nullptr;
    p->keten = schaal_keten{};
    p->heel = true;
}

void sdl_beeld_heel(sdl_beeld* p)
{
    p->heel = true;
    p->beeld.vuil = true;
}

void sdl_beeld_gebeurtenis(sdl_beeld* p, const SDL_Event& e)
{
    if (!p->venster) return;
    switch (e.type) {
    case SDL_WINDOWEVENT:
        if (e.window.windowID != SDL_GetWindowID(p->venster)) return;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: sdl_beeld_heel(p); break;
        default: break;
        }
        break;
    case SDL_RENDER_DEVICE_RESET:
        // The textures are gone: new ones at the next frame.
        if (p->bron) SDL_DestroyTexture(p->bron);
        if (p->tussen) SDL_DestroyTexture(p->tussen);
        p->bron = p->tussen = nullptr;
        sdl_beeld_heel(p);
        break;
    // Here the textures survive but the target's contents do not, so drawing everything again is
    // enough.
    case SDL_RENDER_TARGETS_RESET: sdl_beeld_heel(p); break;
    default: break;
    }
}

int64_t sdl_beeld_volgend(sdl_beeld* p) { return p->venster ? beeld_volgend(&p->beeld) : INT64_MAX; }

bool sdl_beeld_toon(sdl_beeld* p, int64_t nu)
{
    if (!p->venster || !beeld_aan_de_beurt(&p->beeld, nu)) return false;
    if (p->beeld.vuil) p->heel = true;
    // Returns before beeld_getoond, so the frame is not reported as shown, and heel stays as it
    // is.
    if (!p->beeld.scherm->pixels) return false;
    const bool gelukt = p->soort == tekenaar_gpu ? teken_gpu(p) : teken_oppervlak(p);
    if (!gelukt) p->heel = true;  // try all of it again next time
    beeld_getoond(&p->beeld);
    return gelukt;
}
