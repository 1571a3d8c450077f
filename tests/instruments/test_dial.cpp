// SPDX-License-Identifier: GPL-2.0-or-later
// The direction dial: geometry of the worked examples on both frames, the
// read-outs, and exclusive-or moves that must leave no trace.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <utility>

#include "core/parm.h"
#include "instruments/vizier.h"
#include "pc/graphics.h"
#include "tests/instruments/beeld.h"
#include "tests/support/harness.h"

namespace {

// Degrees per count of the compiled-in settings.
const float std_res = resolutie_van(12);

const struct kader hoofdframe = {450, 30, 980, 730};
const struct kader zoomframe = {270, 30, 980, 970};

struct Dial : ::testing::Test {
    void SetUp() override
    {
        harness_start();
        setwritemode(COPY_PUT);
    }
    void TearDown() override { harness_stop(); }

    // A light grey screen with a fresh face, as the screens leave it.
    void gezicht(struct kader v)
    {
        setfillstyle(SOLID_FILL, 7);
        bar(0, 0, 639, 349);
        setwritemode(COPY_PUT);
        init_vizier(v);
    }
};

struct frame_geval {
    struct kader v;
    rechthoek zwart;
    int cx, cy, rx, ry;
    int regel_positie, regel_resolutie;
};

const frame_geval frames[] = {
    {hoofdframe, {287, 10, 626, 254}, 456, 132, 135, 97, 157, 183},
    {zoomframe, {172, 10, 626, 338}, 399, 174, 181, 131, 207, 243},
};

TEST_F(Dial, FaceOfBothWorkedExamples)
{
    for (const frame_geval& f : frames) {
        SCOPED_TRACE(f.v.X1);
        gezicht(f.v);
        const rechthoek& z = f.zwart;
        // The black rectangle, and the grey just outside it.
        EXPECT_EQ(px(z.x0, z.y0), 0);
        EXPECT_EQ(px(z.x1, z.y1), 0);
        EXPECT_EQ(px(z.x0 - 1, z.y0), 7);
        EXPECT_EQ(px(z.x0, z.y0 - 1), 7);
        EXPECT_EQ(px(z.x1 + 1, z.y1), 7);
        EXPECT_EQ(px(z.x1, z.y1 + 1), 7);

        // Every pixel of the ring of that centre and those radii is cyan, and
        // no cyan pixel lies inside it: the ticks all point outward.
        const std::vector<uint8_t> face = beeld();
        setcolor(5);
        ellipse(f.cx, f.cy, 0, 360, f.rx, f.ry);
        const punten ring = met_kleur({5});
        ASSERT_FALSE(ring.empty());
        int binnen_ring = 0, niet_cyaan = 0;
        for (auto [x, y] : ring)
            if (face[y * 640 + x] != 3) ++niet_cyaan;
        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 640; ++x) {
                const double ex = double(x - f.cx) / f.rx, ey = double(y - f.cy) / f.ry;
                if (face[y * 640 + x] == 3 && ex * ex + ey * ey < 0.9 && !ring.count({x, y})) ++binnen_ring;
            }
        EXPECT_EQ(niet_cyaan, 0);
        EXPECT_EQ(binnen_ring, 0);
    }
}

TEST_F(Dial, TicksAndLabelsOfTheMainFrame)
{
    gezicht(hoofdframe);
    // The four long ticks reach radius 46.5 on the axes.
    const punten cyaan = met_kleur({3});
    int x0 = 640, y0 = 350, x1 = -1, y1 = -1;
    for (auto [x, y] : cyaan) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    EXPECT_EQ(x0, 299);
    EXPECT_EQ(x1, 614);
    EXPECT_EQ(y0, 19);
    EXPECT_EQ(y1, 246);
    EXPECT_TRUE(cyaan.count({456, 19}));
    EXPECT_TRUE(cyaan.count({614, 132}));

    // Green is the labels and nothing else: "360/0" hangs from row 47, "90"
    // ends at column 575, "180" stands on row 218, "270" starts at column 338.
    punten labels = tekst_punten(456, 47, "360/0", 1, 2);
    labels = vereniging(labels, tekst_punten(575, 132, "90", 2, 1));
    labels = vereniging(labels, tekst_punten(456, 218, "180", 1, 0));
    labels = vereniging(labels, tekst_punten(338, 132, "270", 0, 1));
    EXPECT_EQ(met_kleur({2}), labels);
    // The face leaves green and centred text in force.
    EXPECT_EQ(getcolor(), 2);
}

// The face of the main frame at pixels worked by hand from its geometry
// (ddX 3.3867, ddY 2.443, centre 456.885, 132.62): the ring, 135 by 97
// about (456, 132), has its extremes at (321, 132), (591, 132), (456, 35)
// and (456, 229), with black just inside them.  A tick at t runs from
// radius 40 to its pass's radius, x = 456.885 + sin t r 3.3867, y = 132.62
// - cos t r 2.443, each truncated:
//   0 deg to 46.5: column 456 from row 34 up to trunc(19.02) = 19;
//   90 deg: row 132 from trunc(592.35) = 592 to trunc(614.37) = 614;
//   180 deg: column 456 from trunc(230.34) = 230 to trunc(246.22) = 246;
//   270 deg: row 132 from trunc(321.42) = 321 to trunc(299.40) = 299;
//   1 deg to 41: (459, 34) to (trunc(459.31), trunc(32.47)) = (459, 32);
//   5 deg to 42.5: (468, 35) to (trunc(469.43), trunc(29.19)) = (469, 29);
//   10 deg to 44: (480, 36) to (trunc(482.76), trunc(26.76)) = (482, 26).
TEST_F(Dial, RingAndTicksAtPixelsWorkedByHand)
{
    gezicht(hoofdframe);
    for (auto [x, y] : {std::pair{321, 132}, {591, 132}, {456, 35}, {456, 229}}) EXPECT_EQ(px(x, y), 3) << x << ", " << y;
    for (auto [x, y] : {std::pair{322, 132}, {590, 132}, {456, 36}, {456, 228}}) EXPECT_EQ(px(x, y), 0) << x << ", " << y;
    for (int y = 19; y <= 34; y++) EXPECT_EQ(px(456, y), 3) << "0 deg, row " << y;
    for (int x = 592; x <= 614; x++) EXPECT_EQ(px(x, 132), 3) << "90 deg, column " << x;
    for (int y = 230; y <= 246; y++) EXPECT_EQ(px(456, y), 3) << "180 deg, row " << y;
    for (int x = 299; x <= 321; x++) EXPECT_EQ(px(x, 132), 3) << "270 deg, column " << x;
    EXPECT_EQ(px(456, 18), 0);
    EXPECT_EQ(px(615, 132), 0);
    EXPECT_EQ(px(456, 247), 0);
    EXPECT_EQ(px(298, 132), 0);
    for (int y = 32; y <= 34; y++) EXPECT_EQ(px(459, y), 3) << "1 deg, row " << y;
    EXPECT_EQ(px(459, 31), 0) << "1 deg reaches past radius 41";
    for (auto [x, y] : {std::pair{468, 35}, {469, 29}, {480, 36}, {482, 26}}) EXPECT_EQ(px(x, y), 3) << x << ", " << y;
    EXPECT_EQ(px(469, 28), 0) << "5 deg reaches past radius 42.5";
    EXPECT_EQ(px(482, 25), 0) << "10 deg reaches past radius 44";
}

// The ring against the curve itself rather than against ellipse(): on the
// upper left quarter of the main frame's ring (135 by 97 about (456, 132),
// where every tick runs outward of it), while the curve is flatter than 45
// degrees each column dx out from the centre has its pixel on the row
// nearest to 97 sqrt(1 - dx^2 / 135^2) above the centre, and past that each
// row its pixel on the column nearest to the curve; the pixel next to it
// toward the centre is black.
TEST_F(Dial, RingFollowsTheCurveOfItsRadii)
{
    gezicht(hoofdframe);
    const double a = 135, b = 97;
    auto nabij = [](double v, int& n) {
        n = static_cast<int>(std::lround(v));
        return std::abs(v - std::floor(v) - 0.5) > 1e-6;  // no tie
    };
    int dx = 0, dy = 0;
    for (dx = 0; nabij(b * std::sqrt(1 - dx * dx / (a * a)), dy) && b * b * dx < a * a * dy; dx++) {
        EXPECT_EQ(px(456 - dx, 132 - dy), 3) << "column " << 456 - dx;
        EXPECT_EQ(px(456 - dx, 132 - dy + 1), 0) << "column " << 456 - dx;
    }
    EXPECT_GT(dx, 80);
    int rijen = 0;
    for (dy = 0; nabij(a * std::sqrt(1 - dy * dy / (b * b)), dx) && a * a * dy < b * b * dx; dy++, rijen++) {
        EXPECT_EQ(px(456 - dx, 132 - dy), 3) << "row " << 132 - dy;
        EXPECT_EQ(px(456 - dx + 1, 132 - dy), 0) << "row " << 132 - dy;
    }
    EXPECT_GT(rijen, 40);
}

struct wijzer_geval {
    int frame;  // index in frames
    unsigned telling;
    int ex, ey;
};

const wijzer_geval wijzers[] = {
    {0, 0, 456, 34},
    {0, 512, 552, 63},
    {0, 1024, 592, 132},
    {0, 2048, 456, 230},
    {0, 3072, 321, 132},
    {1, 0, 399, 43},
    {1, 512, 527, 81},
    {1, 1024, 580, 174},
    {1, 2048, 399, 305},
    {1, 3072, 217, 174},
};

// On a black screen the pointer is the only light red; it runs from the
// centre pixel to its end point, and nothing of it lies farther out.
TEST_F(Dial, PointerEndsOfBothWorkedExamples)
{
    for (const wijzer_geval& w : wijzers) {
        const frame_geval& f = frames[w.frame];
        SCOPED_TRACE(testing::Message() << "frame " << w.frame << " count " << w.telling);
        cleardevice();
        setwritemode(COPY_PUT);
        tekenfirst(f.v, std_res, w.telling);
        const punten wijzer = met_kleur({12, 12 ^ 7});  // also where it crosses the read-outs
        EXPECT_TRUE(wijzer.count({f.cx, f.cy}));
        EXPECT_TRUE(wijzer.count({w.ex, w.ey}));
        const long ver = long(w.ex - f.cx) * (w.ex - f.cx) + long(w.ey - f.cy) * (w.ey - f.cy);
        for (auto [x, y] : wijzer) EXPECT_LE(long(x - f.cx) * (x - f.cx) + long(y - f.cy) * (y - f.cy), ver);
        EXPECT_EQ(getcolor(), 12);
    }
}

// The read-outs, the pointer and nothing else, every pixel: the rows are
// centred on their anchors and the value field is %7.3f.
TEST_F(Dial, ReadOutsOnTheirAnchors)
{
    struct geval {
        int frame;
        unsigned telling;
        const char* positie;
    };
    const geval gevallen[] = {
        {0, 0, "Positie   :   0.000 \xF8"},
        {0, 512, "Positie   :  45.000 \xF8"},
        {1, 4095, "Positie   : 359.912 \xF8"},
        {1, 1024, "Positie   :  90.000 \xF8"},
    };
    for (const geval& g : gevallen) {
        const frame_geval& f = frames[g.frame];
        SCOPED_TRACE(g.positie);
        cleardevice();
        tekenfirst(f.v, std_res, g.telling);
        const punten tekst = vereniging(tekst_punten(f.cx, f.regel_positie, g.positie),
                                        tekst_punten(f.cx, f.regel_resolutie, "Resolutie :   0.088 \xF8"));
        EXPECT_EQ(met_kleur({7}), tekst);
        // Pointer up-left, up or right: clear of the rows.
        EXPECT_EQ(met_kleur({0, 7, 12}).size(), size_t(640 * 350));
    }
}

TEST_F(Dial, TekenWithEqualCountsDrawsNothing)
{
    gezicht(hoofdframe);
    tekenfirst(hoofdframe, std_res, 512);
    const std::vector<uint8_t> voor = beeld();
    const uint32_t versie = graph_scherm().versie;
    setcolor(12);
    teken(hoofdframe, std_res, 512, 512);
    EXPECT_EQ(graph_scherm().versie, versie);
    EXPECT_EQ(beeld(), voor);
    EXPECT_EQ(getcolor(), 12);
}

// A move and its way back leave the face exactly as it was, and a move
// leaves the same picture as drawing the new count on a fresh face.
TEST_F(Dial, MovesLeaveNoTrace)
{
    const unsigned paren[][2] = {{512, 513}, {0, 1024}, {4095, 0}, {3072, 1000}, {100, 3900}};
    for (const frame_geval& f : frames) {
        for (auto& p : paren) {
            SCOPED_TRACE(testing::Message() << f.v.X1 << ": " << p[0] << " -> " << p[1]);
            gezicht(f.v);
            tekenfirst(f.v, std_res, p[1]);
            const std::vector<uint8_t> vers = beeld();

            gezicht(f.v);
            tekenfirst(f.v, std_res, p[0]);
            const std::vector<uint8_t> begin = beeld();
            teken(f.v, std_res, p[1], p[0]);
            EXPECT_EQ(beeld(), vers);
            teken(f.v, std_res, p[0], p[1]);
            EXPECT_EQ(beeld(), begin);
            EXPECT_EQ(getcolor(), 12);
        }
    }
}

TEST_F(Dial, MarkerTogglesAndMixesWithThePointer)
{
    gezicht(hoofdframe);
    tekenfirst(hoofdframe, std_res, 600);
    const std::vector<uint8_t> zonder = beeld();

    tekenset(hoofdframe, std_res, 1800);
    EXPECT_EQ(getcolor(), 12);
    EXPECT_EQ(px(456, 132), 12 ^ 14);  // the centre pixel is shared
    tekenset(hoofdframe, std_res, 1800);
    EXPECT_EQ(beeld(), zonder);

    // Marker under the pointer: where both lie on black, green.
    const punten wijzer = met_kleur({12});
    ASSERT_GT(wijzer.size(), 50u);
    tekenset(hoofdframe, std_res, 600);
    for (auto [x, y] : wijzer) EXPECT_EQ(px(x, y), 2) << x << ", " << y;

    // Moving the pointer away shows the marker in yellow again; removing the
    // marker then leaves the picture of the pointer alone.
    teken(hoofdframe, std_res, 2000, 600);
    for (auto [x, y] : wijzer) {
        if (x == 456 && y == 132) continue;  // the centre pixel of both
        EXPECT_EQ(px(x, y), 14) << x << ", " << y;
    }
    tekenset(hoofdframe, std_res, 600);
    const std::vector<uint8_t> na = beeld();
    gezicht(hoofdframe);
    tekenfirst(hoofdframe, std_res, 600);
    teken(hoofdframe, std_res, 2000, 600);
    EXPECT_EQ(na, beeld());
}

}  // namespace
