// SPDX-License-Identifier: GPL-2.0-or-later
// The graphics core: framebuffer, lines, bars, rectangles, ellipses, text,
// start and end of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pc/font.h"
#include "pc/graphics.h"
#include "pc/haken.h"

namespace {

// These tests draw on a screen in memory through the drawing calls and judge the result by its
// pixels, read with getpixel or straight from the framebuffer of graph_scherm. Expected pixels
// come from numbers worked out by hand, from drawing the same figure in a second way, or from a
// plain reference such as referentie or the font table. The screen, colour, write mode, fill, text
// settings and connected hooks are global, so the Graphics fixture opens a new screen for each
// test and puts the hooks back after it. Random cases start from fixed seeds.
constexpr double pi = 3.14159265358979323846;

// The corners start inverted, so the first pixel found sets all four through min and max. With n
// == 0 they still hold INT_MAX and INT_MIN and say nothing about a place, so empty screens are
// judged by n.
struct box {
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    int n = 0;
};

// A copy, one byte per pixel and row after row, so it keeps its contents while later calls draw on
// the screen. Comparing two of them compares every pixel of the screen.
std::vector<uint8_t> beeld()
{
    const graph_screen& s = graph_scherm();
    return std::vector<uint8_t>(s.pixels, s.pixels + size_t(s.breedte) * s.hoogte);
}

// Bounding box and count of the pixels that are not `achter`.
box omvang(uint8_t achter = 0)
{
    const graph_screen& s = graph_scherm();
    box b;
    for (int y = 0; y < s.hoogte; ++y)
        for (int x = 0; x < s.breedte; ++x)
            if (s.pixels[y * s.breedte + x] != achter) {
                // Both corners are inclusive: a block of 8 pixels from column 100 gives x0 = 100
                // and x1 = 107.
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
                ++b.n;
            }
    return b;
}

// The same pixels as omvang counts, but as (x, y) pairs, so that a test can look up neighbours and
// mirror images. A pixel drawn in the colour `achter` does not show up here.
std::set<std::pair<int, int>> gezet(uint8_t achter = 0)
{
    const graph_screen& s = graph_scherm();
    std::set<std::pair<int, int>> r;
    for (int y = 0; y < s.hoogte; ++y)
        for (int x = 0; x < s.breedte; ++x)
            if (s.pixels[y * s.breedte + x] != achter) r.insert({x, y});
    return r;
}

// Gives each test an empty EGA screen of 640 x 350 without a backend. A test may close it, connect
// hooks or choose VGA, as long as TearDown can still close what is open.
class Graphics : public ::testing::Test {
protected:
    const pc_haken* oude_haken = nullptr;
    void SetUp() override
    {
        // Read before the disconnect on the next line, otherwise TearDown would put back a null
        // pointer instead of the hooks that were there.
        oude_haken = pc_verbonden();
        pc_verbind(nullptr);
        // The choice must be made before initgraph, which with DETECT takes the driver from it.
        graph_kies_vga(false);
        int drv = DETECT, mode = 0;
        initgraph(&drv, &mode, "");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test draws on a
        // screen that did not open. Reading the result also clears it for the test.
        ASSERT_EQ(graphresult(), grOk);
    }
    void TearDown() override
    {
        // Closed before the old hooks return, so that closing does not reach a backend that did
        // not open this screen.
        closegraph();
        pc_verbind(oude_haken);
        graph_kies_vga(false);
    }
};

// --- start, detection, messages ----------------------------------------------

TEST_F(Graphics, DetectPicksEgaHiByDefault)
{
    EXPECT_EQ(getmaxx(), 639);
    EXPECT_EQ(getmaxy(), 349);
    const graph_screen& s = graph_scherm();
    EXPECT_TRUE(s.open);
    EXPECT_EQ(s.breedte, 640);
    EXPECT_EQ(s.hoogte, 350);
    // No driver or mode has the value -99, so the checks below show that detectgraph writes both.
    int drv = -99, mode = -99;
    detectgraph(&drv, &mode);
    EXPECT_EQ(drv, EGA);
    EXPECT_EQ(mode, EGAHI);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(omvang().n, 0);  // cleared
    EXPECT_EQ(getcolor(), 15);
}

TEST_F(Graphics, DetectPicksVgaHiWhenChosen)
{
    // SetUp opened an EGA screen; it has to be closed and opened again for the choice of VGA to
    // take effect.
    closegraph();
    graph_kies_vga(true);
    int drv = DETECT, mode = 0;
    initgraph(&drv, &mode, "");
    EXPECT_EQ(graphresult(), grOk);
    // DETECT goes in and the driver found comes out of the same variable, so a second initgraph
    // with it no longer detects.
    EXPECT_EQ(drv, VGA);
    EXPECT_EQ(mode, VGAHI);
    EXPECT_EQ(getmaxx(), 639);
    EXPECT_EQ(getmaxy(), 479);
    detectgraph(&drv, &mode);
    EXPECT_EQ(drv, VGA);
    EXPECT_EQ(mode, VGAHI);
    EXPECT_EQ(graphresult(), grOk);
}

TEST_F(Graphics, InitgraphResetsTheState)
{
    // Each call moves one setting away from its default, and the bar leaves pixels behind. After
    // the reopening each setting is checked by what it does to the drawing.
    setcolor(3);
    setwritemode(XOR_PUT);
    setfillstyle(SOLID_FILL, 4);
    settextjustify(CENTER_TEXT, 1);
    settextstyle(0, 0, 2);
    bar(0, 0, 10, 10);
    closegraph();
    int drv = DETECT, mode = 0;
    initgraph(&drv, &mode, "");
    EXPECT_EQ(omvang().n, 0);
    EXPECT_EQ(getcolor(), 15);
    // Write mode copy: a line drawn twice stays.
    line(0, 0, 5, 0);
    // Had XOR_PUT survived the reopening, this second line would erase the first and the pixel
    // would read 0.
    line(0, 0, 5, 0);
    EXPECT_EQ(getpixel(3, 0), 15u);
    // Fill solid white.
    bar(20, 20, 21, 21);
    EXPECT_EQ(getpixel(20, 20), 15u);
    // Text left/top, size 1.
    cleardevice();
    // Code DB fills its whole cell, so the bounding box shows place and size at once. A leftover
    // CENTER_TEXT would give x0 = 96, and a leftover size 2 would make the box 16 pixels wide.
    outtextxy(100, 100, "\xDB");
    box b = omvang();
    EXPECT_EQ(b.x0, 100);
    EXPECT_EQ(b.y0, 100);
    EXPECT_EQ(b.x1, 107);
    EXPECT_EQ(b.y1, 107);
}

TEST_F(Graphics, GraphresultResetsAfterReading)
{
    int drv = 42, mode = 0;  // no such driver
    initgraph(&drv, &mode, "");
    EXPECT_EQ(graphresult(), grInvalidDriver);
    // The first read clears the code. Whoever needs it twice must keep it, as
    // BackendFailureIsNotDetected does in r.
    EXPECT_EQ(graphresult(), grOk);
}

TEST_F(Graphics, ErrorMessagesAreEnglishTexts)
{
    // Every code from 0 down to -18, and two outside that range. Code -15 shares its text with
    // codes that have no message of their own, such as 5 and -100.
    const struct {
        int code;
        const char* tekst;
    } teksten[] = {
        {0, "No error"},
        {-1, "(BGI) graphics not installed (use initgraph)"},
        {-2, "Graphics hardware not detected"},
        {-3, "Device driver file not found"},
        {-4, "Invalid device driver file"},
        {-5, "Not enough memory to load driver"},
        {-6, "Out of memory in scan fill"},
        {-7, "Out of memory in flood fill"},
        {-8, "Font file not found"},
        {-9, "Not enough memory to load font"},
        {-10, "Invalid graphics mode for selected driver"},
        {-11, "Graphics error"},
        {-12, "Graphics I/O error"},
        {-13, "Invalid font file"},
        {-14, "Invalid font number"},
        {-15, "Graphics error (unknown error code)"},
        {-16, "Invalid printer initialize"},
        {-17, "Printer module not linked"},
        {-18, "Invalid file version number"},
        {5, "Graphics error (unknown error code)"},
        {-100, "Graphics error (unknown error code)"},
    };
    // The text for -2 is matched exactly here, after a successful start. When a backend has
    // refused, the message carries its reason as well, which BackendFailureIsNotDetected looks
    // for.
    for (const auto& t : teksten) EXPECT_STREQ(grapherrormsg(t.code), t.tekst) << t.code;
}

namespace nep {
// The hooks are plain functions without a context argument, so this backend records its calls in
// globals. They keep their values from one test to the next, and a test that counts must set them
// to zero first.
int opens = 0, sluitingen = 0, b = 0, h = 0;
// Chooses whether open succeeds. A test that sets it to false sets it back, since it outlives the
// test.
bool slaagt = true;
// Writes `reden` just when it refuses. The graphics core makes that text part of the message for
// grNotDetected.
bool open(int breedte, int hoogte, std::string& reden)
{
    ++opens;
    b = breedte, h = hoogte;
    if (!slaagt) reden = "no display: DISPLAY not set";
    return slaagt;
}
void sluit() { ++sluitingen; }
void niets() {}
// The braces zero the struct, so hooks that are not assigned stay null. Inside this function h is
// the struct and hides the int h above.
pc_haken maak()
{
    pc_haken h{};
    h.scherm_open = open;
    h.scherm_sluit = sluit;
    h.voor_sluiten = niets;
    return h;
}
// Has static lifetime, so the pointer handed to pc_verbind stays valid after a test has ended.
const pc_haken haken = maak();
}  // namespace nep

TEST_F(Graphics, BackendOpensAndCloses)
{
    // The screen of SetUp was opened without hooks. Closing it before they are connected keeps
    // that close out of the counts.
    closegraph();
    nep::opens = nep::sluitingen = 0;
    nep::slaagt = true;
    pc_verbind(&nep::haken);
    int drv = DETECT, mode = 0;
    initgraph(&drv, &mode, "");
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(nep::opens, 1);
    EXPECT_EQ(nep::b, 640);
    EXPECT_EQ(nep::h, 350);
    closegraph();
    EXPECT_EQ(nep::sluitingen, 1);
    EXPECT_FALSE(graph_scherm().open);
    closegraph();  // a second close does nothing
    EXPECT_EQ(nep::sluitingen, 1);
    // Disconnects and opens a screen again, so that TearDown closes one that does not belong to
    // this backend and the counts stay as checked.
    pc_verbind(nullptr);
    initgraph(&drv, &mode, "");
}

TEST_F(Graphics, BackendFailureIsNotDetected)
{
    closegraph();
    nep::slaagt = false;
    pc_verbind(&nep::haken);
    int drv = DETECT, mode = 0;
    initgraph(&drv, &mode, "");
    // Kept in a variable, because reading clears the code and it is needed twice: for the check
    // and for the message.
    int r = graphresult();
    EXPECT_EQ(r, grNotDetected);
    EXPECT_FALSE(graph_scherm().open);
    std::string m = grapherrormsg(r);
    EXPECT_NE(m.find("Graphics hardware not detected"), std::string::npos) << m;
    EXPECT_NE(m.find("no display: DISPLAY not set"), std::string::npos) << m;
    // detectgraph needs no open screen, yet it too must report the refusal of the backend.
    drv = DETECT;
    detectgraph(&drv, &mode);
    EXPECT_EQ(graphresult(), grNotDetected);
    // Drawing without a screen is harmless.
    line(0, 0, 100, 100);
    bar(0, 0, 10, 10);
    outtextxy(5, 5, "x");
    ellipse(50, 50, 0, 360, 10, 10);
    putpixel(1, 1, 3);
    // Without a screen a pixel reads as 0, the same answer as for a point outside an open screen.
    EXPECT_EQ(getpixel(1, 1), 0u);
    nep::slaagt = true;
    pc_verbind(nullptr);
    drv = DETECT;
    initgraph(&drv, &mode, "");
    EXPECT_EQ(graphresult(), grOk);
}

// --- pixels and versions --------------------------------------------------

TEST_F(Graphics, PutAndGetPixelClipped)
{
    putpixel(3, 4, 9);
    EXPECT_EQ(getpixel(3, 4), 9u);
    // The four points lie one step outside each edge; 640 and 350 are the first invalid column and
    // row.
    putpixel(-1, 0, 9);
    putpixel(640, 0, 9);
    putpixel(0, 350, 9);
    putpixel(0, -1, 9);
    EXPECT_EQ(getpixel(-1, 0), 0u);
    EXPECT_EQ(getpixel(640, 0), 0u);
    // Taken as a plain index into the framebuffer, (640, 0) would be the pixel (0, 1) of the next
    // row. Reading (640, 0) back cannot show such a stray write, but the count over the whole
    // screen does.
    EXPECT_EQ(omvang().n, 1);
    cleardevice();
    EXPECT_EQ(omvang().n, 0);
}

TEST_F(Graphics, VersionRisesOnChangesOnly)
{
    // The version is read again after each step, so that every comparison judges one call and does
    // not profit from an earlier rise.
    uint32_t v = graph_scherm().versie;
    setcolor(4);
    line(0, 0, 50, 20);
    EXPECT_GT(graph_scherm().versie, v);
    v = graph_scherm().versie;
    line(0, 0, 50, 20);  // copy over itself: nothing changes
    EXPECT_EQ(graph_scherm().versie, v);
    line(-100, -100, -50, -20);  // off screen
    EXPECT_EQ(graph_scherm().versie, v);
    setfillstyle(SOLID_FILL, 2);
    bar(100, 100, 120, 120);
    EXPECT_GT(graph_scherm().versie, v);
    v = graph_scherm().versie;
    outtextxy(200, 200, "A");
    EXPECT_GT(graph_scherm().versie, v);
    v = graph_scherm().versie;
    ellipse(300, 100, 0, 360, 20, 10);
    EXPECT_GT(graph_scherm().versie, v);
    v = graph_scherm().versie;
    // On black, XOR with the current colour 4 changes every pixel of the line, so the version must
    // rise in this mode as well.
    setwritemode(XOR_PUT);
    line(0, 300, 10, 300);
    EXPECT_GT(graph_scherm().versie, v);
    v = graph_scherm().versie;
    putpixel(600, 300, 1);
    EXPECT_GT(graph_scherm().versie, v);
    v = graph_scherm().versie;
    cleardevice();
    EXPECT_GT(graph_scherm().versie, v);
}

// --- lines ------------------------------------------------------------------

TEST_F(Graphics, LinePixelCountAndEndPoints)
{
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> X(0, 639), Y(0, 349);
    setcolor(1);
    for (int k = 0; k < 400; ++k) {
        cleardevice();
        int x1 = X(rng), y1 = Y(rng), x2 = X(rng), y2 = Y(rng);
        // The first eight rounds replace the random ends by fixed ones: a single point,
        // horizontal, vertical, three diagonals, and two lines that move one pixel sideways over
        // their whole length.
        if (k < 8) {  // the eight octant borders and a point
            const int v[8][4] = {{10, 10, 10, 10}, {10, 10, 300, 10}, {10, 10, 10, 300}, {10, 10, 300, 300}, {300, 10, 10, 300}, {300, 300, 10, 10}, {5, 200, 600, 201}, {5, 5, 6, 340}};
            x1 = v[k][0], y1 = v[k][1], x2 = v[k][2], y2 = v[k][3];
        }
        // On an empty screen both modes must leave the same pixels. XOR adds a check: a pixel
        // visited twice would go out and the count would fall short.
        setwritemode(k % 2 ? XOR_PUT : COPY_PUT);
        line(x1, y1, x2, y2);
        // A line has one pixel for each step along its longer axis. From (5, 200) to (600, 201)
        // that is max(595, 1) + 1 = 596; a single point gives 1.
        int verwacht = std::max(std::abs(x2 - x1), std::abs(y2 - y1)) + 1;
        box b = omvang();
        ASSERT_EQ(b.n, verwacht) << x1 << "," << y1 << " " << x2 << "," << y2;
        ASSERT_EQ(getpixel(x1, y1), 1u);
        ASSERT_EQ(getpixel(x2, y2), 1u);
        EXPECT_EQ(b.x0, std::min(x1, x2));
        EXPECT_EQ(b.x1, std::max(x1, x2));
        EXPECT_EQ(b.y0, std::min(y1, y2));
        EXPECT_EQ(b.y1, std::max(y1, y2));
    }
}

// The hard case is an offset of exactly half a pixel. From (0, 0) to (2, 1) the middle pixel lies
// at y = 0.5; rounding away from the start gives 1 from one end and 0 from the other. The
// direction must therefore be fixed before rounding. The ends reach 200 pixels outside the screen,
// so clipping has to agree as well.
TEST_F(Graphics, LineIsTheSameInBothDirections)
{
    std::mt19937 rng(777);
    std::uniform_int_distribution<int> X(-200, 840), Y(-200, 550);
    setcolor(7);
    for (int k = 0; k < 300; ++k) {
        int x1 = X(rng), y1 = Y(rng), x2 = X(rng), y2 = Y(rng);
        cleardevice();
        line(x1, y1, x2, y2);
        auto a = beeld();
        cleardevice();
        line(x2, y2, x1, y1);
        ASSERT_EQ(a, beeld()) << x1 << "," << y1 << " " << x2 << "," << y2;
    }
}

TEST_F(Graphics, LineIsConnected)
{
    setcolor(2);
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> X(0, 639), Y(0, 349);
    for (int k = 0; k < 100; ++k) {
        cleardevice();
        int x1 = X(rng), y1 = Y(rng), x2 = X(rng), y2 = Y(rng);
        line(x1, y1, x2, y2);
        auto p = gezet();
        // Every pixel but the end points has at least two 8-neighbours.
        for (auto [x, y] : p) {
            int nb = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if ((dx || dy) && p.count({x + dx, y + dy})) ++nb;
            // An end pixel needs one neighbour and an inner one two, otherwise there is a gap. A
            // line of one pixel has no neighbours and is left out by the size check.
            bool eind = (x == x1 && y == y1) || (x == x2 && y == y2);
            if (p.size() > 1) {
                ASSERT_GE(nb, eind ? 1 : 2) << x << "," << y;
            }
        }
    }
}

// XOR gives the same result in any order, and the same colour twice cancels out. The screen
// therefore returns exactly if each line covers the same pixels the second time, also when drawn
// from its other end.
TEST_F(Graphics, XorLinesTwiceRestoreTheScreen)
{
    std::mt19937 rng(2024);
    // A busy background.
    const graph_screen& s = graph_scherm();
    for (int i = 0; i < s.breedte * s.hoogte; ++i) s.pixels[i] = uint8_t(rng() & 15);
    auto voor = beeld();
    // Colours start at 1, because XOR with 0 changes nothing and would test nothing.
    std::uniform_int_distribution<int> X(-300, 940), Y(-300, 650), C(1, 15);
    struct L {
        int x1, y1, x2, y2, c;
    };
    std::vector<L> lijnen;
    for (int k = 0; k < 2000; ++k) lijnen.push_back({X(rng), Y(rng), X(rng), Y(rng), C(rng)});
    setwritemode(XOR_PUT);
    for (const L& l : lijnen) {
        setcolor(l.c);
        line(l.x1, l.y1, l.x2, l.y2);
    }
    // Without this check the test would also pass if line drew nothing at all.
    EXPECT_NE(voor, beeld());
    // Remove them again, in another order and each with its ends swapped.
    std::shuffle(lijnen.begin(), lijnen.end(), rng);
    for (const L& l : lijnen) {
        setcolor(l.c);
        line(l.x2, l.y2, l.x1, l.y1);
    }
    EXPECT_EQ(voor, beeld());
}

TEST_F(Graphics, XorLineTwiceSingly)
{
    setwritemode(XOR_PUT);
    setcolor(12);
    // Axis-parallel and slanting lines from one centre, both screen diagonals, lines that cross
    // the whole screen from outside, and a point off the screen, which must leave everything as it
    // is.
    const int v[][4] = {{456, 132, 456, 34}, {456, 132, 552, 63}, {456, 132, 592, 132}, {0, 0, 639, 349}, {639, 0, 0, 349}, {-50, 175, 700, 175}, {320, -1000, 320, 1000}, {-5, -5, -5, -5}};
    for (auto& l : v) {
        auto voor = beeld();
        line(l[0], l[1], l[2], l[3]);
        line(l[0], l[1], l[2], l[3]);
        EXPECT_EQ(voor, beeld());
    }
}

// Two lines at once give the pixels of two calls of line, on a busy
// background, in both write modes: pointers a count apart from one centre
// (where most pixels are shared), lines crossing, lines on different axes,
// lines partly off the screen, one line twice, single points.
TEST_F(Graphics, TwoLinesAreLineTwice)
{
    std::mt19937 rng(31);
    const graph_screen& s = graph_scherm();
    for (int i = 0; i < s.breedte * s.hoogte; ++i) s.pixels[i] = uint8_t(rng() & 15);
    struct paar {
        int l[8];
    };
    std::vector<paar> paren = {
        {{399, 174, 527, 81, 399, 174, 528, 82}},
        {{399, 174, 250, 300, 399, 174, 251, 300}},
        {{456, 132, 456, 34, 456, 132, 457, 34}},
        {{0, 0, 639, 349, 639, 0, 0, 349}},
        {{10, 10, 300, 20, 5, 200, 600, 30}},
        {{100, 100, 110, 300, 100, 100, 300, 110}},
        {{-50, 175, 700, 175, 0, 175, 639, 175}},
        {{20, 20, 200, 80, 20, 20, 200, 80}},
        {{7, 7, 7, 7, 7, 7, 7, 7}},
        {{7, 7, 7, 7, 8, 7, 30, 9}},
        {{600, 10, 630, 11, 10, 300, 40, 301}},
    };
    std::uniform_int_distribution<int> X(-100, 740), Y(-100, 450), d(-3, 3);
    for (int k = 0; k < 400; ++k) {
        const int x = X(rng), y = Y(rng), x2 = X(rng), y2 = Y(rng);
        // In even rounds both lines start in the same point, in odd rounds up to 3 columns apart,
        // and their ends differ by at most 3 each way. The two thus share many pixels, while some
        // lie partly off the screen.
        paren.push_back({{x, y, x2, y2, x + (k % 2) * d(rng), y, x2 + d(rng), y2 + d(rng)}});
    }
    for (int modus : {XOR_PUT, COPY_PUT}) {
        for (const paar& p : paren) {
            const int* l = p.l;
            setwritemode(modus);
            // From 1 to 15, not 0: in XOR mode colour 0 would leave the screen unchanged whatever
            // the call does.
            setcolor(int(rng() % 15) + 1);
            const auto voor = beeld();
            line(l[0], l[1], l[2], l[3]);
            line(l[4], l[5], l[6], l[7]);
            const auto verwacht = beeld();
            // Puts back the pixels from before the two calls of line, so that twee_lijnen starts
            // from the same background, colour and mode. In XOR mode a shared pixel must toggle
            // twice: the pair with one line given twice leaves the background as it was, whereas
            // in copy mode the line stays.
            std::memcpy(s.pixels, voor.data(), voor.size());
            twee_lijnen(l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7]);
            ASSERT_EQ(beeld(), verwacht) << modus << ": " << l[0] << "," << l[1] << " " << l[2] << "," << l[3]
                                         << " / " << l[4] << "," << l[5] << " " << l[6] << "," << l[7];
        }
    }
}

TEST_F(Graphics, XorColoursCombine)
{
    setwritemode(XOR_PUT);
    setcolor(12);
    line(10, 10, 100, 10);
    setcolor(14);
    line(50, 10, 150, 10);
    EXPECT_EQ(getpixel(20, 10), 12u);
    EXPECT_EQ(getpixel(70, 10), 2u);  // 12 xor 14
    EXPECT_EQ(getpixel(120, 10), 14u);
    setcolor(12);
    // Takes the first line away again: where both lay, 2 xor 12 = 14 brings back the second line,
    // and where it lay alone, 12 xor 12 = 0.
    line(10, 10, 100, 10);
    EXPECT_EQ(getpixel(70, 10), 14u);
    EXPECT_EQ(getpixel(20, 10), 0u);
}

// Reference: every pixel of the whole line, from the lower end point of the
// major axis, the minor offset i m / n rounded with halves away from it;
// only the on-screen ones kept.
std::set<std::pair<int, int>> referentie(int x1, int y1, int x2, int y2)
{
    // For (10, 0)-(0, 5) the ends are swapped to start at (0, 5), with n = 10, m = 5 and s = -1.
    // At i = 1 the offset is (10 + 10) / 20 = 1, so the half is rounded up and the pixel is (1,
    // 4).
    std::set<std::pair<int, int>> r;
    bool xh = std::abs(x2 - x1) >= std::abs(y2 - y1);
    // Starting from the lower end makes the rounding of halves independent of the order in which
    // the ends are given. With equal distances x counts as the longer axis.
    if ((xh && x2 < x1) || (!xh && y2 < y1)) std::swap(x1, x2), std::swap(y1, y2);
    long n = xh ? x2 - x1 : y2 - y1, m = xh ? y2 - y1 : x2 - x1;
    long s = m < 0 ? -1 : 1;
    // The sign is kept in s, so that the division below works on non-negative numbers, where
    // cutting off the fraction is rounding down.
    m = std::abs(m);
    for (long i = 0; i <= n; ++i) {
        // n is 0 just for a single point, where the division would fail.
        long off = n ? (2 * i * m + n) / (2 * n) : 0;
        long x = xh ? x1 + i : x1 + s * off, y = xh ? y1 + s * off : y1 + i;
        // The limits are those of the EGA screen that the fixture opens, so this reference does
        // not fit a VGA screen.
        if (x >= 0 && x < 640 && y >= 0 && y < 350) r.insert({int(x), int(y)});
    }
    return r;
}

TEST_F(Graphics, LinesOffScreenAreClipped)
{
    setcolor(5);
    line(-10, 5, 20, 5);
    box b = omvang();
    // Of the 31 pixels from -10 to 20 the columns 0 to 20 remain.
    EXPECT_EQ(b.n, 21);
    EXPECT_EQ(b.x0, 0);
    EXPECT_EQ(b.x1, 20);
    cleardevice();
    line(-1000, -1000, -1, -1);
    line(640, 0, 2000, 349);
    line(0, 350, 639, 5000);
    EXPECT_EQ(omvang().n, 0);
    // Extreme coordinates neither crash nor wrap around.
    line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    line(INT_MAX, INT_MIN, INT_MIN, INT_MAX);
    line(INT_MIN, 100, INT_MAX, 100);
    line(100, INT_MIN, 100, INT_MAX);
    line(INT_MIN, INT_MIN, INT_MIN, INT_MIN);
    b = omvang();
    // The full row and the full column share the pixel (100, 100) and give 989 together, so the
    // bound of 990 also requires something of the diagonals.
    EXPECT_GE(b.n, 640 + 350);
    // The visible part of a line is that part of the whole line: compare with
    // a plain reference walk of the whole line.
    std::mt19937 rng(5);
    // With ends this far away, clipping must continue with the exact offset of the whole line. A
    // line drawn anew from a rounded point on the edge would have another slope and miss pixels of
    // the reference.
    std::uniform_int_distribution<int> X(-3000, 3640), Y(-3000, 3350);
    for (int k = 0; k < 200; ++k) {
        int x1 = X(rng), y1 = Y(rng), x2 = X(rng), y2 = Y(rng);
        cleardevice();
        line(x1, y1, x2, y2);
        EXPECT_EQ(gezet(), referentie(x1, y1, x2, y2)) << x1 << "," << y1 << " " << x2 << "," << y2;
    }
}

// --- rectangle and bar -----------------------------------------------------

TEST_F(Graphics, RectangleIsFourLines)
{
    setcolor(3);
    rectangle(287, 10, 626, 254);
    box b = omvang();
    EXPECT_EQ(b.x0, 287);
    EXPECT_EQ(b.y0, 10);
    EXPECT_EQ(b.x1, 626);
    EXPECT_EQ(b.y1, 254);
    // Top and bottom have 340 pixels each, and the sides 243 each without the corners, which
    // already belong to top and bottom: 1166 together.
    EXPECT_EQ(b.n, 2 * (626 - 287 + 1) + 2 * (254 - 10 - 1));
    auto r = beeld();
    cleardevice();
    line(287, 10, 626, 10);
    line(626, 10, 626, 254);
    line(626, 254, 287, 254);
    line(287, 254, 287, 10);
    EXPECT_EQ(r, beeld());
    // Corners in either order.
    cleardevice();
    rectangle(626, 254, 287, 10);
    EXPECT_EQ(r, beeld());
}

// In XOR mode four plain lines would toggle each corner twice and so leave it out. The count of 2
// * 21 + 2 * 19 = 80 requires every pixel of the outline once.
TEST_F(Graphics, RectangleInXorModeTogglesEachPixelOnce)
{
    setwritemode(XOR_PUT);
    setcolor(6);
    rectangle(10, 20, 30, 40);
    EXPECT_EQ(getpixel(10, 20), 6u);
    EXPECT_EQ(getpixel(30, 40), 6u);
    EXPECT_EQ(getpixel(10, 40), 6u);
    EXPECT_EQ(getpixel(30, 20), 6u);
    EXPECT_EQ(omvang().n, 2 * 21 + 2 * 19);
    rectangle(10, 20, 30, 40);
    EXPECT_EQ(omvang().n, 0);
    // Rectangles without an inside: one point, one row of 11 pixels and a column of 2. Here
    // opposite sides fall together and must still be toggled once.
    rectangle(5, 5, 5, 5);
    EXPECT_EQ(omvang().n, 1);
    // Drawing a rectangle again removes it, so the next count starts from an empty screen.
    rectangle(5, 5, 5, 5);
    rectangle(50, 5, 60, 5);
    EXPECT_EQ(omvang().n, 11);
    rectangle(50, 5, 60, 5);
    rectangle(50, 5, 50, 6);
    EXPECT_EQ(omvang().n, 2);
}

TEST_F(Graphics, BarIsInclusiveAndNormalised)
{
    setfillstyle(SOLID_FILL, 3);
    bar(79, 136, 249, 150);
    box b = omvang();
    EXPECT_EQ(b.x0, 79);
    EXPECT_EQ(b.y0, 136);
    EXPECT_EQ(b.x1, 249);
    EXPECT_EQ(b.y1, 150);
    // Both edges belong to the bar: 249 - 79 + 1 = 171 columns and 150 - 136 + 1 = 15 rows.
    EXPECT_EQ(b.n, 171 * 15);
    cleardevice();
    bar(249, 150, 79, 136);
    EXPECT_EQ(omvang().n, 171 * 15);
    cleardevice();
    bar(5, 5, 5, 5);
    EXPECT_EQ(omvang().n, 1);
    EXPECT_EQ(getpixel(5, 5), 3u);
}

TEST_F(Graphics, BarIsClipped)
{
    setfillstyle(SOLID_FILL, 4);
    bar(-100, -100, 2000, 2000);
    EXPECT_EQ(omvang().n, 640 * 350);
    cleardevice();
    // The width of this bar does not fit in an int, so the corners must be clipped before any size
    // is computed from them.
    bar(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(omvang().n, 640 * 350);
    cleardevice();
    bar(-10, -10, -1, -1);
    bar(640, 0, 700, 10);
    EXPECT_EQ(omvang().n, 0);
}

TEST_F(Graphics, BarIgnoresTheWriteMode)
{
    setfillstyle(SOLID_FILL, 9);
    setwritemode(XOR_PUT);
    bar(10, 10, 20, 20);
    bar(10, 10, 20, 20);
    EXPECT_EQ(getpixel(15, 15), 9u);
    setfillstyle(SOLID_FILL, 1);
    bar(12, 12, 14, 14);
    // In XOR mode this would be 9 xor 1 = 8.
    EXPECT_EQ(getpixel(13, 13), 1u);
    EXPECT_EQ(getpixel(15, 15), 9u);
}

TEST_F(Graphics, EmptyFillUsesBackground)
{
    setfillstyle(SOLID_FILL, 9);
    bar(0, 0, 30, 30);
    // An empty fill does paint: it writes colour 0 and ignores the 9 given here.
    setfillstyle(EMPTY_FILL, 9);
    bar(10, 10, 20, 20);
    EXPECT_EQ(getpixel(15, 15), 0u);
    EXPECT_EQ(getpixel(5, 5), 9u);
}

// The example panel (125, 390)-(390, 430) in cyan, drawn the way Gwindow draws it.
TEST_F(Graphics, GwindowWorkedExamplePixels)
{
    setfillstyle(SOLID_FILL, 7);
    bar(0, 0, 639, 349);
    // The order matters: the black shadow comes first and the panel covers most of it, so that a
    // strip remains to the right and below.
    setfillstyle(SOLID_FILL, 0);
    bar(86, 143, 255, 157);
    setfillstyle(SOLID_FILL, 3);
    bar(79, 136, 249, 150);
    setcolor(8);
    line(248, 137, 248, 149);
    line(248, 149, 80, 149);
    setcolor(11);
    line(80, 149, 80, 137);
    line(80, 137, 248, 137);
    EXPECT_EQ(getpixel(79, 136), 3u);
    EXPECT_EQ(getpixel(249, 150), 3u);
    EXPECT_EQ(getpixel(80, 137), 11u);
    EXPECT_EQ(getpixel(248, 137), 11u);
    // Two lines meet in this corner and the later one, in colour 11, wins. In the corner (248,
    // 149) both lines have colour 8.
    EXPECT_EQ(getpixel(80, 149), 11u);
    EXPECT_EQ(getpixel(248, 149), 8u);
    EXPECT_EQ(getpixel(250, 151), 0u);
    EXPECT_EQ(getpixel(255, 157), 0u);
    EXPECT_EQ(getpixel(256, 157), 7u);
    // The shadow starts at column 86, so one column to its left the grey ground still shows.
    EXPECT_EQ(getpixel(85, 151), 7u);
    EXPECT_EQ(getpixel(86, 151), 0u);
}

// --- text -------------------------------------------------------------------

struct just_geval {
    int h, v;
    int x0, y0;  // expected first column and row for (x, y) = (300, 200)
};

// The given point belongs to the text. Centred, the text starts at 300 - 12 = 288; to the right
// its last column is 300, so it starts at 300 - 23 = 277. In the same way the rows start at 200 -
// 4 = 196 and at 200 - 7 = 193.
TEST_F(Graphics, TextPlacementForEveryJustification)
{
    // Three full blocks: w = 24, h = 8 at size 1.
    const just_geval gevallen[] = {
        {LEFT_TEXT, TOP_TEXT, 300, 200},
        {LEFT_TEXT, 1, 300, 196},
        {LEFT_TEXT, BOTTOM_TEXT, 300, 193},
        {CENTER_TEXT, TOP_TEXT, 288, 200},
        {CENTER_TEXT, 1, 288, 196},
        {CENTER_TEXT, BOTTOM_TEXT, 288, 193},
        {RIGHT_TEXT, TOP_TEXT, 277, 200},
        {RIGHT_TEXT, 1, 277, 196},
        {RIGHT_TEXT, BOTTOM_TEXT, 277, 193},
    };
    setcolor(13);
    for (auto& g : gevallen) {
        cleardevice();
        settextjustify(g.h, g.v);
        outtextxy(300, 200, "\xDB\xDB\xDB");
        box b = omvang();
        EXPECT_EQ(b.x0, g.x0) << g.h << " " << g.v;
        EXPECT_EQ(b.y0, g.y0) << g.h << " " << g.v;
        EXPECT_EQ(b.x1, g.x0 + 23) << g.h << " " << g.v;
        EXPECT_EQ(b.y1, g.y0 + 7) << g.h << " " << g.v;
        EXPECT_EQ(b.n, 24 * 8);
        EXPECT_EQ(getpixel(b.x0, b.y0), 13u);
    }
}

TEST_F(Graphics, TextSizeTwoDoubles)
{
    settextstyle(0, 0, 2);
    // The same rules with w = 32 and h = 16: centred 300 - 16 = 284 and 200 - 8 = 192, right and
    // bottom 300 - 31 = 269 and 200 - 15 = 185.
    const just_geval gevallen[] = {
        {LEFT_TEXT, TOP_TEXT, 300, 200},
        {CENTER_TEXT, 1, 284, 192},
        {RIGHT_TEXT, BOTTOM_TEXT, 269, 185},
    };
    for (auto& g : gevallen) {
        cleardevice();
        settextjustify(g.h, g.v);
        outtextxy(300, 200, "\xDB\xDB");  // w = 32, h = 16
        box b = omvang();
        EXPECT_EQ(b.x0, g.x0);
        EXPECT_EQ(b.y0, g.y0);
        EXPECT_EQ(b.x1, g.x0 + 31);
        EXPECT_EQ(b.y1, g.y0 + 15);
        EXPECT_EQ(b.n, 32 * 16);
    }
    // Each font pixel becomes a 2 x 2 block.
    settextjustify(LEFT_TEXT, TOP_TEXT);
    cleardevice();
    settextstyle(0, 0, 1);
    outtextxy(0, 0, "Qa\xF8");
    std::vector<uint8_t> klein = beeld();
    cleardevice();
    settextstyle(0, 0, 2);
    outtextxy(0, 0, "Qa\xF8");
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 48; ++x) ASSERT_EQ(getpixel(x, y), klein[(y / 2) * 640 + x / 2]) << x << "," << y;
    // Four pixels for each one of the small text, counted over the whole screen, so nothing may
    // fall outside the 48 x 16 compared above. Colour 15 is the default after initgraph.
    EXPECT_EQ(omvang().n, 4 * std::count(klein.begin(), klein.end(), 15));
}

TEST_F(Graphics, DialLabelsOfTheWorkedExample)
{
    // The dial's four scale labels on 640 x 350.
    setcolor(15);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    outtextxy(456, 47, "360/0");
    EXPECT_EQ(omvang().y0, 47);
    cleardevice();
    settextjustify(RIGHT_TEXT, 1);
    outtextxy(575, 132, "90");
    // A digit need not reach the last column of its cell, so this is just a bound. The full blocks
    // below fill the cell and show the edge exactly.
    EXPECT_LE(omvang().x1, 575);
    cleardevice();
    outtextxy(575, 132, "\xDB\xDB");
    EXPECT_EQ(omvang().x1, 575);
    cleardevice();
    settextjustify(CENTER_TEXT, BOTTOM_TEXT);
    outtextxy(456, 218, "\xDB\xDB\xDB");
    EXPECT_EQ(omvang().y1, 218);
    cleardevice();
    settextjustify(LEFT_TEXT, 1);
    outtextxy(338, 132, "\xDB\xDB\xDB");
    EXPECT_EQ(omvang().x0, 338);
}

TEST_F(Graphics, TextSetsOnlyGlyphPixels)
{
    setfillstyle(SOLID_FILL, 5);
    bar(0, 0, 639, 349);
    setcolor(14);
    settextjustify(CENTER_TEXT, 1);
    outtextxy(320, 175, "Hallo \xF8");
    const graph_screen& s = graph_scherm();
    int geel = 0, anders = 0;
    for (int i = 0; i < s.breedte * s.hoogte; ++i) {
        if (s.pixels[i] == 14)
            ++geel;
        else if (s.pixels[i] != 5)
            ++anders;
    }
    EXPECT_GT(geel, 20);
    // Seven characters of 64 pixels; fewer than half of them, 224, may be lit. Together with the
    // zero count below this shows that text leaves the rest of its cells alone.
    EXPECT_LT(geel, 7 * 64 / 2);
    EXPECT_EQ(anders, 0);
    // Whatever the write mode: text over text adds to it, never toggles.
    setwritemode(XOR_PUT);
    auto voor = beeld();
    outtextxy(320, 175, "Hallo \xF8");
    EXPECT_EQ(voor, beeld());
    // A full block in black blanks the cell.
    setcolor(14);
    outtextxy(100, 100, "\x10");
    setcolor(0);
    outtextxy(100, 100, "\xDB");
    box b = omvang(5);
    // The blanked cell now has colour 0, which differs from the ground colour 5, so its 64 pixels
    // count along with those of the earlier text. This happens with XOR_PUT still set: the block
    // overwrites.
    EXPECT_EQ(b.n, 64 + geel);
}

// Text on a field is a full block of each character in the field's colour
// and then the text, on a busy background: every justification, sizes 1 to
// 3, boxes cut by each edge of the screen, blanks and a NUL-free run of
// codes.  Drawn again, it changes no pixel and leaves the version alone.
TEST_F(Graphics, TextOnAFieldIsABlockThenTheText)
{
    std::mt19937 rng(5);
    const graph_screen& s = graph_scherm();
    std::vector<uint8_t> achtergrond(size_t(s.breedte) * s.hoogte);
    for (uint8_t& p : achtergrond) p = uint8_t(rng() & 15);
    const char* teksten[] = {"\x10", "\x11", "\xFE", "A b", "  Qa\xF8 ", "\xDB\xB0\x01"};
    // The places lie in the open or near an edge; together with the justifications and sizes they
    // let the box stick out on the left, top, right and bottom.
    const int plekken[][2] = {{100, 30}, {0, 0}, {636, 100}, {320, 347}, {-5, 2}, {320, 175}};
    for (int grootte = 1; grootte <= 3; ++grootte)
        for (int h = LEFT_TEXT; h <= RIGHT_TEXT; ++h)
            for (int v = BOTTOM_TEXT; v <= TOP_TEXT; ++v)
                for (const char* t : teksten)
                    for (auto& p : plekken) {
                        std::memcpy(s.pixels, achtergrond.data(), achtergrond.size());
                        settextstyle(0, 0, grootte);
                        settextjustify(h, v);
                        const int kleur = int(rng() % 16), veld = int(rng() % 16);
                        const auto voor = beeld();
                        // One block for each character gives the same width as the text, so the
                        // justification puts both in the same place.
                        const std::string blokken(std::strlen(t), '\xDB');
                        setcolor(veld);
                        outtextxy(p[0], p[1], blokken.c_str());
                        setcolor(kleur);
                        outtextxy(p[0], p[1], t);
                        const auto verwacht = beeld();
                        // Back to the background from before the two calls. The text colour is
                        // still the one from setcolor; tekst_op_veld gets just the field's colour
                        // as an argument.
                        std::memcpy(s.pixels, voor.data(), voor.size());
                        tekst_op_veld(p[0], p[1], t, veld);
                        ASSERT_EQ(beeld(), verwacht) << grootte << " " << h << v << " '" << t << "' at " << p[0]
                                                     << ", " << p[1];
                        const uint32_t versie = s.versie;
                        // Painting the field first and the text over it would change pixels and
                        // change them back, which raises the version. The call must therefore
                        // compare each pixel with its final colour before writing.
                        tekst_op_veld(p[0], p[1], t, veld);
                        ASSERT_EQ(s.versie, versie);
                    }
    settextstyle(0, 0, 1);
}

TEST_F(Graphics, TextMatchesTheFont)
{
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(10);
    // Unsigned, because codes from 128 up serve as an index into font8x8, and a plain char can be
    // negative.
    const unsigned char codes[] = {'A', 0xF8, 16, 17, 254, 219, 0x9B, 0x9D, 0xAF, 0x80, 200};
    for (unsigned char c : codes) {
        cleardevice();
        char t[2] = {char(c), 0};
        outtextxy(8, 16, t);
        int n = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // Bit 7 of a row is its left pixel.
                const bool gezet = (font8x8[c][y] >> (7 - x)) & 1;
                EXPECT_EQ(getpixel(8 + x, 16 + y), gezet ? 10 : 0) << int(c) << " at " << x << ", " << y;
                n += gezet;
            }
        EXPECT_EQ(omvang().n, n) << int(c);  // nothing outside the cell
        // Keeps a sign without any pixels from passing the comparison unnoticed.
        EXPECT_GT(n, 0) << int(c);
    }
    // The full block covers its cell: drawn in black it blanks any sign.
    for (int y = 0; y < 8; ++y) EXPECT_EQ(font8x8[219][y], 0xFF) << y;
    // At size 2 every bit is a square of 2 by 2.
    cleardevice();
    settextstyle(0, 0, 2);
    outtextxy(8, 16, "A");
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(getpixel(8 + x, 16 + y), (font8x8['A'][y / 2] >> (7 - x / 2)) & 1 ? 10 : 0) << x << ", " << y;
    settextstyle(0, 0, 1);
}

TEST_F(Graphics, TextClippedAtTheEdges)
{
    settextjustify(CENTER_TEXT, 1);
    // The text is 32 x 8 and centred on the corner, so it runs from -16 to 15 and from -4 to 3. A
    // quarter of 16 x 4 pixels remains.
    outtextxy(0, 0, "\xDB\xDB\xDB\xDB");
    box b = omvang();
    EXPECT_EQ(b.x0, 0);
    EXPECT_EQ(b.y0, 0);
    EXPECT_EQ(b.x1, 15);
    EXPECT_EQ(b.y1, 3);
    // Subtracting half the text's size from INT_MIN, or adding its width to INT_MAX, does not fit
    // in an int.
    outtextxy(INT_MIN, INT_MIN, "abc");
    outtextxy(INT_MAX, INT_MAX, "abc");
    outtextxy(-100000, 100, "abc");
    outtextxy(639, 349, "");
    outtextxy(639, 349, nullptr);
    EXPECT_EQ(omvang().n, b.n);
    std::string lang(10000, '\xDB');
    settextjustify(LEFT_TEXT, TOP_TEXT);
    outtextxy(-40000, 300, lang.c_str());
    // The text is 80000 pixels wide and starts at -40000, so it covers the full width of the
    // screen in 8 rows.
    EXPECT_EQ(omvang().n, b.n + 640 * 8);
}

// --- ellipse ----------------------------------------------------------------

TEST_F(Graphics, FullEllipseHitsItsExtremesAndIsSymmetric)
{
    // Each ellipse lies wholly on the screen, since a clipped one would have no mirror images. The
    // last entries have a radius of 1 or 0 and shrink to little more than a line.
    const int r[][4] = {{456, 132, 135, 97}, {399, 174, 181, 131}, {320, 175, 10, 10}, {100, 100, 50, 3}, {100, 100, 3, 50}, {200, 200, 1, 1}, {300, 100, 100, 1}, {300, 100, 0, 20}, {300, 100, 20, 0}};
    setcolor(3);
    for (auto& e : r) {
        cleardevice();
        int x = e[0], y = e[1], a = e[2], b = e[3];
        ellipse(x, y, 0, 360, a, b);
        EXPECT_EQ(getpixel(x + a, y), 3u) << a << " " << b;
        EXPECT_EQ(getpixel(x - a, y), 3u) << a << " " << b;
        EXPECT_EQ(getpixel(x, y + b), 3u) << a << " " << b;
        EXPECT_EQ(getpixel(x, y - b), 3u) << a << " " << b;
        box bb = omvang();
        EXPECT_EQ(bb.x0, x - a);
        EXPECT_EQ(bb.x1, x + a);
        EXPECT_EQ(bb.y0, y - b);
        EXPECT_EQ(bb.y1, y + b);
        auto p = gezet();
        for (auto [px, py] : p) {
            ASSERT_TRUE(p.count({2 * x - px, py})) << px << "," << py;
            ASSERT_TRUE(p.count({px, 2 * y - py})) << px << "," << py;
            // Connected ring: every pixel has two 8-neighbours.
            int nb = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if ((dx || dy) && p.count({px + dx, py + dy})) ++nb;
            // With a radius of 0 the ring is a line, whose end pixels have one neighbour, so the
            // smallest radii are left out.
            if (a > 1 && b > 1) {
                ASSERT_GE(nb, 2) << px << "," << py;
            }
            // Close to the true ellipse.
            if (a > 2 && b > 2) {
                // Dividing by the radii turns the ellipse into a circle of radius 1. The tolerance
                // is 1.5 pixels on the smaller radius: for 135 by 97 that is about 0.015.
                double u = double(px - x) / a, v = double(py - y) / b;
                double f = std::sqrt(u * u + v * v);
                ASSERT_NEAR(f, 1.0, 1.5 / std::min(a, b)) << px << "," << py;
            }
        }
    }
}

TEST_F(Graphics, EllipseOutlineIsThin)
{
    setcolor(3);
    ellipse(456, 132, 0, 360, 135, 97);
    // A 1-pixel outline: no 2 x 2 block of set pixels.
    auto p = gezet();
    for (auto [x, y] : p)
        ASSERT_FALSE(p.count({x + 1, y}) && p.count({x, y + 1}) && p.count({x + 1, y + 1})) << x << "," << y;
}

TEST_F(Graphics, EllipseIgnoresTheWriteMode)
{
    setwritemode(XOR_PUT);
    setcolor(3);
    ellipse(320, 175, 0, 360, 100, 60);
    auto een = beeld();
    ellipse(320, 175, 0, 360, 100, 60);
    EXPECT_EQ(een, beeld());
    // Two empty screens would be equal too, so this requires that something was drawn.
    EXPECT_GT(omvang().n, 300);
}

TEST_F(Graphics, ArcsCoverOnlyTheirAngles)
{
    const int x = 320, y = 175, a = 120, b = 80;
    struct boog {
        int st, eind;
    };
    // Angles may be negative, and an end below the start runs on through 0: 300 to 30 means 300 to
    // 390.
    const boog bogen[] = {{-90, 60}, {-100, 70}, {-90, 90}, {0, 90}, {90, 180}, {45, 135}, {300, 30}};
    setcolor(6);
    for (auto bo : bogen) {
        cleardevice();
        ellipse(x, y, bo.st, bo.eind, a, b);
        auto p = gezet();
        ASSERT_FALSE(p.empty());
        double s = bo.st, e = bo.eind;
        if (e < s) e += 360;
        for (auto [px, py] : p) {
            // The angle is that of the circle before it is stretched to the ellipse, hence the
            // division by the radii. At 45 degrees the point is about (405, 118), seen from the
            // centre at some 34 degrees. Rows count downwards, so y - py makes angles run
            // anticlockwise.
            double t = std::atan2(double(y - py) / b, double(px - x) / a) * 180.0 / pi;
            while (t < s - 1e-6) t += 360;
            while (t > s + 360) t -= 360;
            // The loops above bring t to the start angle or beyond, so comparing with the end is
            // enough.
            ASSERT_LE(t, e + 1e-6) << bo.st << ".." << bo.eind << " at " << px << "," << py;
        }
        // The end points are (nearly) on the arc.
        auto dichtbij = [&](double hoek) {
            // The end point is rounded to a whole pixel, and that pixel may fall just outside the
            // angles, so one within 1.5 pixels in both directions will do.
            double px = x + a * std::cos(hoek * pi / 180), py = y - b * std::sin(hoek * pi / 180);
            for (auto [qx, qy] : p)
                if (std::abs(qx - px) <= 1.5 && std::abs(qy - py) <= 1.5) return true;
            return false;
        };
        EXPECT_TRUE(dichtbij(s)) << bo.st;
        EXPECT_TRUE(dichtbij(e)) << bo.eind;
        // And it is one piece: count the pixels with one neighbour (ends).
        int enden = 0;
        for (auto [px, py] : p) {
            int nb = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if ((dx || dy) && p.count({px + dx, py + dy})) ++nb;
            ASSERT_GE(nb, 1);
            if (nb == 1) ++enden;
        }
        // Two loose pieces would normally show four ends. Fewer than two is possible, since an end
        // pixel on a step can touch two others.
        EXPECT_LE(enden, 2) << bo.st << ".." << bo.eind;
    }
    // Quarter arcs 0..90 and 90..180 etc. together make the full ring.
    cleardevice();
    // Neighbouring quarters meet on the axes. The joints may show neither a gap nor an extra pixel
    // against the full ring.
    for (int q = 0; q < 4; ++q) ellipse(x, y, q * 90, q * 90 + 90, a, b);
    auto vier = beeld();
    cleardevice();
    ellipse(x, y, 0, 360, a, b);
    EXPECT_EQ(vier, beeld());
    // -90 .. 60 is the right side and the upper right.
    cleardevice();
    ellipse(x, y, -90, 60, a, b);
    EXPECT_EQ(getpixel(x + a, y), 6u);
    // -90 degrees is the lowest point, at y + b, and belongs to the arc. The top, at 90, lies past
    // the end of 60.
    EXPECT_EQ(getpixel(x, y + b), 6u);
    EXPECT_EQ(getpixel(x - a, y), 0u);
    EXPECT_EQ(getpixel(x, y - b), 0u);
}

TEST_F(Graphics, EllipseOffScreenIsClipped)
{
    setcolor(1);
    ellipse(0, 0, 0, 360, 50, 30);
    box b = omvang();
    EXPECT_EQ(b.x0, 0);
    EXPECT_EQ(b.y0, 0);
    EXPECT_EQ(b.x1, 50);
    EXPECT_EQ(b.y1, 30);
    ellipse(-10000, -10000, 0, 360, 100, 100);
    // The centre plus or minus the radius does not fit in an int here, so the extent must be
    // computed in a wider type or checked first.
    ellipse(INT_MAX, INT_MIN, 0, 360, 100, 100);
    ellipse(320, 175, 0, 360, -20, -10);  // negative radii: their size
    EXPECT_EQ(getpixel(340, 175), 1u);
}

}  // namespace
