// SPDX-License-Identifier: GPL-2.0-or-later
// The present chain from the frame to the window: the 4:3 rectangle, the
// whole factors of the intermediate, the 16 colours kept exactly where the
// factors are whole, every line of the dial visible at every window size
// from 640 x 480 up, and a part of the window drawn alone exactly as the
// whole window draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "host/sdl/schaal.h"
#include "pc/graphics.h"
#include "pc/png.h"

namespace {

// The palette as 0xRRGGBB, as a window of that format holds it.
const uint32_t* kleuren() { return ega_palet; }

struct venster {
    int b, h;
    std::vector<uint32_t> pixels;
};

venster teken_alles(const schaal_keten& k, const uint8_t* frame)
{
    venster v{k.venster_b, k.venster_h, std::vector<uint32_t>(size_t(k.venster_b) * k.venster_h, 0xDEADBEu)};
    schaal_teken(k, frame, kleuren(), v.pixels.data(), v.b, k.kader);
    return v;
}

std::string maat(int b, int h) { return std::to_string(b) + "x" + std::to_string(h); }

// A frame of the program as the golden images hold it.
struct frame {
    std::vector<uint8_t> pixels;
    int breedte = 0, hoogte = 0;
};
frame gouden(const char* naam)
{
    frame f;
    const std::string pad = std::string(QUINTARA_SRC) + "/tests/golden/" + naam;
    EXPECT_TRUE(lees_png(pad.c_str(), f.pixels, f.breedte, f.hoogte)) << pad;
    return f;
}

TEST(Schaal, KaderAndFactors)
{
    struct geval {
        int bron_b, bron_h, venster_b, venster_h;
        rechthoek kader;
        int kx, ky;
    };
    const geval gevallen[] = {
        {640, 350, 640, 480, {0, 0, 640, 480}, 1, 2},
        {640, 350, 1440, 1080, {0, 0, 1440, 1080}, 3, 4},
        {640, 350, 1280, 960, {0, 0, 1280, 960}, 2, 3},
        {640, 350, 1024, 768, {0, 0, 1024, 768}, 2, 3},
        {640, 350, 1920, 1080, {240, 0, 1440, 1080}, 3, 4},  // full screen on a wide desktop
        {640, 350, 1280, 1024, {0, 32, 1280, 960}, 2, 3},
        {640, 350, 800, 1000, {0, 200, 800, 600}, 2, 2},
        {640, 480, 1280, 960, {0, 0, 1280, 960}, 2, 2},
        {640, 480, 640, 480, {0, 0, 640, 480}, 1, 1},
        {640, 480, 3840, 2160, {480, 0, 2880, 2160}, 5, 5},
        {640, 350, 320, 240, {0, 0, 320, 240}, 1, 1},  // smaller than the frame
    };
    for (const geval& g : gevallen) {
        schaal_keten k;
        schaal_maak(&k, g.bron_b, g.bron_h, g.venster_b, g.venster_h);
        const std::string w = maat(g.bron_b, g.bron_h) + " in " + maat(g.venster_b, g.venster_h);
        EXPECT_EQ(k.kader.x, g.kader.x) << w;
        EXPECT_EQ(k.kader.y, g.kader.y) << w;
        EXPECT_EQ(k.kader.b, g.kader.b) << w;
        EXPECT_EQ(k.kader.h, g.kader.h) << w;
        EXPECT_EQ(k.kx, g.kx) << w;
        EXPECT_EQ(k.ky, g.ky) << w;
    }
    // A graphics card's largest texture bounds the intermediate.
    EXPECT_EQ(schaal_factor(640, 2880, 2048), 3);
    EXPECT_EQ(schaal_factor(640, 2880, 600), 1);
}

// At whole factors the linear step is one to one: the window holds the 16
// colours, each frame pixel a block of exactly kx x ky.
TEST(Schaal, WholeFactorsKeepTheSixteenColoursExactly)
{
    const frame s = gouden("hoofdscherm-vga.png");
    ASSERT_EQ(s.pixels.size(), size_t(640 * 480));
    for (int k : {1, 2, 3}) {
        schaal_keten keten;
        schaal_maak(&keten, s.breedte, s.hoogte, 640 * k, 480 * k);
        ASSERT_EQ(keten.kx, k);
        ASSERT_EQ(keten.ky, k);
        venster v = teken_alles(keten, s.pixels.data());
        std::set<uint32_t> gezien;
        for (int y = 0; y < v.h; y++)
            for (int x = 0; x < v.b; x++) {
                const uint32_t c = v.pixels[size_t(y) * v.b + x];
                gezien.insert(c);
                ASSERT_EQ(c, ega_palet[s.pixels[(y / k) * s.breedte + x / k]]) << k << ": " << x << "," << y;
            }
        EXPECT_LE(gezien.size(), 16u);
    }

    // 640 x 350 at 1280 x 960: the columns are whole (2), the rows are not:
    // every window pixel in a row that takes one frame row alone is the
    // colour of its frame pixel.
    const frame e = gouden("hoofdscherm.png");
    ASSERT_EQ(e.pixels.size(), size_t(640 * 350));
    schaal_keten keten;
    schaal_maak(&keten, e.breedte, e.hoogte, 1280, 960);
    venster v = teken_alles(keten, e.pixels.data());
    int zuiver = 0;
    for (int y = 0; y < v.h; y++) {
        const schaal_tap& t = keten.rijen[size_t(y)];
        if (t.w) continue;
        zuiver++;
        for (int x = 0; x < v.b; x++)
            ASSERT_EQ(v.pixels[size_t(y) * v.b + x], ega_palet[e.pixels[t.a * e.breedte + x / 2]]) << x << "," << y;
    }
    EXPECT_GT(zuiver, 960 / 2);
}

// Every frame pixel keeps at least half the weight of some window pixel
// along each axis, so each pixel of a line keeps a quarter of its colour
// somewhere and no line of the dial is lost; on the main screen and on the
// mode screen, at window sizes from 640 x 480 up, 4:3 or not.
TEST(Schaal, EveryLineOfTheDialIsVisibleAtEverySize)
{
    std::vector<std::vector<uint8_t>> schermen;
    std::vector<rechthoek> wijzers;  // the dial's black rectangle
    schermen.push_back(gouden("hoofdscherm.png").pixels);
    wijzers.push_back({287, 10, 626 - 287 + 1, 254 - 10 + 1});
    schermen.push_back(gouden("regel.png").pixels);  // the mode screen
    wijzers.push_back({172, 10, 626 - 172 + 1, 338 - 10 + 1});
    const int B = 640, H = 350;
    for (const auto& s : schermen) ASSERT_EQ(s.size(), size_t(B * H));

    // The largest weight a frame pixel gets along one axis.
    auto zwaarste = [](const std::vector<schaal_tap>& taps, int n) {
        std::vector<int> w(size_t(n), 0), waar(size_t(n), -1);
        for (size_t i = 0; i < taps.size(); i++) {
            const schaal_tap& t = taps[i];
            const int wa = t.a == t.b ? 256 : 256 - t.w;
            if (wa > w[t.a]) w[t.a] = wa, waar[t.a] = int(i);
            if (t.b != t.a && t.w > w[t.b]) w[t.b] = t.w, waar[t.b] = int(i);
        }
        return std::make_pair(w, waar);
    };
    std::vector<std::pair<int, int>> maten;
    for (int b = 640; b <= 3840; b += 97) maten.push_back({b, b * 3 / 4});
    const std::pair<int, int> andere[] = {{640, 480}, {800, 600}, {1024, 768}, {1366, 768}, {1280, 1024}, {1920, 1080}, {2560, 1080}, {700, 900}, {3840, 2160}};
    maten.insert(maten.end(), std::begin(andere), std::end(andere));
    for (auto [vb, vh] : maten) {
        schaal_keten k;
        schaal_maak(&k, B, H, vb, vh);
        auto [wx, kolom] = zwaarste(k.kolommen, B);
        auto [wy, rij] = zwaarste(k.rijen, H);
        for (int x = 0; x < B; x++) ASSERT_GE(wx[x], 128) << "column " << x << " at " << maat(vb, vh);
        for (int y = 0; y < H; y++) ASSERT_GE(wy[y], 128) << "row " << y << " at " << maat(vb, vh);
        for (size_t s = 0; s < schermen.size(); s++) {
            venster v = teken_alles(k, schermen[s].data());
            const rechthoek& d = wijzers[s];
            for (int y = d.y; y < d.y + d.h; y++)
                for (int x = d.x; x < d.x + d.b; x++) {
                    if (schermen[s][y * B + x] == 0) continue;
                    const uint32_t c =
                        v.pixels[size_t(k.kader.y + rij[size_t(y)]) * v.b + k.kader.x + kolom[size_t(x)]];
                    ASSERT_NE(c, 0u) << "the dial pixel " << x << "," << y << " is lost at " << maat(vb, vh);
                }
        }
    }
}

// The rectangles that changed, drawn alone into the window of the frame
// before, give the window that the whole new frame gives.
TEST(Schaal, APartDrawnAloneMatchesTheWholeWindow)
{
    std::srand(7);
    const int B = 640, H = 350;
    std::vector<uint8_t> oud(B * H);
    for (uint8_t& p : oud) p = uint8_t(std::rand() % 16);
    const std::pair<int, int> maten[] = {{1440, 1080}, {1024, 768}, {640, 480}, {1920, 1080}, {1111, 1333}};
    const rechthoek veranderd[] = {{0, 0, 1, 1}, {639, 349, 1, 1}, {100, 100, 37, 3}, {300, 17, 1, 200}};
    for (auto [vb, vh] : maten) {
        schaal_keten k;
        schaal_maak(&k, B, H, vb, vh);
        std::vector<uint8_t> nieuw = oud;
        for (const rechthoek& r : veranderd)
            for (int y = r.y; y < r.y + r.h; y++)
                for (int x = r.x; x < r.x + r.b; x++) nieuw[y * B + x] = uint8_t((nieuw[y * B + x] + 5) % 16);
        venster stukken = teken_alles(k, oud.data());
        for (const rechthoek& r : veranderd)
            schaal_teken(k, nieuw.data(), kleuren(), stukken.pixels.data(), stukken.b, schaal_naar_venster(k, r));
        ASSERT_EQ(stukken.pixels, teken_alles(k, nieuw.data()).pixels) << maat(vb, vh);
    }
}

}  // namespace
