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
#include "platform/png.h"
#include "tests/support/harness.h"

namespace {

struct parm hoofdscherm(uint16_t positie)
{
    struct parm parm = harness_parm();
    harness_hoofdscherm(&parm, positie);
    return parm;
}

struct beeld {
    std::vector<uint8_t> pix;
    int b = 0, h = 0;
    int op(double x, double y) const  // colour at a normalised point
    {
        return pix[static_cast<size_t>(pixy(y) * b + pixx(x))];
    }
    // Pixels of colour c in the normalised box.
    int tel(double x1, double y1, double x2, double y2, int c) const
    {
        int n = 0;
        for (int y = pixy(y1); y <= pixy(y2); ++y)
            for (int x = pixx(x1); x <= pixx(x2); ++x)
                n += pix[static_cast<size_t>(y * b + x)] == c;
        return n;
    }
};

// Run a mode with Esc in its first sample and a screenshot 25 ms later (in
// the first sample's wait).  Returns the shot; `als_nieuw` tells whether the
// main screen afterwards equals a freshly drawn one.
beeld draai(void (*mode)(struct parm*, uint16_t*, uint16_t*), uint16_t start, bool& als_nieuw,
            uint16_t& eind)
{
    std::string pad = "/tmp/quintara_mode_" + std::to_string(getpid()) + ".png";
    std::string keys = "esc +25 shot:" + pad;
    harness_start(keys.c_str());
    struct parm parm = hoofdscherm(start);
    uint16_t hp = start, op = start;
    mode(&parm, &hp, &op);
    eind = hp;
    std::vector<uint8_t> na = harness_pixels();
    hoofdscherm(hp);
    als_nieuw = na == harness_pixels();
    harness_stop();
    beeld s;
    EXPECT_TRUE(lees_png(pad.c_str(), s.pix, s.b, s.h));
    std::remove(pad.c_str());
    return s;
}

// A bevelled key box: face colour inside, white text in it.
void verwacht_vak(const beeld& s, int y1, int y2, int kleur, const char* wat)
{
    EXPECT_EQ(s.op(40, y1 + 6), kleur) << wat;
    EXPECT_EQ(s.op(90, y2 - 6), kleur) << wat;
    EXPECT_GT(s.tel(30, y1, 100, y2, 15), 10) << wat << ": no text";
}

TEST(Modescherm, ContinuShowsItsLegendAndReturnsToAFreshMainScreen)
{
    bool als_nieuw = false;
    uint16_t eind = 0;
    beeld s = draai(mode2, 700, als_nieuw, eind);
    ASSERT_EQ(s.b, 640);
    EXPECT_TRUE(als_nieuw);
    EXPECT_EQ(eind, 700);
    EXPECT_EQ(s.op(25, 90), 1);  // legend panel face
    EXPECT_GT(s.tel(20, 40, 120, 60, 15), 10);  // "Continu"
    verwacht_vak(s, 105, 145, 5, "Esc");
    verwacht_vak(s, 185, 225, 3, "Up");
    verwacht_vak(s, 265, 305, 3, "Down");
    EXPECT_EQ(s.op(25, 355), 1);
    EXPECT_EQ(s.op(25, 400), 7);  // the panel ends at 365 (and its shadow)
    // Bar at speed 0: on the cyan tube floor the red level line and the
    // yellow set-speed line, each drawn by exclusive-or: 3 ^ 12 ^ 14 = 1.
    EXPECT_GE(s.tel(170, 740, 230, 760, 1), 18);
}

TEST(Modescherm, RegelShowsItsLegendAndReturnsToAFreshMainScreen)
{
    bool als_nieuw = false;
    uint16_t eind = 0;
    beeld s = draai(mode3, 3000, als_nieuw, eind);
    ASSERT_EQ(s.b, 640);
    EXPECT_TRUE(als_nieuw);
    EXPECT_EQ(eind, 3000);
    EXPECT_GT(s.tel(20, 40, 120, 60, 15), 10);  // "Regel"
    verwacht_vak(s, 105, 145, 5, "Esc");
    verwacht_vak(s, 185, 225, 3, "Left");
    verwacht_vak(s, 265, 305, 3, "Right");
    verwacht_vak(s, 345, 405, 3, "Alt Left");
    verwacht_vak(s, 445, 505, 3, "Alt Right");
    // The two-line boxes: a line of text above and below the middle (on 350
    // rows the two lines touch).
    EXPECT_GT(s.tel(30, 355, 100, 365, 15), 5);
    EXPECT_GT(s.tel(30, 385, 100, 395, 15), 5);
    EXPECT_EQ(s.op(25, 555), 1);
    EXPECT_EQ(s.op(25, 600), 7);
    // The "Setpositie" line in grey below the dial's centre.
    EXPECT_GT(s.tel(450, 625, 800, 650, 7), 0);
}

}  // namespace
