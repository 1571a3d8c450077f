// SPDX-License-Identifier: GPL-2.0-or-later
// The words on the screen, kept from the text drawing: what is drawn shows,
// what is drawn over in the background's colour, filled or cleared goes, and
// listening changes no pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/schermtekst.h"
#include "pc/graphics.h"
#include "pc/tekstmelder.h"

namespace {

schermtekst woorden;

const pc_tekstmelder melder = {
    [](long x0, long y0, int s, const char* t, int kleur, int veld) {
        schermtekst_tekst(&woorden, x0, y0, s, t, kleur, veld);
    },
    [](int x1, int y1, int x2, int y2, int kleur) { schermtekst_vlak(&woorden, x1, y1, x2, y2, kleur); },
};

void open_scherm()
{
    int drv = EGA, mode = EGAHI;
    initgraph(&drv, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    settextstyle(0, 0, 1);
    setwritemode(COPY_PUT);
}

std::vector<uint8_t> pixels()
{
    const graph_screen& s = graph_scherm();
    return {s.pixels, s.pixels + size_t(s.breedte) * s.hoogte};
}

// The drawing of a screen like the program's: a label and a read-out, the
// read-out's old digits drawn over in black, a grey field with an echo
// wiped in the field's grey, a message area filled again.
void teken()
{
    setcolor(7);
    outtextxy(16, 20, "Positie   :  45.000 \xF8");
    setcolor(0);
    outtextxy(16, 20, "             45      ");  // the old digits that differ
    setcolor(7);
    outtextxy(16, 20, "             55      ");
    setfillstyle(SOLID_FILL, 7);
    bar(100, 100, 200, 120);
    setcolor(0);
    outtextxy(104, 104, "12");
    setcolor(7);
    outtextxy(104, 104, "12");  // the echo wiped in the field's grey
    setcolor(0);
    outtextxy(104, 104, "1");  // Backspace
    setcolor(7);
    outtextxy(16, 40, "weg");
    setcolor(0);
    outtextxy(16, 40, "weg");  // drawn over in black: gone
    setfillstyle(SOLID_FILL, 4);
    bar(0, 200, 639, 215);
    setcolor(15);
    outtextxy(8, 204, "Waarde buiten de grenzen");
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    outtextxy(320, 300, "Regel");
    settextstyle(0, 0, 2);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    outtextxy(300, 320, "2x");
    settextstyle(0, 0, 1);
}

TEST(Schermtekst, KeepsTheWordsAsDrawnAndDropsWhatIsDrawnOverFilledOrCleared)
{
    open_scherm();
    woorden = {};
    pc_meld_tekst(&melder);
    teken();
    // The words in no panel first ("Regel" centred on (320, 300): its row
    // 296), then the grey field's and the message area's.
    EXPECT_EQ(schermtekst_regels(woorden),
              "Positie : 55.000 °\nRegel\n2x\n1\nWaarde buiten de grenzen");
    const uint32_t v = woorden.versie;

    // The same text again changes nothing; a blank draws nothing on its
    // own background, but wipes on a field.
    setcolor(15);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    outtextxy(8, 204, "Waarde buiten de grenzen");
    outtextxy(8, 204, "      ");
    EXPECT_EQ(woorden.versie, v);
    tekst_op_veld(8, 204, "      ", 4);
    EXPECT_EQ(schermtekst_regels(woorden), "Positie : 55.000 °\nRegel\n2x\n1\nbuiten de grenzen");

    // The message area filled again: its words go; the rest stays.
    setfillstyle(SOLID_FILL, 4);
    bar(0, 200, 639, 215);
    EXPECT_EQ(schermtekst_regels(woorden), "Positie : 55.000 °\nRegel\n2x\n1");
    EXPECT_GT(woorden.versie, v);
    cleardevice();
    EXPECT_EQ(schermtekst_regels(woorden), "");
    pc_meld_tekst(nullptr);
    closegraph();
}

TEST(Schermtekst, PanelsSideBySideAreReadOneAfterTheOther)
{
    schermtekst t;
    schermtekst_vlak(&t, 0, 0, 639, 349, 7);     // the background: no panel
    schermtekst_vlak(&t, 0, 0, 199, 199, 1);     // a menu on the left
    schermtekst_vlak(&t, 220, 10, 600, 199, 1);  // settings beside it
    schermtekst_vlak(&t, 400, 20, 440, 30, 2);   // a value's box in the settings
    const struct {
        long x, y;
        const char* t;
    } tekst[] = {
        {16, 20, "Menu"},
        {240, 20, "aantalbits"},
        {404, 20, "12"},
        {16, 40, "1 Scan"},
        {240, 40, "periode"},
        {16, 300, "Quintara"},
    };
    for (const auto& w : tekst) schermtekst_tekst(&t, w.x, w.y, 1, w.t, 15, -1);
    EXPECT_EQ(schermtekst_regels(t), "Quintara\nMenu\n1 Scan\naantalbits 12\nperiode");
}

TEST(Schermtekst, ListeningChangesNoPixel)
{
    open_scherm();
    teken();
    const std::vector<uint8_t> zonder = pixels();
    closegraph();
    open_scherm();
    woorden = {};
    pc_meld_tekst(&melder);
    teken();
    pc_meld_tekst(nullptr);
    EXPECT_EQ(pixels(), zonder);
    closegraph();
}

TEST(Schermtekst, StaysWithinItsBounds)
{
    schermtekst t;
    const std::string regel(80, 'x');
    for (int y = 0; y < 2000; ++y) schermtekst_tekst(&t, 0, 8L * y, 1, regel.c_str(), 7, -1);
    for (int i = 0; i < 1000; ++i) schermtekst_vlak(&t, i, 0, i, 0, 1);
    EXPECT_EQ(t.tekens.size(), schermtekst_max_tekens);
    EXPECT_EQ(t.vlakken.size(), schermtekst_max_vlakken);
}

}  // namespace
