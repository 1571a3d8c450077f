// SPDX-License-Identifier: GPL-2.0-or-later
// The speed bar: the face of the worked example, the level line with its
// cap, and the direction cells.
#include <gtest/gtest.h>

#include "core/parm.h"
#include "instruments/balk.h"
#include "pc/graphics.h"
#include "tests/instruments/beeld.h"
#include "tests/support/harness.h"

namespace {

const struct kader frame = {150, 30, 250, 785};
// Rev/min per count per sample of the compiled-in settings.
const float std_permin = permin_van(50000, resolutie_van(12));
const rechthoek bewegingscel = {133, 32, 141, 40};  // cell centred on (137, 36)
const rechthoek zetcel = {114, 32, 122, 40};        // cell centred on (118, 36)

struct Bar : ::testing::Test {
    void SetUp() override
    {
        harness_start();
        setfillstyle(SOLID_FILL, 7);
        bar(0, 0, 639, 349);
        setwritemode(COPY_PUT);
        init_balk(frame);
        // What the dial's first drawing leaves in force.
        setwritemode(XOR_PUT);
        setcolor(12);
    }
    void TearDown() override { harness_stop(); }
};

std::string teken(int code) { return std::string(1, char(code)); }

TEST_F(Bar, FaceOfTheWorkedExample)
{
    // Black rectangle (95, 10)-(159, 273).
    EXPECT_EQ(px(95, 10), 0);
    EXPECT_EQ(px(159, 273), 0);
    EXPECT_EQ(px(94, 10), 7);
    EXPECT_EQ(px(95, 9), 7);
    EXPECT_EQ(px(160, 273), 7);
    EXPECT_EQ(px(159, 274), 7);

    // Walls at columns 118 and 137 from the top tick (row 49) to the floor
    // (row 260); the floor runs wall to wall; the top is open.
    for (int y = 49; y <= 260; ++y) {
        EXPECT_EQ(px(118, y), 3) << y;
        EXPECT_EQ(px(137, y), 3) << y;
    }
    for (int x = 118; x <= 137; ++x) EXPECT_EQ(px(x, 260), 3) << x;
    for (int x = 119; x <= 136; ++x) EXPECT_EQ(px(x, 49), 0) << x;
    EXPECT_EQ(px(118, 48), 0);
    EXPECT_EQ(px(137, 261), 0);

    // 31 minor ticks out to columns 115 and 140, 7 major ones out to 111
    // and 143, the top one on row 49.
    int klein_l = 0, klein_r = 0, groot_l = 0, groot_r = 0;
    for (int y = 0; y < 350; ++y) {
        klein_l += px(116, y) == 3, klein_r += px(139, y) == 3;
        groot_l += px(112, y) == 3, groot_r += px(142, y) == 3;
    }
    EXPECT_EQ(klein_l, 31);
    EXPECT_EQ(klein_r, 31);
    EXPECT_EQ(groot_l, 7);
    EXPECT_EQ(groot_r, 7);
    for (int x = 111; x <= 143; ++x) EXPECT_EQ(px(x, 49), (x <= 118 || x >= 137) ? 3 : 0) << x;
    EXPECT_NE(px(110, 49), 3);
    EXPECT_NE(px(144, 49), 3);

    // The labels on both sides: right-justified at u = 5, left-justified at
    // u = 15.5, centred on their ticks; "omw/min" centred at (127, 23).
    punten labels;
    const int rij[] = {260, 225, 190, 155, 120, 85, 49};
    for (int k = 0; k <= 6; ++k) {
        const std::string t = std::to_string(5 * k);
        labels = vereniging(labels, tekst_punten(111, rij[k], t.c_str(), 2, 1));
        labels = vereniging(labels, tekst_punten(145, rij[k], t.c_str(), 0, 1));
    }
    EXPECT_EQ(met_kleur({2}), labels);
    EXPECT_EQ(met_kleur({7}, {95, 10, 159, 273}), tekst_punten(127, 23, "omw/min"));
    EXPECT_EQ(getcolor(), 12);
}

TEST_F(Bar, LevelAtRestLightsTheFloorWhite)
{
    tekenfirstbalk(frame, std_permin, 0);
    for (int x = 118; x <= 137; ++x) EXPECT_EQ(px(x, 260), 3 ^ 12) << x;
    EXPECT_EQ(px(117, 260), 3);
    EXPECT_EQ(px(138, 260), 3);
    EXPECT_EQ(met_kleur({12}, bewegingscel), tekst_punten(137, 36, teken(254).c_str()));
    EXPECT_EQ(getcolor(), 12);
}

// Speeds and the row of their level line: 30 rev/min is 102.4 counts, so
// 102 counts and anything faster, either sign, stands on row 50.  Below the
// cap, worked by hand with permin 0.29296875 (rev/min a count a sample),
// h = 5 + |v| permin 80 / 30 and the row trunc(273.965 - 2.63495 h):
//   1 count: h 5.78125, trunc(258.73) = 258;  10: h 12.8125, trunc(240.20) = 240;
//   -40: h 36.25, trunc(178.45) = 178;  51: h 44.84375, trunc(155.80) = 155.
TEST_F(Bar, LevelRowsAndTheCap)
{
    struct geval {
        int snelheid;
        int rij;
    };
    const geval gevallen[] = {{1, 258}, {10, 240}, {-40, 178}, {51, 155}, {102, 50}, {103, 50}, {-103, 50}, {30000, 50}, {-32768, 50}};
    tekenfirstbalk(frame, std_permin, 0);
    const std::vector<uint8_t> rust = beeld();
    for (const geval& g : gevallen) {
        SCOPED_TRACE(g.snelheid);
        tekenbalk(frame, std_permin, g.snelheid, 0);
        for (int x = 119; x <= 136; ++x) {
            EXPECT_EQ(px(x, g.rij), 12) << x;
            EXPECT_EQ(px(x, 260), 3) << x;  // the old level has gone
        }
        EXPECT_EQ(met_kleur({12}, {119, 42, 136, 259}).size(), 18u);
        tekenbalk(frame, std_permin, 0, g.snelheid);
        EXPECT_EQ(beeld(), rust);
    }
}

TEST_F(Bar, OppositeSpeedFlipsOnlyTheSign)
{
    tekenfirstbalk(frame, std_permin, 0);
    const std::vector<uint8_t> rust = beeld();
    tekenbalk(frame, std_permin, -40, 0);
    const std::vector<uint8_t> direct = beeld();
    tekenbalk(frame, std_permin, 0, -40);
    EXPECT_EQ(beeld(), rust);

    tekenbalk(frame, std_permin, 40, 0);
    EXPECT_EQ(met_kleur({12}, bewegingscel), tekst_punten(137, 36, teken(16).c_str()));
    const std::vector<uint8_t> rechts = beeld();
    tekenbalk(frame, std_permin, -40, 40);
    EXPECT_EQ(met_kleur({12}, bewegingscel), tekst_punten(137, 36, teken(17).c_str()));
    EXPECT_EQ(beeld(), direct);
    // Only the motion cell differs from the picture at +40.
    const std::vector<uint8_t> links = beeld();
    for (int i = 0; i < 640 * 350; ++i) {
        const int x = i % 640, y = i / 640;
        if (x < bewegingscel.x0 || x > bewegingscel.x1 || y < bewegingscel.y0 || y > bewegingscel.y1) {
            ASSERT_EQ(links[i], rechts[i]) << x << ", " << y;
        }
    }
}

TEST_F(Bar, EqualSpeedsDrawNothing)
{
    tekenfirstbalk(frame, std_permin, 25);
    const std::vector<uint8_t> voor = beeld();
    const uint32_t versie = graph_scherm().versie;
    tekenbalk(frame, std_permin, 25, 25);
    EXPECT_EQ(graph_scherm().versie, versie);
    EXPECT_EQ(beeld(), voor);
}

TEST_F(Bar, SetSpeedLineTogglesAndTheSignStays)
{
    tekenfirstbalk(frame, std_permin, 0);
    tekensetrichting(frame, 0);
    const std::vector<uint8_t> voor = beeld();

    tekensetbalk(frame, std_permin, 50);
    EXPECT_EQ(getcolor(), 12);
    // 50 counts = 14.6484375 rev/min: h = 44.0625, row 157.
    for (int x = 119; x <= 136; ++x) EXPECT_EQ(px(x, 157), 14) << x;
    EXPECT_EQ(met_kleur({14}, zetcel), tekst_punten(118, 36, teken(16).c_str()));
    tekensetbalk(frame, std_permin, 50);
    for (int x = 119; x <= 136; ++x) EXPECT_EQ(px(x, 157), 0) << x;

    tekensetrichting(frame, 50);
    const std::vector<uint8_t> na_twee = beeld();
    tekensetrichting(frame, 0);
    EXPECT_EQ(beeld(), voor);
    tekensetrichting(frame, 50);
    EXPECT_EQ(beeld(), na_twee);
}

TEST_F(Bar, SetDirectionCellShowsOnlyTheLastSign)
{
    const int richtingen[][2] = {{0, 254}, {1, 16}, {2048, 16}, {-1, 17}, {-2047, 17}, {0, 254}};
    for (auto& r : richtingen) {
        SCOPED_TRACE(r[0]);
        tekensetrichting(frame, r[0]);
        EXPECT_EQ(met_kleur({14}, zetcel), tekst_punten(118, 36, teken(r[1]).c_str()));
        EXPECT_EQ(met_kleur({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15}, zetcel).size(), 0u);
        EXPECT_EQ(getcolor(), 12);
    }
}

}  // namespace
