// SPDX-License-Identifier: GPL-2.0-or-later
// The elevation instrument and read-outs on the main and the mode screen:
// only on black the screens leave free, the pointer where the geometry puts
// it, and exclusive-or moves that leave no trace.
#include <gtest/gtest.h>

#include <vector>

#include "core/elevatie.h"
#include "core/state.h"
#include "instruments/elevatiemeter.h"
#include "instruments/vizier.h"
#include "pc/graphics.h"
#include "screens/schermen.h"
#include "tests/instruments/beeld.h"
#include "tests/support/harness.h"

namespace {

struct Elevatiemeter : ::testing::Test {
    void SetUp() override
    {
        harness_start();
        vul_standaard(&p);
        p.lpt = 4;
        p.lpt_adres = 0;
    }
    void TearDown() override
    {
        elevatie_kies(0);
        harness_stop();
    }
    // The screen as the program leaves it, the dial at 512.
    void scherm_met(bool mode)
    {
        if (mode) {
            init_zoomscreen(&sch);
        } else {
            init_graphscreen(&sch);
            teken_menu(&p);
        }
        tekenfirst(sch.vizier, resolutie_van(12), 512);
        elevatie_first(sch.vizier, resolutie_van(12), mode);
    }
    struct parm p {};
    struct scherm sch {};
};

TEST_F(Elevatiemeter, DrawsOnlyOnTheBlackTheScreensLeaveFree)
{
    for (bool mode : {false, true}) {
        for (uint16_t max : {uint16_t{90}, uint16_t{180}}) {
            SCOPED_TRACE(std::string(mode ? "mode " : "main ") + std::to_string(max));
            elevatie_kies(0);
            scherm_met(mode);
            const std::vector<uint8_t> zonder = beeld();
            elevatie = elevatie_as{max, 700, 800};
            scherm_met(mode);
            const std::vector<uint8_t> met = beeld();
            size_t anders = 0;
            for (size_t i = 0; i < met.size(); ++i) {
                if (met[i] == zonder[i]) continue;
                ++anders;
                ASSERT_EQ(zonder[i], 0) << "pixel " << i % 640 << "," << i / 640;
            }
            EXPECT_GT(anders, 500u);
        }
    }
}

// Main screen, frame (452, 590)-(571, 725): the quarter dial's centre at
// (288.83 + 0.06 * 76.04, 253.03 - 0.08 * 47.12) = (293.39, 249.26), the
// ring at 78 hundredths of 47.12 down: 36.75, the zenith's tick to 92: 43.35.
TEST_F(Elevatiemeter, PointerStraightUpAtNinetyDegreesOnTheMainScreen)
{
    elevatie = elevatie_as{90, 1024, 0};
    scherm_met(false);
    // The pointer from row 249 to trunc(249.26 - 36.75) = 212; the ring's
    // radius truncated to 36 puts its top at 213; the tick runs from 212 to
    // trunc(249.26 - 43.35) = 205.  Pointer over cyan shows 12 ^ 3 = 15.
    for (int y = 214; y <= 249; ++y)
        ASSERT_EQ(px(293, y), 12) << y;
    EXPECT_EQ(px(293, 213), 15);
    EXPECT_EQ(px(293, 212), 15);
    for (int y = 205; y <= 211; ++y)
        EXPECT_EQ(px(293, y), 3) << y;
    EXPECT_EQ(px(293, 204), 0);
    EXPECT_EQ(px(294, 230), 0);
}

TEST_F(Elevatiemeter, MovesAndMarkersLeaveNoTrace)
{
    elevatie = elevatie_as{180, 0, 0};
    scherm_met(true);
    const std::vector<uint8_t> vooraf = beeld();
    const struct kader k = elevatiemeter_kader(sch.vizier);
    const float res = resolutie_van(12);
    teken_elevatiemeter(k, 180, res, 1500, 0);
    EXPECT_NE(beeld(), vooraf);
    tekenset_elevatiemeter(k, 180, res, 1400);
    teken_elevatiemeter(k, 180, res, 0, 1500);
    tekenset_elevatiemeter(k, 180, res, 1400);
    EXPECT_EQ(beeld(), vooraf);
    // The digits there and back: as they were.
    teken_elevatie_uitlezing(sch.vizier, true, res, 1500, 0);
    teken_set_elevatie_uitlezing(sch.vizier, res, 17, 0);
    EXPECT_NE(beeld(), vooraf);
    teken_elevatie_uitlezing(sch.vizier, true, res, 0, 1500);
    teken_set_elevatie_uitlezing(sch.vizier, res, 0, 17);
    EXPECT_EQ(beeld(), vooraf);
}

}  // namespace
