// SPDX-License-Identifier: GPL-2.0-or-later
// The Continu and Regel screens: legend up while the loop runs, and the main
// screen exactly as new once the mode is left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

#include "instruments/paneel.h"
#include "screens/schermen.h"
#include "instruments/vizier.h"
#include "modes/modes.h"
#include "pc/png.h"
#include "tests/instruments/beeld.h"
#include "tests/support/harness.h"
#include "tests/support/schermen.h"

namespace {

struct parm hoofdscherm(uint16_t positie, struct scherm* sch)
{
    struct parm parm = harness_parm();
    *sch = harness_hoofdscherm(&parm, positie);
    return parm;
}

struct shot {
    std::vector<uint8_t> pix;
    int b = 0, h = 0;
    int op(double x, double y) const  // colour at a normalised point
    {
        return pix[static_cast<size_t>(pixy(y) * b + pixx(x))];
    }
    // Pixels of colour c in the normalised box.
    punten met(double x1, double y1, double x2, double y2, int c) const
    {
        punten p;
        for (int y = pixy(y1); y <= pixy(y2); ++y)
            for (int x = pixx(x1); x <= pixx(x2); ++x)
                if (pix[static_cast<size_t>(y * b + x)] == c) p.insert({x, y});
        return p;
    }
};

// Run a mode with Esc in its first sample and a screenshot 25 ms later (in
// the first sample's wait).  Returns the shot; `als_nieuw` tells whether the
// main screen afterwards equals a freshly drawn one.
shot draai(void (*mode)(struct scherm*, struct parm*, uint16_t*, uint16_t*), uint16_t start, bool& als_nieuw,
           uint16_t& eind)
{
    std::string pad = "/tmp/quintara_mode_" + std::to_string(getpid()) + ".png";
    std::string keys = "esc +25 shot:" + pad;
    harness_start(keys.c_str());
    struct scherm sch;
    struct parm parm = hoofdscherm(start, &sch);
    uint16_t hp = start, op = start;
    mode(&sch, &parm, &hp, &op);
    eind = hp;
    std::vector<uint8_t> na = harness_pixels();
    struct scherm vers;
    hoofdscherm(hp, &vers);
    als_nieuw = na == harness_pixels();
    harness_stop();
    shot s;
    EXPECT_TRUE(lees_png(pad.c_str(), s.pix, s.b, s.h));
    std::remove(pad.c_str());
    return s;
}

// Glyph pixels of a text centred on a normalised point.
punten tekst(double x, double y, const char* t, int grootte = 1)
{
    return tekst_punten(pixx(x), pixy(y), t, 1, 1, grootte);
}

// A bevelled key box: face colour inside, and its white pixels exactly the
// glyphs of its lines, centred at x 65 and the given heights.
void verwacht_vak(const shot& s, int y1, int y2, int kleur,
                  std::initializer_list<std::pair<int, const char*>> regels)
{
    const char* wat = regels.begin()->second;
    EXPECT_EQ(s.op(40, y1 + 6), kleur) << wat;
    EXPECT_EQ(s.op(90, y2 - 6), kleur) << wat;
    punten glyphs;
    for (const auto& [y, t] : regels) glyphs = vereniging(glyphs, tekst(65, y, t));
    EXPECT_EQ(s.met(30, y1, 100, y2, 15), glyphs) << wat;
}

TEST(Modescherm, ContinuShowsItsLegendAndReturnsToAFreshMainScreen)
{
    bool als_nieuw = false;
    uint16_t eind = 0;
    shot s = draai(mode2, 700, als_nieuw, eind);
    ASSERT_EQ(s.b, 640);
    EXPECT_TRUE(als_nieuw);
    EXPECT_EQ(eind, 700);
    EXPECT_EQ(s.op(25, 90), 1);  // legend panel face
    EXPECT_EQ(s.met(20, 40, 120, 60, 15), tekst(70, 50, "Continu"));
    verwacht_vak(s, 105, 145, 5, {{125, "<Esc>"}});
    verwacht_vak(s, 185, 225, 3, {{205, "Up"}});
    verwacht_vak(s, 265, 305, 3, {{285, "Down"}});
    EXPECT_EQ(s.op(25, 355), 1);
    EXPECT_EQ(s.op(25, 400), 7);  // the panel ends at 365 (and its shadow)
    // Bar at speed 0: on the cyan tube floor the red level line and the
    // yellow set-speed line, each drawn by exclusive-or: 3 ^ 12 ^ 14 = 1,
    // from the left wall (x 118) to the right one (x 137) on row 260.
    const punten vloer = s.met(150, 700, 250, 785, 1);
    punten lijn;
    for (int x = 118; x <= 137; ++x) lijn.insert({x, 260});
    EXPECT_EQ(vloer, lijn);
}

TEST(Modescherm, RegelShowsItsLegendAndReturnsToAFreshMainScreen)
{
    bool als_nieuw = false;
    uint16_t eind = 0;
    shot s = draai(mode3, 3000, als_nieuw, eind);
    ASSERT_EQ(s.b, 640);
    EXPECT_TRUE(als_nieuw);
    EXPECT_EQ(eind, 3000);
    EXPECT_EQ(s.met(20, 40, 120, 60, 15), tekst(70, 50, "Regel"));
    verwacht_vak(s, 105, 145, 5, {{125, "<Esc>"}});
    verwacht_vak(s, 185, 225, 3, {{205, "Left"}});
    verwacht_vak(s, 265, 305, 3, {{285, "Right"}});
    // The two-line boxes (on 350 rows the two lines touch).
    verwacht_vak(s, 345, 405, 3, {{365, "Alt"}, {385, "Left"}});
    verwacht_vak(s, 445, 505, 3, {{465, "Alt"}, {485, "Right"}});
    EXPECT_EQ(s.op(25, 555), 1);
    EXPECT_EQ(s.op(25, 600), 7);
    // The "Setpositie" line in grey below the dial's centre (x 399, row 220),
    // between the dial's rim: 3000 counts are 263.672 degrees.
    punten grijs;
    for (int y = 216; y <= 223; ++y)
        for (int x = 0; x < s.b; ++x)
            if (s.pix[static_cast<size_t>(y * s.b + x)] == 7 && x > pixx(270) && x < pixx(900)) grijs.insert({x, y});
    EXPECT_EQ(grijs, tekst_punten(399, 220, "Setpositie: 263.672 \xF8"));
}

}  // namespace
