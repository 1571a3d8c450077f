// SPDX-License-Identifier: GPL-2.0-or-later
// The pixel rule and the bevelled panel.
#include <gtest/gtest.h>

#include "instruments/paneel.h"
#include "core/parm.h"
#include "pc/graphics.h"
#include "tests/instruments/beeld.h"
#include "tests/support/harness.h"

namespace {

struct Frame : ::testing::Test {
    void SetUp() override { harness_start(); }
    void TearDown() override { harness_stop(); }
};

TEST_F(Frame, PixelRuleTruncatesTheSinglePrecisionScale)
{
    ASSERT_EQ(getmaxx(), 639);
    ASSERT_EQ(getmaxy(), 349);
    // 0.639f is a hair below 0.639: x = 1000 lands on 638, not 639.
    EXPECT_EQ(pixx(1000), 638);
    EXPECT_EQ(pixy(1000), 349);
    EXPECT_EQ(pixx(125), 79);
    EXPECT_EQ(pixx(390), 249);
    EXPECT_EQ(pixy(390), 136);
    EXPECT_EQ(pixy(430), 150);
    EXPECT_EQ(pixx(0), 0);
    EXPECT_EQ(pixy(0), 0);

    // A fill over the whole normalised screen leaves the last column alone.
    setfillstyle(SOLID_FILL, 7);
    bar(pixx(0), pixy(0), pixx(1000), pixy(1000));
    EXPECT_EQ(px(638, 349), 7);
    EXPECT_EQ(px(639, 0), 0);
    EXPECT_EQ(px(639, 349), 0);
}

// Every pixel of the screen after the panel of the worked example, against a
// picture painted by hand from its coordinates.
TEST_F(Frame, PanelOfTheWorkedExampleIsExact)
{
    setfillstyle(SOLID_FILL, 7);
    bar(0, 0, 639, 349);
    Gwindow(125, 390, 390, 430, 3, 0, 11, 8);

    std::vector<uint8_t> verwacht(640 * 350, 7);
    auto vul = [&](int x0, int y0, int x1, int y1, uint8_t c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) verwacht[y * 640 + x] = c;
    };
    vul(86, 143, 255, 157, 0);   // shadow
    vul(79, 136, 249, 150, 3);   // face
    vul(248, 137, 248, 149, 8);  // dark edge, right
    vul(80, 149, 248, 149, 8);   // dark edge, bottom
    vul(80, 137, 80, 149, 11);   // light edge, left
    vul(80, 137, 248, 137, 11);  // light edge, top

    const std::vector<uint8_t> echt = beeld();
    ASSERT_EQ(echt.size(), verwacht.size());
    int fout = 0;
    for (size_t i = 0; i < echt.size(); ++i)
        if (echt[i] != verwacht[i] && fout++ < 10)
            ADD_FAILURE() << "pixel (" << i % 640 << ", " << i / 640 << ") is " << int(echt[i])
                          << ", expected " << int(verwacht[i]);
    EXPECT_EQ(fout, 0);

    // Only the bottom-right corner of the edge frame is dark.
    EXPECT_EQ(px(248, 149), 8);
    EXPECT_EQ(px(248, 137), 11);
    EXPECT_EQ(px(80, 149), 11);
    // The panel leaves the light edge colour and the face fill in force.
    EXPECT_EQ(getcolor(), 11);
}

}  // namespace
