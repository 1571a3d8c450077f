// SPDX-License-Identifier: GPL-2.0-or-later
// The scope's chart as a pure function: the same rows, clock, span and
// units draw the same frame whatever else the program holds, and the units
// are what scale the position and speed panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "core/samplerij.h"
#include "core/parm.h"
#include "pc/doek.h"
#include "pc/graphics.h"
#include "scope/kaart.h"

namespace {

std::vector<samplerij> rijen_van_een_stap()
{
    std::vector<samplerij> rijen;
    for (uint32_t k = 1; k <= 200; k++) {
        samplerij r{};
        r.t_us = int64_t(k) * 50000;
        r.sample = k;
        r.lus = lus_regel;
        r.state = 2;
        r.periode = 50000;
        r.aantalbits = 12;
        r.setpositie = k < 40 ? 100 : 600;
        r.positie = static_cast<uint16_t>(k < 40 ? 100 : 600 - 500 * 30 / int(k));
        r.snelheid = static_cast<int16_t>(k < 40 ? 0 : 12);
        r.out = static_cast<int16_t>(k < 40 ? 0 : 40);
        r.maxout = 127;
        r.minout = -127;
        rijen.push_back(r);
    }
    return rijen;
}

std::vector<uint8_t> teken(const kaart_invoer& in)
{
    doek d;
    doek_maak(&d, scoop_breedte, scoop_hoogte);
    doek_in(&d);
    kaart_teken(in);
    doek_uit(&d);
    const graph_screen& s = doek_scherm(&d);
    std::vector<uint8_t> pixels(s.pixels, s.pixels + size_t(s.breedte) * s.hoogte);
    doek_weg(&d);
    return pixels;
}

// The label `tekst` as the graphics layer writes it right-aligned at column
// 53, row `y`, against the frame's pixels left of the plots in rows y..y+7.
bool label_is(const std::vector<uint8_t>& beeld, int y, const char* tekst)
{
    doek d;
    doek_maak(&d, scoop_breedte, scoop_hoogte);
    doek_in(&d);
    setcolor(7);
    settextjustify(RIGHT_TEXT, TOP_TEXT);
    outtextxy(53, y, tekst);
    doek_uit(&d);
    const uint8_t* verwacht = doek_scherm(&d).pixels;
    bool gelijk = true;
    for (int r = y; r < y + 8; r++)
        for (int x = 0; x < 55; x++) {
            const size_t i = size_t(r) * scoop_breedte + size_t(x);
            gelijk = gelijk && beeld[i] == verwacht[i];
        }
    doek_weg(&d);
    return gelijk;
}

// The step's rows (set 100 -> 600 counts, speed 12 counts a sample from
// sample 40) drawn at 12 and at 14 bits.  Worked by hand:
// - position, 12 bits (0.087890625 degrees a count): 8.79..52.73 degrees,
//   with 8 % margin 5.273..56.25, labels "56.2", "30.8", "5.3" at rows 25,
//   95, 166; 14 bits (0.02197265625): 1.318..14.0625, "14.1", "7.7", "1.3".
// - speed, 12 bits (0.29296875 rev/min a count): 0..3.516, with margin
//   -0.281..3.797, labels "3.8", "1.8", "-0.3" at rows 191, 231, 272; the
//   trace (green) of 12 counts at row 279 - round(0.931 * 88) = 197, of 0 at
//   279 - 6 = 273.  14 bits (0.0732421875): 0..0.879 widened to the least
//   span of 2 about its middle, -0.7205..1.5995, labels "1.6", "0.4",
//   "-0.7"; 12 counts at 279 - round(0.6894 * 88) = 218, 0 at 252.
// The right edge is at 10.05 s, column 288 of the clock (575 columns for
// 20 s): sample 150 (7.5 s, column 215) is at x = 631 - 73 = 558, sample 20
// (1 s, column 28) at 371.
TEST(Kaart, TheUnitsScaleThePanelsLabelsAndTheSpeedsTrace)
{
    const std::vector<samplerij> rijen = rijen_van_een_stap();
    struct geval {
        uint16_t bits;
        const char* positie[3];
        const char* snelheid[3];
        int y_snel, y_stil;  // the speed's trace at 12 counts and at 0
    };
    const geval gevallen[] = {
        {12, {"56.2", "30.8", "5.3"}, {"3.8", "1.8", "-0.3"}, 197, 273},
        {14, {"14.1", "7.7", "1.3"}, {"1.6", "0.4", "-0.7"}, 218, 252},
    };
    for (const geval& g : gevallen) {
        kaart_invoer in;
        in.rijen = rijen.data();
        in.n = rijen.size();
        in.nu = rijen.back().t_us + 10000;
        in.seconden = 20;
        in.resolutie = resolutie_van(g.bits);
        in.permin = permin_van(50000, in.resolutie);
        const std::vector<uint8_t> beeld = teken(in);
        const int rijen_y[3][2] = {{25, 191}, {95, 231}, {166, 272}};
        for (int k = 0; k < 3; k++) {
            EXPECT_TRUE(label_is(beeld, rijen_y[k][0], g.positie[k])) << g.bits << " bits: " << g.positie[k];
            EXPECT_TRUE(label_is(beeld, rijen_y[k][1], g.snelheid[k])) << g.bits << " bits: " << g.snelheid[k];
        }
        auto kleur = [&](int x, int y) { return int(beeld[size_t(y) * scoop_breedte + size_t(x)]); };
        EXPECT_EQ(kleur(558, g.y_snel), 10) << g.bits << " bits";
        EXPECT_EQ(kleur(558, g.y_snel - 1), 0) << g.bits << " bits";
        EXPECT_EQ(kleur(558, g.y_snel + 1), 0) << g.bits << " bits";
        EXPECT_EQ(kleur(371, g.y_stil), 10) << g.bits << " bits";
    }
}

TEST(Kaart, TheRightEdgeFollowsARunningLoopAndStaysWithTheClockOtherwise)
{
    const std::vector<samplerij> rijen = rijen_van_een_stap();
    bool loopt = true;
    EXPECT_EQ(kaart_rechts(rijen.data(), 0, 123, &loopt), 123);
    EXPECT_FALSE(loopt);
    const int64_t laatste = rijen.back().t_us;
    EXPECT_EQ(kaart_rechts(rijen.data(), rijen.size(), laatste + 99999, &loopt), laatste + 50000);
    EXPECT_TRUE(loopt);
    EXPECT_EQ(kaart_rechts(rijen.data(), rijen.size(), laatste + 100000, &loopt), laatste + 100000);
    EXPECT_FALSE(loopt);
    EXPECT_EQ(kaart_aantalpos(resolutie_van(12)), 4096);
}

// Rows as the loops leave them: runs of each loop with its period, set
// points that step (from the keys or a tracking program), moves that cross
// 0 and turn more than once, standbys that hold still, and gaps between
// runs (the menu) where the rows are not joined.
std::vector<samplerij> willekeurige_rijen(std::mt19937& g, int64_t tot_us)
{
    std::vector<samplerij> rijen;
    auto kans = [&](int procent) { return int(g() % 100) < procent; };
    int64_t t = 100000;
    uint32_t sample = 0;
    int positie = int(g() % 4096), setpositie = positie;
    while (t < tot_us) {
        samplerij r{};
        r.lus = static_cast<int8_t>(g() % 3);
        r.periode = kans(80) ? 50000 : int32_t(20000 + g() % 80000);
        r.aantalbits = kans(80) ? 12 : 10;
        r.maxout = 127;
        r.minout = static_cast<int16_t>(kans(50) ? -127 : -100);
        const int pos_n = 1 << r.aantalbits;
        const bool stil = kans(30);
        const int rijen_in_run = int(20 + g() % 600);
        int snelheid = 0, setsnelheid = int(g() % 40) - 20;
        for (int i = 0; i < rijen_in_run && t < tot_us; i++) {
            if (!stil && kans(2)) setpositie = int(g() % unsigned(pos_n));
            if (!stil && kans(2)) setsnelheid = int(g() % 60) - 30;
            if (!stil) {
                const int fout = ((setpositie - positie) % pos_n + pos_n + pos_n / 2) % pos_n - pos_n / 2;
                snelheid = r.lus == lus_continu ? setsnelheid : std::clamp(fout / 4, -40, 40);
                if (kans(3)) snelheid = int(g() % 300) - 150;  // a wild turn
                positie = ((positie + snelheid) % pos_n + pos_n) % pos_n;
            }
            r.t_us = t;
            r.sample = ++sample;
            r.state = static_cast<int8_t>(stil ? 3 : i < 2  ? i
                                                 : kans(95) ? 2
                                                            : 4);
            r.positie = static_cast<uint16_t>(positie);
            r.setpositie = static_cast<uint16_t>(setpositie);
            r.snelheid = static_cast<int16_t>(snelheid);
            r.setsnelheid = static_cast<int16_t>(setsnelheid);
            r.out = static_cast<int16_t>(std::clamp(snelheid * 3, int(r.minout), int(r.maxout)));
            r.bron = kans(50) ? 0 : 'r';
            r.toets = static_cast<int16_t>(kans(50) ? 75 : -1);
            rijen.push_back(r);
            t += r.periode + (kans(1) ? int64_t(g() % 30000) : 0);  // now and then a late sample
        }
        // The menu between two runs.
        sample += 5;
        t += int64_t(g() % 8000000);
    }
    return rijen;
}

// A chart that moves on from its last frame (two canvases in turn, so that
// the target holds the frame before that) has the pixels of one drawn
// afresh, frame after frame: while the loops run and in the idle stretches
// between them, at spans whose columns are not whole microseconds, for
// steps of a sample, of a column, of a quarter of a second and of seconds,
// with and without the oldest rows gone from the ring.
TEST(Kaart, AChartThatMovesOnDrawsThePixelsOfOneDrawnAfresh)
{
    struct geval {
        int seconden;
        int64_t stap_min_us, stap_max_us;  // between two frames
        size_t ring;                       // rows held, 0: all
    };
    const geval gevallen[] = {
        {20, 50000, 50000, 0},
        {20, 250000, 250000, 0},
        {20, 34783, 34783, 0},
        {20, 10000, 3000000, 0},
        {2, 16667, 200000, 0},
        {23, 40000, 400000, 0},
        {60, 100000, 1500000, 0},
        {600, 500000, 20000000, 0},
        {20, 20000, 600000, 150},
    };
    doek verder[2], vers;
    for (doek& d : verder) doek_maak(&d, scoop_breedte, scoop_hoogte);
    doek_maak(&vers, scoop_breedte, scoop_hoogte);
    for (size_t gi = 0; gi < std::size(gevallen); gi++) {
        const geval& gv = gevallen[gi];
        std::mt19937 g(static_cast<unsigned>(gi + 1));
        const int64_t duur = std::max<int64_t>(90000000, int64_t(gv.seconden) * 3000000);
        const std::vector<samplerij> rijen = willekeurige_rijen(g, duur);
        kaart_vorig vorig;
        int geschoven = 0, frames = 0;
        for (int64_t nu = 500000; nu < duur + 5000000 && frames < 1500;
             nu += gv.stap_min_us + int64_t(g() % uint64_t(gv.stap_max_us - gv.stap_min_us + 1))) {
            const size_t n = size_t(std::upper_bound(rijen.begin(), rijen.end(), nu,
                                                     [](int64_t t, const samplerij& r) { return t < r.t_us; }) -
                                    rijen.begin());
            const size_t eerste = gv.ring && n > gv.ring ? n - gv.ring : 0;
            kaart_invoer in;
            in.rijen = rijen.data() + eerste;
            in.n = n - eerste;
            in.nu = nu;
            in.seconden = gv.seconden;
            in.resolutie = resolutie_van(n ? rijen[n - 1].aantalbits : 12);
            in.permin = permin_van(50000, in.resolutie);
            doek& doel = verder[frames % 2];
            vorig.beeld = doek_scherm(&verder[(frames + 1) % 2]).pixels;
            doek_in(&doel);
            kaart_teken(in, &vorig);
            doek_uit(&doel);
            doek_in(&vers);
            kaart_teken(in);
            doek_uit(&vers);
            frames++;
            geschoven += vorig.geschoven >= 0;
            const uint8_t* a = doek_scherm(&doel).pixels;
            const uint8_t* b = doek_scherm(&vers).pixels;
            const size_t totaal = size_t(scoop_breedte) * scoop_hoogte;
            const size_t i = size_t(std::mismatch(a, a + totaal, b).first - a);
            ASSERT_EQ(i, totaal) << "case " << gi << ", frame " << frames << " at " << nu << " us (moved "
                                 << vorig.geschoven << " columns): pixel (" << i % scoop_breedte << ", "
                                 << i / scoop_breedte << ") is " << int(a[i]) << ", drawn afresh "
                                 << int(b[i]);
        }
        EXPECT_GT(geschoven, frames / 2) << "case " << gi << ": the chart hardly ever moved on";
    }
    for (doek& d : verder) doek_weg(&d);
    doek_weg(&vers);
}

}  // namespace

namespace {

// The elevation's panel below the figures: only with the axis, and nothing
// above it changes.  Its set position's line (yellow) runs along the row of
// its value: 0 degrees at the panel's bottom before the step, 9.93 (113
// counts) at its top after it.
TEST(Kaart, TheElevationsPanelOnlyWithTheAxis)
{
    std::vector<samplerij> rijen = rijen_van_een_stap();
    kaart_invoer in;
    in.n = rijen.size();
    in.nu = rijen.back().t_us + 10000;
    in.resolutie = resolutie_van(12);
    in.permin = permin_van(50000, in.resolutie);
    in.rijen = rijen.data();
    const std::vector<uint8_t> zonder = teken(in);
    for (samplerij& r : rijen) {
        r.el = true;
        r.el_setpositie = r.sample < 100 ? 0 : 113;
        r.el_positie = 56;  // drawn over the set position where they meet
    }
    const std::vector<uint8_t> met = teken(in);
    const size_t strook = size_t(437) * scoop_breedte;
    EXPECT_TRUE(std::equal(met.begin(), met.begin() + strook, zonder.begin()));
    EXPECT_TRUE(std::all_of(zonder.begin() + strook, zonder.end(), [](uint8_t p) { return p == 0; }));
    // The range 0..9.93 with a margin of 8 %: 0 at row 476 - round(0.0741 *
    // 27) = 474, 9.93 at 449 + 2 = 451.  The step is at sample 100 of 200:
    // the right half of the rows in view (the chart's 575 columns span 20 s).
    auto geel = [&](int x, int y) { return met[size_t(y) * scoop_breedte + size_t(x)] == 14; };
    EXPECT_TRUE(geel(400, 474));
    EXPECT_TRUE(geel(600, 451));
    EXPECT_FALSE(geel(600, 474));
}

}  // namespace
