// SPDX-License-Identifier: GPL-2.0-or-later
// Scan mode and its numeric entry field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instruments/paneel.h"
#include "screens/schermen.h"
#include "instruments/vizier.h"
#include "modes/modes.h"
#include "pc/graphics.h"
#include "tests/core/spoor.h"
#include "tests/support/harness.h"
#include "tests/support/schermen.h"

namespace {

// The main screen as start-up leaves it, with the antenna at `positie`.
struct parm hoofdscherm(uint16_t positie, struct scherm* sch)
{
    struct parm parm = harness_parm();
    *sch = harness_hoofdscherm(&parm, positie);
    return parm;
}

struct scanrun {
    std::vector<unsigned> doelen;  // set position of each move, in order
    std::vector<int64_t> eerste;   // clock at the first sample of each move
    std::vector<int64_t> laatste;  // clock at the last sample of each move
    uint16_t eind = 0;
    int64_t klok_na = 0;            // clock when mode1 returned
    bool scherm_als_nieuw = false;  // main screen identical to a fresh one
};

scanrun scan(const std::string& keys, uint16_t start)
{
    scanrun r;
    harness_start(keys.c_str());
    struct scherm sch;
    struct parm parm = hoofdscherm(start, &sch);
    spoor s;
    spoor_begin(s);
    uint16_t hp = start, op = start;
    mode1(&sch, &parm, &hp, &op);
    r.klok_na = harness_klok_us();
    std::vector<spoorrij> rijen = spoor_einde(s);
    r.eind = hp;
    std::vector<uint8_t> na = harness_pixels();
    struct scherm vers;
    hoofdscherm(hp, &vers);
    r.scherm_als_nieuw = na == harness_pixels();
    harness_stop();
    for (const spoorrij& rij : rijen) {
        EXPECT_EQ(rij.loop, "regeling");
        if (rij.sample == 1) {
            r.doelen.push_back(rij.setpositie);
            r.eerste.push_back(rij.t_us);
            r.laatste.push_back(rij.t_us);
        }
        r.laatste.back() = rij.t_us;
    }
    return r;
}

std::vector<unsigned> begin_van(const std::vector<unsigned>& v, size_t n)
{
    return std::vector<unsigned>(v.begin(), v.begin() + static_cast<long>(std::min(n, v.size())));
}

struct reeks {
    const char* keys;  // the three answers, dwell 0, then Esc during a later move
    uint16_t start;
    std::vector<unsigned> doelen;
};

TEST(Scan, SetPositionsFollowTheDirectionsInOrder)
{
    for (const reeks& g : {
             reeks{"r 8 enter 0 enter +40000 esc", 512, {1024, 1536, 2048, 2560, 3072, 3584, 0, 512, 1024}},
             reeks{"l 8 enter 0 enter +30000 esc", 512, {512, 0, 3584, 3072, 2560, 2048}},
             reeks{"enter 8 enter 0 enter +10000 esc", 600, {512, 0, 3584}},  // Enter is L
             reeks{"R 8 enter 0 enter +6000 esc", 600, {1024, 1536}},
             reeks{"r 3 enter 0 enter +20000 esc", 0, {1365, 2730, 0, 1365}},
             // From 1365 the first index comes from the unrounded 1365.33.
             reeks{"l 3 enter 0 enter +6000 esc", 1365, {0, 2730}},
             reeks{"r 3 enter 0 enter +6000 esc", 1365, {1365, 2730}},
             reeks{"r 1 enter 0 enter +9000 esc", 512, {0, 0, 0}},
             // A count of 0 is refused like an empty field: "08" is 8.
             reeks{"r 0 enter 8 enter 0 enter +6000 esc", 512, {1024, 1536}},
         }) {
        scanrun r = scan(g.keys, g.start);
        EXPECT_GE(r.doelen.size(), g.doelen.size()) << g.keys;
        EXPECT_EQ(begin_van(r.doelen, g.doelen.size()), g.doelen) << g.keys << " from " << g.start;
        EXPECT_TRUE(r.scherm_als_nieuw) << g.keys;
    }
}

TEST(Scan, DwellOfOneSecondBetweenMovesAndNoneForZero)
{
    scanrun een = scan("r 8 enter 1 enter +12000 esc", 512);
    ASSERT_GE(een.doelen.size(), 3u);
    for (size_t k = 1; k < een.doelen.size(); ++k)
        EXPECT_EQ(een.eerste[k] - een.laatste[k - 1], 50000 + 1000000) << "move " << k + 1;

    scanrun nul = scan("r 8 enter 0 enter +12000 esc", 512);
    ASSERT_GE(nul.doelen.size(), 3u);
    for (size_t k = 1; k < nul.doelen.size(); ++k)
        EXPECT_EQ(nul.eerste[k] - nul.laatste[k - 1], 50000) << "move " << k + 1;
}

TEST(Scan, EscDuringADwellEndsTheModeAtOnce)
{
    // 8 directions from 512 to the right, 5 s at each.  The first move to
    // 1024 takes 86 samples, so its dwell runs from 4.3 s to 9.3 s.
    scanrun r = scan("r 8 enter 5 enter +6000 esc", 512);
    EXPECT_EQ(r.doelen, (std::vector<unsigned>{1024}));
    EXPECT_EQ(r.klok_na, 6000000);
    EXPECT_EQ(r.eind, 1024);
    EXPECT_TRUE(r.scherm_als_nieuw);
}

TEST(Scan, EscDuringAMoveEndsTheModeAfterItWithoutADwell)
{
    // 600 to 512 is within 100 counts: 41 samples without moving.
    scanrun r = scan("l 8 enter 5 enter +1000 esc", 600);
    EXPECT_EQ(r.doelen, (std::vector<unsigned>{512}));
    EXPECT_EQ(r.eind, 600);
    EXPECT_EQ(r.laatste.back(), 40 * 50000);
    EXPECT_EQ(r.klok_na, r.laatste.back() + 50000);
    EXPECT_TRUE(r.scherm_als_nieuw);
}

// The entry field on the grey status area, at the count question's place.
struct invoer {
    const char* keys;
    uint16_t minimum;
    uint16_t getal;
    const char* echo;  // what the field shows at the end, in black
};

TEST(Invoer, DigitsBackspaceAndEnter)
{
    for (const invoer& g : {invoer{"1 2 3 4 5 enter", 0, 123, "123"},
                            invoer{"0 0 7 enter", 0, 7, "007"},
                            invoer{"1 2 bksp enter", 0, 1, "1"},
                            invoer{"bksp enter x 4 enter", 0, 4, "4"},
                            invoer{"9 bksp bksp 6 enter", 0, 6, "6"},
                            invoer{"0 enter", 0, 0, "0"},
                            invoer{"0 enter 3 enter", 1, 3, "03"},
                            invoer{"0 0 0 enter bksp 1 enter", 1, 1, "001"},
                            invoer{"up 5 enter", 0, 5, "5"}}) {
        harness_start(g.keys);
        setfillstyle(1, 7);
        bar(0, 0, getmaxx(), getmaxy());
        settextjustify(0, 1);
        uint16_t getal = 999;
        int16_t r = getugraphxy(static_cast<int16_t>(pixx(375)), static_cast<int16_t>(pixy(652)),
                                &getal, g.minimum);
        std::vector<uint8_t> na = harness_pixels();
        // The same field drawn once with only the final text.
        bar(0, 0, getmaxx(), getmaxy());
        setcolor(0);
        outtextxy(pixx(375), pixy(652), g.echo);
        std::vector<uint8_t> verwacht = harness_pixels();
        harness_stop();
        EXPECT_EQ(r, 0);
        EXPECT_EQ(getal, g.getal) << g.keys;
        EXPECT_TRUE(na == verwacht) << g.keys << ": the echo was not wiped cleanly";
    }
}

}  // namespace
