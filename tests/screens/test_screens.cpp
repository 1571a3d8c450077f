// SPDX-License-Identifier: GPL-2.0-or-later
// The main screen, the menu, the mode screen and the information screen, on
// the 640 x 350 screen and on the 640 x 480 one.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "instruments/paneel.h"
#include "screens/schermen.h"
#include "core/parm.h"
#include "pc/graphics.h"
#include "instruments/embleem.h"
#include "tests/instruments/beeld.h"
#include "tests/support/harness.h"

namespace {

struct Screens : ::testing::TestWithParam<bool> {
    void SetUp() override
    {
        harness_start("", GetParam());
        vul_standaard(&p);
        p.lpt = 4;
        p.lpt_adres = 0;
    }
    void TearDown() override { harness_stop(); }
    struct parm p {};
    struct scherm sch {};
};

punten tekst(int x, int y, const char* t, int grootte = 1)
{
    return tekst_punten(pixx(x), pixy(y), t, 1, 1, grootte);
}

size_t oppervlak(rechthoek r) { return size_t(r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1); }

// The pixels the emblem sets when drawn alone in the box, on a cleared screen
// (write mode 0, blue): the oracle for the emblem cell of a screen.
punten embleem_alleen(int X1, int Y1, int X2, int Y2)
{
    const std::vector<uint8_t> was = beeld();
    const int kleur = getcolor();
    cleardevice();
    setwritemode(COPY_PUT);
    setcolor(1);
    logo(X1, Y1, X2, Y2);
    punten p = met_kleur({1});
    const graph_screen& scherm = graph_scherm();
    std::copy(was.begin(), was.end(), scherm.pixels);
    setcolor(kleur);
    return p;
}

bool vizier_is(const struct kader& v, int X1, int Y1, int X2, int Y2)
{
    return v.X1 == X1 && v.Y1 == Y1 && v.X2 == X2 && v.Y2 == Y2;
}

TEST_P(Screens, MainScreenFrameAndTitleBlock)
{
    init_graphscreen(&sch);
    EXPECT_TRUE(vizier_is(sch.vizier, 450, 30, 980, 730));

    // The dividing lines, in black.
    for (int y = pixy(15); y <= pixy(745); ++y) EXPECT_EQ(px(pixx(440), y), 0) << y;
    for (int y = pixy(745); y <= pixy(985); ++y) EXPECT_EQ(px(pixx(365), y), 0) << y;
    for (int x = pixx(10); x <= pixx(990); ++x) EXPECT_EQ(px(x, pixy(745)), 0) << x;
    for (int x = pixx(10); x <= pixx(440); ++x) EXPECT_EQ(px(x, pixy(585)), 0) << x;
    EXPECT_EQ(px(pixx(10) - 1, pixy(500)), 7);

    // The title block holds its five texts in black on grey and nothing else.
    const rechthoek titel = {pixx(365) + 1, pixy(745) + 1, pixx(990) - 1, pixy(985) - 1};
    punten teksten = tekst(675, 800, "Quintara", 2);
    teksten = vereniging(teksten, tekst(800, 850, "06 Feb 1994"));
    teksten = vereniging(teksten, tekst(550, 850, "DEMO Versie 1.1"));
    teksten = vereniging(teksten, tekst(675, 910, "door"));
    teksten = vereniging(teksten, tekst(675, 950, "Pelmark"));
    EXPECT_EQ(met_kleur({0}, titel), teksten);
    EXPECT_EQ(met_kleur({7}, titel).size() + teksten.size(), oppervlak(titel));

    // The emblem in blue in its cell; the menu area still bare.
    const rechthoek embleem = {pixx(10) + 1, pixy(745) + 1, pixx(365) - 1, pixy(985) - 1};
    const punten blauw = met_kleur({1}, embleem);
    EXPECT_EQ(blauw, binnen(embleem_alleen(20, 760, 355, 970), embleem));
    EXPECT_EQ(met_kleur({7}, embleem).size() + blauw.size(), oppervlak(embleem));
    const rechthoek menu = {pixx(10) + 1, pixy(15) + 1, pixx(440) - 1, pixy(585) - 1};
    EXPECT_EQ(met_kleur({7}, menu).size(), oppervlak(menu));
    // The dial face.
    EXPECT_EQ(px(pixx(450), pixy(30)), 0);
    EXPECT_EQ(px(pixx(980), pixy(730)), 0);
}

TEST_P(Screens, MenuAndPortStatus)
{
    struct geval {
        int16_t lpt;
        uint16_t adres;
        const char* status;
    };
    const geval gevallen[] = {
        {4, 0, "LPT 4 : &    0"},
        {1, 0x378, "LPT 1 : &  378"},
        {2, 0xABCD, "LPT 2 : & ABCD"},
    };
    for (const geval& g : gevallen) {
        SCOPED_TRACE(g.status);
        init_graphscreen(&sch);
        p.lpt = g.lpt;
        p.lpt_adres = g.adres;
        teken_menu(&p);

        // White is the texts of the menu column and nothing else.
        punten wit = vereniging(tekst(275, 655, g.status), tekst(60, 655, "?"));
        wit = vereniging(wit, tekst(255, 80, "Menu"));
        const char* invoer[] = {"Scan", "Continu", "Regel", "Instellen", "Stoppen"};
        for (int n = 1; n <= 5; ++n) {
            const std::string toets = std::to_string(n);
            wit = vereniging(wit, tekst(70, 90 + 80 * n, toets.c_str()));
            wit = vereniging(wit, tekst(255, 90 + 80 * n, invoer[n - 1]));
        }
        EXPECT_EQ(met_kleur({15}, {0, 0, pixx(440), pixy(745)}), wit);

        // The faces keep their outermost pixel ring; the status cell divider.
        EXPECT_EQ(px(pixx(20), pixy(30)), 1);
        EXPECT_EQ(px(pixx(125), pixy(60)), 5);
        EXPECT_EQ(px(pixx(125), pixy(150)), 3);
        EXPECT_EQ(px(pixx(45), pixy(470)), 1);
        EXPECT_EQ(px(pixx(145), pixy(625)), 1);
        EXPECT_EQ(px(pixx(35), pixy(625)), 2);
        EXPECT_EQ(px(pixx(85) - 1, pixy(685) - 1), 8);  // dark corner of the "?" box
        for (int y = pixy(585); y <= pixy(745); ++y) EXPECT_EQ(px(pixx(120), y), 0) << y;
    }
}

TEST_P(Screens, ModeScreenSetsTheFramesAndTheMainScreenRestoresTheDial)
{
    init_graphscreen(&sch);
    init_zoomscreen(&sch);
    EXPECT_TRUE(vizier_is(sch.vizier, 270, 30, 980, 970));
    EXPECT_TRUE(vizier_is(sch.balk, 150, 30, 250, 785));

    for (int y = pixy(15); y <= pixy(985); ++y) EXPECT_EQ(px(pixx(260), y), 0) << y;
    for (int y = pixy(15); y <= pixy(800); ++y) EXPECT_EQ(px(pixx(140), y), 0) << y;
    for (int x = pixx(10); x <= pixx(260); ++x) EXPECT_EQ(px(x, pixy(800)), 0) << x;
    // The mode panel column is bare for the mode to fill.
    const rechthoek kolom = {pixx(10) + 1, pixy(15) + 1, pixx(140) - 1, pixy(800) - 1};
    EXPECT_EQ(met_kleur({7}, kolom).size(), oppervlak(kolom));
    // Emblem in blue in its cell, bar and dial faces in black.
    const rechthoek embleem = {pixx(10) + 1, pixy(800) + 1, pixx(260) - 1, pixy(985) - 1};
    EXPECT_EQ(met_kleur({1}, embleem), binnen(embleem_alleen(20, 815, 250, 970), embleem));
    EXPECT_EQ(met_kleur({1, 7}, embleem).size(), oppervlak(embleem));
    EXPECT_EQ(px(pixx(150), pixy(30)), 0);
    EXPECT_EQ(px(pixx(270), pixy(30)), 0);
    EXPECT_EQ(px(pixx(980), pixy(970)), 0);
    EXPECT_EQ(getcolor(), 2);  // left by the dial face

    init_graphscreen(&sch);
    EXPECT_TRUE(vizier_is(sch.vizier, 450, 30, 980, 730));
    EXPECT_TRUE(vizier_is(sch.balk, 150, 30, 250, 785));
}

// The highlights land exactly on their grey twins: grey and yellow together
// are the grey lines, and yellow is the highlighted words.
TEST_P(Screens, InformationScreenHighlightsLandOnTheirTwins)
{
    init_graphscreen(&sch);
    teken_menu(&p);
    const std::vector<uint8_t> voor = beeld();
    setwritemode(XOR_PUT);
    teken_informatie();

    const char* regels[][2] = {
        {"115", "Quintarasprogramma"},
        {"140", "om richtantennes en schotels"},
        {"165", "te besturen,"},
        {"205", "in drie verschillende modes:"},
        {"230", "Scan, continu en regel."},
        {"300", "Hardware specificaties:"},
        {"350", "minimaal AT 286"},
        {"375", "EGA (16 kleuren)"},
        {"400", "1 vrije LPT-poort"},
        {"470", "Meer informatie verkrijgbaar bij:"},
        {"520", "Dunselt"},
    };
    punten grijs;
    for (auto& r : regels) grijs = vereniging(grijs, tekst(710, std::stoi(r[0]), r[1]));

    const rechthoek vlak = {pixx(465) + 2, pixy(55) + 2, pixx(955) - 2, pixy(685) - 2};
    const punten licht = met_kleur({7, 14}, vlak);
    // The five contact lines below "Dunselt" are ours; the rest is exact.
    const rechthoek boven = {vlak.x0, vlak.y0, vlak.x1, pixy(532)};
    EXPECT_EQ(binnen(licht, boven), grijs);
    for (int y : {545, 570, 595, 620, 645}) EXPECT_FALSE(met_kleur({7}, {vlak.x0, pixy(y) - 4, vlak.x1, pixy(y) + 3}).empty()) << y;

    // The title highlight is the 'Q' alone, in the first of 18 columns.
    const int eerste = pixx(710) - 8 * 18 / 2;
    punten geel = tekst_punten(eerste, pixy(115), "Q", 0, 1);
    geel = vereniging(geel, tekst(710, 140, "   richtantennes    schotels"));
    geel = vereniging(geel, tekst(710, 300, "Hardware specificaties:"));
    geel = vereniging(geel, tekst(710, 470, "Meer informatie verkrijgbaar bij:"));
    EXPECT_EQ(met_kleur({14}), geel);
    for (auto pt : geel) EXPECT_TRUE(grijs.count(pt));

    // The dial area is wiped to grey around the panel; the rest is untouched.
    EXPECT_EQ(px(pixx(450), pixy(30)), 7);
    EXPECT_EQ(px(pixx(980), pixy(730)), 7);
    const std::vector<uint8_t> na = beeld();
    const graph_screen& s = graph_scherm();
    int buiten = 0;
    for (int y = 0; y < s.hoogte; ++y)
        for (int x = 0; x < s.breedte; ++x) {
            const bool dial = x >= pixx(450) && x <= pixx(980) && y >= pixy(30) && y <= pixy(730);
            if (!dial && na[y * s.breedte + x] != voor[y * s.breedte + x]) ++buiten;
        }
    EXPECT_EQ(buiten, 0);
}

INSTANTIATE_TEST_SUITE_P(Ega_Vga, Screens, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "vga" : "ega"; });

}  // namespace
