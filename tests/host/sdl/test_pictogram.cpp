// SPDX-License-Identifier: GPL-2.0-or-later
// The windows' icon: the dial of the desktop file's icon, at pixels worked
// out from its shapes (a 64 x 64 grid: a blue rounded square from 1 to 63
// with corners of radius 6, black inside from 5 to 59, a grey ring of
// radius 22 about (32, 32), the heading in red towards (45.5, 17.5)).
#include <gtest/gtest.h>

#include <vector>

#include "host/sdl/pictogram.h"

namespace {

TEST(Pictogram, TheDialAtPixelsWorkedOutByHand)
{
    std::vector<uint32_t> p(pictogram_maat * pictogram_maat, 0x12345678);
    pictogram_teken(p.data());
    auto op = [&](int x, int y) { return p[y * pictogram_maat + x]; };
    struct {
        int x, y;
        uint32_t argb;
    } gevallen[] = {
        {0, 0, 0x00000000},    // outside the square
        {1, 1, 0x00000000},    // cut off by the rounded corner
        {63, 32, 0x00000000},  // right of the square
        {2, 32, 0xff0000aa},   // the blue border
        {32, 2, 0xff0000aa},
        {8, 8, 0xff000000},    // black inside, before the ring
        {32, 20, 0xff000000},  // inside the ring, off every line
        {31, 9, 0xffaaaaaa},   // the ring at the top (y 9 to 11)
        {31, 12, 0xffaaaaaa},  // the long tick at 0 degrees (y 10 to 15)
        {31, 16, 0xff000000},  // past its end
        {53, 31, 0xffaaaaaa},  // the ring at the right
        {32, 32, 0xffff5555},  // the red hub
        {38, 25, 0xffff5555},  // on the heading, (32 + 6.5, 32 - 7) rounded
        {47, 22, 0xffffff55},  // the yellow set marker
        {20, 44, 0xff000000},  // the lower left, off every line
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(op(g.x, g.y), g.argb) << g.x << "," << g.y << ": " << std::hex << op(g.x, g.y);
    // Smoothed edges: between none and all, only where a shape's edge is.
    EXPECT_GT(op(1, 5) >> 24, 0u);
    EXPECT_LT(op(1, 5) >> 24, 255u);
}

}  // namespace
