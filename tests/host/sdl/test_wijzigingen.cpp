// SPDX-License-Identifier: GPL-2.0-or-later
// The changed rectangles of a frame: exactly the rectangle that changed, no
// rectangle for a frame that came back to what it was, small rectangles
// along a slanted line, and every changed pixel inside one of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "host/sdl/wijzigingen.h"

namespace {

constexpr int B = 640, H = 350;

std::vector<rechthoek> zoek(const std::vector<uint8_t>& oud, const std::vector<uint8_t>& nieuw)
{
    std::vector<rechthoek> r;
    wijzigingen_zoek(oud.data(), nieuw.data(), B, H, r);
    return r;
}

bool binnen(const std::vector<rechthoek>& rs, int x, int y)
{
    for (const rechthoek& r : rs)
        if (x >= r.x && x < r.x + r.b && y >= r.y && y < r.y + r.h) return true;
    return false;
}

TEST(Wijzigingen, AChangedRectangleIsExactlyThatRectangle)
{
    struct geval {
        rechthoek r;
    };
    // Inside one band, over several bands, at the edges, one pixel, all of it.
    const rechthoek gevallen[] = {
        {103, 47, 10, 5},
        {99, 20, 131, 200},
        {0, 0, 1, 1},
        {639, 349, 1, 1},
        {0, 0, 640, 350},
        {600, 5, 40, 340},
        {7, 16, 9, 16},
        {1, 15, 637, 2},
    };
    for (const rechthoek& g : gevallen) {
        std::vector<uint8_t> oud(B * H, 7), nieuw = oud;
        for (int y = g.y; y < g.y + g.h; y++)
            for (int x = g.x; x < g.x + g.b; x++) nieuw[y * B + x] = uint8_t(8 + (x * 7 + y) % 8);  // never the 7 around
        std::vector<rechthoek> r = zoek(oud, nieuw);
        ASSERT_EQ(r.size(), 1u) << g.x << "," << g.y << " " << g.b << "x" << g.h;
        EXPECT_EQ(r[0].x, g.x);
        EXPECT_EQ(r[0].y, g.y);
        EXPECT_EQ(r[0].b, g.b);
        EXPECT_EQ(r[0].h, g.h);
    }
}

TEST(Wijzigingen, AnUnchangedFrameHasNone)
{
    std::vector<uint8_t> oud(B * H);
    for (size_t i = 0; i < oud.size(); i++) oud[i] = uint8_t(i * 13 % 16);
    EXPECT_TRUE(zoek(oud, oud).empty());
    // A width that is no multiple of the words compared.
    std::vector<uint8_t> a(37 * 5, 3), b = a;
    b[36] = 4;
    std::vector<rechthoek> r;
    wijzigingen_zoek(a.data(), b.data(), 37, 5, r);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].x, 36);
    EXPECT_EQ(r[0].b, 1);
}

// The pointer moved one step: two slanted lines from the centre.  Their
// rectangles cover every changed pixel, and far less than the box of both.
TEST(Wijzigingen, ASlantedPointerGivesSmallRectanglesCoveringEveryChange)
{
    std::vector<uint8_t> oud(B * H, 0), nieuw = oud;
    auto lijn = [](std::vector<uint8_t>& f, int x2, int y2) {
        const int x1 = 399, y1 = 174, n = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
        for (int i = 0; i <= n; i++) f[(y1 + (y2 - y1) * i / n) * B + x1 + (x2 - x1) * i / n] = 12;
    };
    lijn(oud, 527, 81);
    lijn(nieuw, 530, 84);
    std::vector<rechthoek> r = zoek(oud, nieuw);
    int64_t oppervlak = 0;
    for (const rechthoek& k : r) oppervlak += int64_t(k.b) * k.h;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < B; x++)
            EXPECT_TRUE(oud[y * B + x] == nieuw[y * B + x] || binnen(r, x, y)) << x << "," << y;
    EXPECT_GT(r.size(), 3u);
    EXPECT_LT(oppervlak, 131 * 93 / 4) << "hardly better than the box of both lines";
}

// Random scattered changes: every one inside a rectangle, every rectangle
// tight (each of its four edges holds a change).
TEST(Wijzigingen, RandomChangesAreAllCoveredByTightRectangles)
{
    std::srand(14);
    for (int ronde = 0; ronde < 50; ronde++) {
        std::vector<uint8_t> oud(B * H), nieuw;
        for (uint8_t& p : oud) p = uint8_t(std::rand() % 16);
        nieuw = oud;
        const int n = 1 + std::rand() % 40;
        for (int k = 0; k < n; k++) {
            const int x = std::rand() % B, y = std::rand() % H;
            nieuw[y * B + x] = uint8_t((nieuw[y * B + x] + 1 + std::rand() % 15) % 16);
        }
        std::vector<rechthoek> r = zoek(oud, nieuw);
        for (int y = 0; y < H; y++)
            for (int x = 0; x < B; x++)
                ASSERT_TRUE(oud[y * B + x] == nieuw[y * B + x] || binnen(r, x, y)) << ronde << ": " << x << "," << y;
        for (const rechthoek& k : r) {
            auto anders = [&](int x, int y) { return oud[y * B + x] != nieuw[y * B + x]; };
            bool links = false, rechts = false, boven = false, onder = false;
            for (int y = k.y; y < k.y + k.h; y++) {
                links |= anders(k.x, y);
                rechts |= anders(k.x + k.b - 1, y);
            }
            for (int x = k.x; x < k.x + k.b; x++) {
                boven |= anders(x, k.y);
                onder |= anders(x, k.y + k.h - 1);
            }
            EXPECT_TRUE(links && rechts && boven && onder) << ronde << ": " << k.x << "," << k.y << " " << k.b << "x" << k.h;
        }
    }
}

}  // namespace
