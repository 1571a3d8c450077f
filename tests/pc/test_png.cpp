// SPDX-License-Identifier: GPL-2.0-or-later
// Screenshots: indexed PNG out and back in.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "pc/graphics.h"
#include "pc/haken.h"
#include "pc/png.h"

namespace {

// Every test works in its own directory, named after the process id and the test, so runs side by
// side do not touch each other's images or spoil the file counts.
class Png : public ::testing::Test {
protected:
    std::filesystem::path dir;
    const pc_haken* oude_haken = nullptr;
    void SetUp() override
    {
        // Read before the hooks are replaced, so that TearDown can bind the same pointer again.
        oude_haken = pc_verbonden();
        pc_verbind(nullptr);
        dir = std::filesystem::temp_directory_path() /
              ("quintara_png_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory left behind under the same name would upset the tests that count files.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        closegraph();
        // Back to the 350-line choice, so a test that picked VGA leaves no trace for the next one.
        graph_kies_vga(false);
        pc_verbind(oude_haken);
        std::filesystem::remove_all(dir);
    }
    void scherm(bool vga)
    {
        // The choice comes before initgraph; the tests below then find 350 lines without VGA and
        // 480 with it.
        graph_kies_vga(vga);
        int drv = DETECT, mode = 0;
        initgraph(&drv, &mode, "");
        ASSERT_EQ(graphresult(), grOk);
        // Something of every colour, and text and lines.
        for (int c = 0; c < 16; ++c) {
            setfillstyle(SOLID_FILL, c);
            // Sixteen bars of 40 pixels cover the full width of 640: colour 15 takes columns 600
            // to 639.
            bar(c * 40, 0, c * 40 + 39, 50);
        }
        setcolor(14);
        settextjustify(CENTER_TEXT, 1);
        outtextxy(320, 175, "Quintara \xF8 \x10\x11\xFE");
        // With XOR the crossing lines mix indices instead of overwriting them: colour 12 over the
        // text in 14 leaves 12 ^ 14 = 2.
        setwritemode(XOR_PUT);
        setcolor(12);
        for (int k = 0; k < 50; ++k) line(k * 13 % 640, 60, 639 - k * 7 % 640, getmaxy());
        ellipse(320, 175, 0, 360, 135, 97);
    }
};

TEST_F(Png, RoundTripKeepsEveryIndex)
{
    scherm(false);
    const std::string p = (dir / "s.png").string();
    ASSERT_TRUE(schrijf_png(p.c_str(), graph_scherm()));
    std::vector<uint8_t> pix;
    int w = 0, h = 0;
    png_details d;
    ASSERT_TRUE(lees_png(p.c_str(), pix, w, h, &d));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 350);
    const graph_screen& s = graph_scherm();
    // Fatal on purpose: std::equal below reads s.pixels for as many elements as pix has, so the
    // size must be right first.
    ASSERT_EQ(pix.size(), size_t(640 * 350));
    EXPECT_TRUE(std::equal(pix.begin(), pix.end(), s.pixels));
    EXPECT_EQ(d.palet_grootte, 16);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(d.palet[i], ega_palet[i]) << i;
    EXPECT_TRUE(d.heeft_phys);
    // 640x350 on a 4:3 screen gives 640/4 = 160 pixels per unit across and 350/3 down, a ratio of
    // 48 to 35. Unit 0 means that only this ratio counts, not a physical size.
    EXPECT_EQ(d.phys_x, 48u);
    EXPECT_EQ(d.phys_y, 35u);
    EXPECT_EQ(d.phys_eenheid, 0);
    // Only the image is left in the directory.
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) (void)e, ++n;
    EXPECT_EQ(n, 1);
}

TEST_F(Png, VgaIsSquarePixels)
{
    scherm(true);
    const std::string p = (dir / "v.png").string();
    ASSERT_TRUE(schrijf_png(p.c_str(), graph_scherm()));
    std::vector<uint8_t> pix;
    int w = 0, h = 0;
    png_details d;
    ASSERT_TRUE(lees_png(p.c_str(), pix, w, h, &d));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_TRUE(std::equal(pix.begin(), pix.end(), graph_scherm().pixels));
    EXPECT_TRUE(d.heeft_phys);
    // 640/4 and 480/3 are both 160, so the densities must match; their actual value is left open.
    EXPECT_EQ(d.phys_x, d.phys_y);
}

TEST_F(Png, FileIsAnIndexedEightBitPng)
{
    scherm(false);
    const std::string p = (dir / "s.png").string();
    ASSERT_TRUE(schrijf_png(p.c_str(), graph_scherm()));
    std::ifstream f(p, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // 33 bytes are the signature (8) plus the whole IHDR chunk (4 length, 4 type, 13 data, 4 CRC),
    // which covers the fixed offsets used below.
    ASSERT_GT(b.size(), 33u);
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(sig, sig + 8, b.begin()));
    EXPECT_EQ(std::string(b.begin() + 12, b.begin() + 16), "IHDR");
    EXPECT_EQ(b[24], 8);  // bit depth
    EXPECT_EQ(b[25], 3);  // colour type palette
    // The chunks in order: IHDR, PLTE (48 bytes), pHYs, IDAT..., IEND.
    std::vector<std::string> namen;
    size_t pos = 8;
    uint32_t plte_len = 0;
    // A chunk header needs 8 bytes, length and type; with fewer left the walk ends.
    while (pos + 8 <= b.size()) {
        // PNG lengths are big-endian and count the data only.
        uint32_t len = uint32_t(b[pos]) << 24 | uint32_t(b[pos + 1]) << 16 | uint32_t(b[pos + 2]) << 8 | b[pos + 3];
        std::string naam(b.begin() + long(pos) + 4, b.begin() + long(pos) + 8);
        if (naam == "PLTE") plte_len = len;
        // Neighbours with the same name are stored once, so image data split over several IDAT
        // chunks still gives one entry.
        if (namen.empty() || namen.back() != naam) namen.push_back(naam);
        // The 12 bytes are length, type and CRC. IHDR at 8 with 13 data bytes leads to 8 + 12 + 13
        // = 33.
        pos += 12 + len;
    }
    // Sixteen colours of three bytes each.
    EXPECT_EQ(plte_len, 48u);
    ASSERT_GE(namen.size(), 5u);
    EXPECT_EQ(namen[0], "IHDR");
    EXPECT_EQ(namen[1], "PLTE");
    EXPECT_EQ(namen[2], "pHYs");
    EXPECT_EQ(namen.back(), "IEND");
}

TEST_F(Png, UnwritablePathFailsCleanly)
{
    scherm(false);
    EXPECT_FALSE(schrijf_png((dir / "geen_map" / "s.png").string().c_str(), graph_scherm()));
    EXPECT_FALSE(schrijf_png("", graph_scherm()));
    EXPECT_FALSE(schrijf_png(nullptr, graph_scherm()));
    EXPECT_FALSE(schrijf_png(dir.string().c_str(), graph_scherm()));  // a directory
    graph_screen leeg;
    // This path could be written, as the directory exists, so the refusal has to come from the
    // screen that was never set up.
    EXPECT_FALSE(schrijf_png((dir / "leeg.png").string().c_str(), leeg));
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) (void)e, ++n;
    // A refused write may not leave an empty or partial file behind either.
    EXPECT_EQ(n, 0);
}

TEST_F(Png, ReadingRefusesWhatIsNotAPalettePng)
{
    std::vector<uint8_t> pix;
    int w = 0, h = 0;
    EXPECT_FALSE(lees_png((dir / "bestaat_niet.png").string().c_str(), pix, w, h));
    const std::string r = (dir / "rommel.png").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read.
    std::ofstream(r) << "geen PNG, maar tekst\n";
    EXPECT_FALSE(lees_png(r.c_str(), pix, w, h));
    // A real PNG cut short.
    scherm(false);
    const std::string p = (dir / "s.png").string();
    ASSERT_TRUE(schrijf_png(p.c_str(), graph_scherm()));
    std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
    EXPECT_FALSE(lees_png(p.c_str(), pix, w, h));
    // A read that fails may not hand back part of an image.
    EXPECT_TRUE(pix.empty());
}

TEST_F(Png, OverwritesAnOldFile)
{
    scherm(false);
    const std::string p = (dir / "s.png").string();
    std::ofstream(p) << "oud";
    ASSERT_TRUE(schrijf_png(p.c_str(), graph_scherm()));
    std::vector<uint8_t> pix;
    int w = 0, h = 0;
    EXPECT_TRUE(lees_png(p.c_str(), pix, w, h));
}

}  // namespace
