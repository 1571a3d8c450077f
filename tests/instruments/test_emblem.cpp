// SPDX-License-Identifier: GPL-2.0-or-later
// The emblem: its two lines of letters, where it lands in its boxes, how it
// scales, and that it draws in the caller's colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/parm.h"
#include "instruments/embleem.h"
#include "pc/graphics.h"
#include "tests/instruments/beeld.h"
#include "tests/support/harness.h"

namespace {

struct Emblem : ::testing::Test {
    void SetUp() override
    {
        harness_start();
        setwritemode(COPY_PUT);
    }
    void TearDown() override { harness_stop(); }
};

rechthoek omvang(const punten& p)
{
    rechthoek r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (auto [x, y] : p) {
        r.x0 = std::min(r.x0, x), r.x1 = std::max(r.x1, x);
        r.y0 = std::min(r.y0, y), r.y1 = std::max(r.y1, y);
    }
    return r;
}

// Runs of consecutive numbers in `s`, as (first, last).
std::vector<std::pair<int, int>> reeksen(const std::set<int>& s)
{
    std::vector<std::pair<int, int>> r;
    for (int v : s)
        if (!r.empty() && r.back().second == v - 1)
            r.back().second = v;
        else
            r.push_back({v, v});
    return r;
}

// Two lines of letters that stand apart at both sizes, on both screens: the
// rows drawn fall into two bands with bare rows between, and within each
// band the columns drawn fall into one group per letter: "DUNSELT" (the T
// together with its arrow) above, "ROTOR" below.
TEST_F(Emblem, TwoLinesOfLettersThatStandApart)
{
    const int dozen[][4] = {{20, 760, 355, 970}, {20, 815, 250, 970}};
    for (bool vga : {false, true}) {
        harness_stop();
        harness_start("", vga);
        for (const auto& d : dozen) {
            SCOPED_TRACE(std::string(vga ? "vga " : "ega ") + std::to_string(d[2]));
            cleardevice();
            setcolor(1);
            logo(d[0], d[1], d[2], d[3]);
            const punten p = met_kleur({1});
            std::set<int> rijen;
            for (auto [x, y] : p) rijen.insert(y);
            const auto banden = reeksen(rijen);
            ASSERT_EQ(banden.size(), 2u);
            const size_t letters[] = {7, 5};
            for (int r = 0; r < 2; ++r) {
                std::set<int> kolommen;
                for (auto [x, y] : p)
                    if (y >= banden[r].first && y <= banden[r].second) kolommen.insert(x);
                EXPECT_EQ(reeksen(kolommen).size(), letters[r]) << "line " << r + 1;
            }
        }
    }
}

// The drawing reaches all four edges of its box and stays inside: on the
// main screen (12, 265)-(226, 338), on the mode screen (12, 284)-(159, 338).
TEST_F(Emblem, FillsItsBoxesToTheEdges)
{
    struct geval {
        int X1, Y1, X2, Y2;
        rechthoek pixels;
    };
    const geval gevallen[] = {
        {20, 760, 355, 970, {12, 265, 226, 338}},
        {20, 815, 250, 970, {12, 284, 159, 338}},
    };
    for (const geval& g : gevallen) {
        SCOPED_TRACE(g.X2);
        cleardevice();
        setcolor(1);
        logo(g.X1, g.Y1, g.X2, g.Y2);
        const rechthoek r = omvang(met_kleur({1}));
        EXPECT_EQ(r.x0, g.pixels.x0);
        EXPECT_EQ(r.y0, g.pixels.y0);
        EXPECT_EQ(r.x1, g.pixels.x1);
        EXPECT_EQ(r.y1, g.pixels.y1);
    }
}

TEST_F(Emblem, DrawsInTheColourInForceAndLeavesIt)
{
    setfillstyle(SOLID_FILL, 7);
    bar(0, 0, 639, 349);
    setfillstyle(SOLID_FILL, 4);
    setcolor(13);
    logo(20, 760, 355, 970);
    EXPECT_EQ(getcolor(), 13);
    const size_t getekend = met_kleur({13}).size();
    EXPECT_GT(getekend, 1000u);
    EXPECT_EQ(met_kleur({7}).size() + getekend, size_t(640 * 350));  // no fill
}

// Twice as wide and as high: the same rows, twice the width.
TEST_F(Emblem, ScalesAcrossAndDownSeparately)
{
    setcolor(15);
    logo(100, 100, 400, 700);
    const punten smal = met_kleur({15});
    cleardevice();
    logo(100, 100, 700, 700);
    const punten breed = met_kleur({15});

    const rechthoek a = omvang(smal), b = omvang(breed);
    EXPECT_EQ(a.x0, b.x0);
    EXPECT_EQ(a.y0, b.y0);
    EXPECT_EQ(a.y1, b.y1);
    EXPECT_NEAR(b.x1 - b.x0, 2 * (a.x1 - a.x0), 2);
    std::set<int> rijen_a, rijen_b;
    for (auto [x, y] : smal) rijen_a.insert(y);
    for (auto [x, y] : breed) rijen_b.insert(y);
    EXPECT_EQ(rijen_a, rijen_b);
}

}  // namespace

namespace {

// Pixels worked by hand for the main screen's box (20, 760)-(355, 970) on
// 640 x 350: ddX = 335 x 0.639 / 100 = 2.14065, ddY = 210 x 0.349 / 100 =
// 0.7329, setX = 12.78, setY = 265.24; a grid point (a, b) is the pixel
// (trunc(12.78 + 2.14065 a), trunc(265.24 + 0.7329 b)).
//   E's middle bar, grid (51, 33)-(55, 33)-(55, 39)-(51, 39): columns
//   trunc(121.95) = 121 to trunc(130.52) = 130, rows trunc(289.43) = 289
//   and trunc(293.82) = 293, its open side on column 121.
//   The arrow: its tip (100, 36) at (226, 291), its barbs (88, 0) at
//   (201, 265) and (88, 72) at (201, 318); the D's top left (0, 6) at
//   (12, 269).
//   The first O, centre (21, 90) at (57, 331): the outer ring 5 across and
//   10 down, trunc(10.70) = 10 by trunc(7.33) = 7 pixels, reaches (47, 331),
//   (67, 331), (57, 324) and (57, 338); the counter, 3 and 5, trunc(6.42) =
//   6 by trunc(3.66) = 3, reaches (51, 331), (63, 331), (57, 328), (57, 334).
TEST_F(Emblem, PixelsWorkedByHandOnTheMainScreen)
{
    cleardevice();
    setcolor(1);
    logo(20, 760, 355, 970);
    auto blauw = [](int x, int y) { return px(x, y) == 1; };
    for (int x = 121; x <= 130; x++) {
        EXPECT_TRUE(blauw(x, 289)) << "top of the E's bar at column " << x;
        EXPECT_TRUE(blauw(x, 293)) << "bottom of the E's bar at column " << x;
    }
    for (int y = 289; y <= 293; y++) EXPECT_TRUE(blauw(130, y)) << "end of the E's bar at row " << y;
    for (int y = 290; y <= 292; y++)
        for (int x = 121; x <= 129; x++) EXPECT_FALSE(blauw(x, y)) << "inside the E's bar at " << x << ", " << y;
    for (auto [x, y] : {std::pair{226, 291}, {201, 265}, {201, 318}, {12, 269}, {47, 331}, {67, 331}, {57, 324}, {57, 338}, {51, 331}, {63, 331}, {57, 328}, {57, 334}})
        EXPECT_TRUE(blauw(x, y)) << x << ", " << y;
    // Nothing beyond the tip, the barbs or the rings' extremes.
    for (auto [x, y] : {std::pair{227, 291}, {201, 264}, {201, 319}, {46, 331}, {68, 331}, {57, 323}, {52, 331}, {62, 331}, {57, 329}, {57, 333}})
        EXPECT_FALSE(blauw(x, y)) << x << ", " << y;
}

}  // namespace
