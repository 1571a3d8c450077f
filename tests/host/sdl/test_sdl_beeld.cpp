// SPDX-License-Identifier: GPL-2.0-or-later
// The window's picture through SDL (its dummy video driver: no display):
// a frame with a changed rectangle converts and uploads exactly that
// rectangle and leaves the window as a whole new frame would; a frame that
// came back to what the window shows is not presented; frames come at most
// once per refresh and none is lost.  Both renderers: the window's own
// surface, and SDL's renderer with its textures (here SDL's software one).
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "pc/graphics.h"
#include "host/sdl/schaal.h"
#include "host/sdl/sdl_beeld.h"

namespace {

// A framebuffer of its own, as a second window would show.
struct frame {
    std::vector<uint8_t> pixels;
    graph_screen scherm;
    frame(int b, int h) : pixels(size_t(b) * h)
    {
        for (size_t i = 0; i < pixels.size(); i++) pixels[i] = uint8_t((i / 7 + i / 640 / 5) % 16);
        scherm.breedte = b;
        scherm.hoogte = h;
        scherm.pixels = pixels.data();
        scherm.open = true;
    }
    void vul(const rechthoek& r, uint8_t kleur)
    {
        for (int y = r.y; y < r.y + r.h; y++)
            for (int x = r.x; x < r.x + r.b; x++) pixels[size_t(y) * scherm.breedte + x] = kleur;
        scherm.versie++;
    }
};

class SdlBeeld : public ::testing::Test {
protected:
    SDL_Window* venster = nullptr;
    sdl_beeld p;
    void open(int b, int h, tekenaar_soort soort, const graph_screen* s)
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        venster = SDL_CreateWindow("test", 0, 0, b, h, 0);
        ASSERT_NE(venster, nullptr) << SDL_GetError();
        std::string reden;
        ASSERT_TRUE(sdl_beeld_open(&p, venster, soort, "", s, reden)) << reden;
    }
    void TearDown() override
    {
        sdl_beeld_sluit(&p);
        if (venster) SDL_DestroyWindow(venster);
        SDL_Quit();
    }
    // The window's pixels as 0xRRGGBB.
    std::vector<uint32_t> venster_pixels()
    {
        int b = 0, h = 0;
        SDL_GetWindowSize(venster, &b, &h);
        std::vector<uint32_t> uit(size_t(b) * h);
        if (p.tekenaar) {
            SDL_RenderReadPixels(p.tekenaar, nullptr, SDL_PIXELFORMAT_RGB888, uit.data(), b * 4);
        } else {
            SDL_Surface* s = SDL_GetWindowSurface(venster);
            SDL_ConvertPixels(b, h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGB888, uit.data(), b * 4);
        }
        for (uint32_t& c : uit) c &= 0xFFFFFF;
        return uit;
    }
};

std::vector<uint32_t> verwacht(const schaal_keten& k, const frame& f)
{
    std::vector<uint32_t> v(size_t(k.venster_b) * k.venster_h, 0);
    schaal_teken(k, f.pixels.data(), ega_palet, v.data(), k.venster_b, k.kader);
    return v;
}

TEST_F(SdlBeeld, TheWindowsSurfaceUploadsExactlyTheChangedRectangle)
{
    frame f(640, 350);
    open(1440, 1080, tekenaar_software, &f.scherm);
    ASSERT_TRUE(sdl_beeld_toon(&p, 0));
    EXPECT_EQ(venster_pixels(), verwacht(p.keten, f));
    ASSERT_EQ(p.rects.size(), 1u);
    EXPECT_EQ(p.rects[0].w, 1440);  // the first frame: all of the window

    const rechthoek r{103, 47, 10, 5};
    f.vul(r, 12);
    const int64_t t = p.beeld.periode_us;
    ASSERT_TRUE(sdl_beeld_toon(&p, t));
    ASSERT_EQ(p.vuil.size(), 1u);
    EXPECT_EQ(p.vuil[0].x, r.x);
    EXPECT_EQ(p.vuil[0].y, r.y);
    EXPECT_EQ(p.vuil[0].b, r.b);
    EXPECT_EQ(p.vuil[0].h, r.h);
    const rechthoek o = schaal_naar_venster(p.keten, r);
    ASSERT_EQ(p.rects.size(), 1u);
    EXPECT_EQ(p.rects[0].x, o.x);
    EXPECT_EQ(p.rects[0].y, o.y);
    EXPECT_EQ(p.rects[0].w, o.b);
    EXPECT_EQ(p.rects[0].h, o.h);
    EXPECT_LT(int64_t(o.b) * o.h, 40 * 25);
    EXPECT_EQ(venster_pixels(), verwacht(p.keten, f));
}

TEST_F(SdlBeeld, AtMostOneFramePerRefreshAndNoneLost)
{
    frame f(640, 350);
    open(1024, 768, tekenaar_software, &f.scherm);
    ASSERT_TRUE(sdl_beeld_toon(&p, 0));
    const int64_t t = p.beeld.periode_us;
    // Nothing new: nothing due.
    EXPECT_EQ(sdl_beeld_volgend(&p), INT64_MAX);
    EXPECT_FALSE(sdl_beeld_toon(&p, t));
    // Drawn and taken away again (exclusive-or): still nothing new.
    const uint8_t was = f.pixels[5000];
    f.pixels[5000] ^= 9;
    f.scherm.versie++;
    f.pixels[5000] = was;
    f.scherm.versie++;
    EXPECT_FALSE(sdl_beeld_toon(&p, t));
    // Two changes within one refresh: the second frame waits for its turn
    // and then shows both.
    f.vul({10, 10, 4, 4}, 14);
    ASSERT_TRUE(sdl_beeld_toon(&p, t));
    f.vul({600, 300, 8, 8}, 4);
    EXPECT_EQ(sdl_beeld_volgend(&p), 2 * t);
    EXPECT_FALSE(sdl_beeld_toon(&p, 2 * t - 1));
    f.vul({10, 10, 4, 4}, 2);
    ASSERT_TRUE(sdl_beeld_toon(&p, 2 * t));
    EXPECT_EQ(p.vuil.size(), 2u);
    EXPECT_EQ(venster_pixels(), verwacht(p.keten, f));
    // A resized window: all of it again, at its new size.
    SDL_SetWindowSize(venster, 800, 1000);
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) sdl_beeld_gebeurtenis(&p, e);
    ASSERT_TRUE(sdl_beeld_toon(&p, 3 * t));
    EXPECT_EQ(p.keten.venster_b, 800);
    EXPECT_EQ(venster_pixels(), verwacht(p.keten, f));
}

// SDL's renderer: the changed rectangles into the frame's texture, from
// there into the intermediate at whole factors.  At 640 x 480 in 1280 x 960
// the whole chain is nearest-neighbour: each frame pixel 2 x 2 in the
// window, before and after a change.
TEST_F(SdlBeeld, TheRenderersTexturesTakeTheChangedRectangles)
{
    frame f(640, 480);
    open(1280, 960, tekenaar_gpu, &f.scherm);
    ASSERT_NE(p.tekenaar, nullptr);
    auto blokken = [&]() {
        std::vector<uint32_t> v(1280 * 960);
        for (int y = 0; y < 960; y++)
            for (int x = 0; x < 1280; x++) v[size_t(y) * 1280 + x] = ega_palet[f.pixels[size_t(y / 2) * 640 + x / 2]];
        return v;
    };
    ASSERT_TRUE(sdl_beeld_toon(&p, 0));
    EXPECT_EQ(p.keten.kx, 2);
    EXPECT_NE(p.tussen, nullptr);
    EXPECT_EQ(venster_pixels(), blokken());
    f.vul({300, 200, 50, 3}, 13);
    f.vul({0, 479, 640, 1}, 9);
    ASSERT_TRUE(sdl_beeld_toon(&p, p.beeld.periode_us));
    EXPECT_EQ(p.vuil.size(), 2u);
    EXPECT_EQ(venster_pixels(), blokken());
}

}  // namespace
