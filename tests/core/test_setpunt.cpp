// SPDX-License-Identifier: GPL-2.0-or-later
// The set-point mailbox: which requests wait side by side, which replace
// each other, and the set points they turn into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/setpunt.h"

namespace {

constexpr float res12 = 360.0f / 4096.0f;  // 12 bits over a turn

rot_aanvraag vraag(int8_t soort, int8_t as, double az = 0.0, double el = 0.0, int16_t procent = 0)
{
    return rot_aanvraag{soort, az, procent, bron_net, as, el};
}

// Starts each test from the program without the elevation, in `modus`.
struct Brievenbus : ::testing::Test {
    void SetUp() override { begin(false, 0, modus_continu); }
    void TearDown() override
    {
        setpunt_genomen = nullptr;
        setpunt_elevatie(false, 0);
        setpunt_modus(modus_menu);
    }
    static void begin(bool el, int16_t max, int8_t modus)
    {
        setpunt_elevatie(el, max);
        setpunt_modus(modus);
    }
};

TEST(Setpositie, AzimuthIsTakenModuloAFullTurn)
{
    struct geval {
        double az;
        uint16_t tel;
    };
    // Counts worked by hand: az * 4096 / 360, rounded, modulo 4096.
    for (const geval g : {geval{0, 0}, geval{90, 1024}, geval{180.25, 2051}, geval{359.99, 0}, geval{360, 0},
                          geval{-45, 3584}, geval{-180, 2048}, geval{-0.04, 0}, geval{-0.1, 4095},
                          geval{450, 1024}, geval{405.5, 518}}) {
        const rot_aanvraag a = vraag(aanvraag_positie, as_beide, g.az, 30.0);
        EXPECT_EQ(setpositie_van(&a, 777, 4096, res12), g.tel) << g.az;
    }
    const rot_aanvraag stop = vraag(aanvraag_stop, as_beide), park = vraag(aanvraag_park, as_beide);
    EXPECT_EQ(setpositie_van(&stop, 777, 4096, res12), 777);
    EXPECT_EQ(setpositie_van(&park, 777, 4096, res12), 0);
    // 16 bits: a turn of 65536 counts; -90 degrees is three quarters of it.
    const rot_aanvraag west = vraag(aanvraag_positie, as_az, -90.0);
    EXPECT_EQ(setpositie_van(&west, 0, 0, 360.0f / 65536.0f), 49152);
}

TEST(Setpositie, ElevationHeldToItsStopsAndLeftAloneByAzimuthRequests)
{
    struct geval {
        rot_aanvraag a;
        int16_t max;
        uint16_t tel;
    };
    // Elevation 600 counts, its set position 700.
    for (const geval& g : {
             geval{vraag(aanvraag_positie, as_beide, 10, 45), 90, 512},
             geval{vraag(aanvraag_positie, as_el, 0, 90), 90, 1024},
             geval{vraag(aanvraag_positie, as_el, 0, 135), 180, 1536},
             geval{vraag(aanvraag_positie, as_el, 0, 180), 180, 2048},
             geval{vraag(aanvraag_positie, as_el, 0, 95), 90, 1024},  // past the stop: held to it
             geval{vraag(aanvraag_positie, as_el, 0, 0.04), 90, 0},
             geval{vraag(aanvraag_positie, as_az, 10, 45), 90, 700},  // azimuth only
             geval{vraag(aanvraag_stop, as_beide), 90, 600},
             geval{vraag(aanvraag_stop, as_el), 90, 600},
             geval{vraag(aanvraag_stop, as_az), 90, 700},
             geval{vraag(aanvraag_park, as_beide), 90, 0},
         }) {
        EXPECT_EQ(el_setpositie_van(&g.a, 600, 700, g.max, res12), g.tel)
            << int(g.a.soort) << " as " << int(g.a.as) << " el " << g.a.el;
    }
}

TEST_F(Brievenbus, WithoutTheAxisItsRequestsGoNowhereAndStopsStayAsToday)
{
    EXPECT_FALSE(setpunt_toestand().elevatie);
    EXPECT_EQ(setpunt_toestand().el_max, 0);
    rot_aanvraag a = vraag(aanvraag_beweeg, as_el, 0, 0, 50);
    setpunt_vraag(&a);
    EXPECT_FALSE(setpunt_neem_snelheid(&a));
    EXPECT_FALSE(setpunt_neem_el_snelheid(&a));
    // A stop of every axis waits as one azimuth stop.
    a = vraag(aanvraag_stilstand, as_beide);
    setpunt_vraag(&a);
    EXPECT_FALSE(setpunt_neem_el_snelheid(&a));
    ASSERT_TRUE(setpunt_neem_snelheid(&a));
    EXPECT_EQ(a.soort, aanvraag_stilstand);
    // An azimuth stop is a stop of every axis, as it always was.
    begin(false, 0, modus_regel);
    a = vraag(aanvraag_stop, as_az);
    setpunt_vraag(&a);
    ASSERT_TRUE(setpunt_neem_positie(&a));
    EXPECT_EQ(a.as, as_beide);
    a = vraag(aanvraag_positie, as_el, 0, 45);
    setpunt_vraag(&a);
    EXPECT_FALSE(setpunt_neem_positie(&a));
}

TEST_F(Brievenbus, AzimuthAndElevationSpeedsWaitSideBySide)
{
    begin(true, 90, modus_continu);
    EXPECT_TRUE(setpunt_toestand().elevatie);
    EXPECT_EQ(setpunt_toestand().el_max, 90);
    std::vector<std::string> genomen;
    static std::vector<std::string>* log;
    log = &genomen;
    setpunt_genomen = [](const rot_aanvraag* a) {
        log->push_back(std::to_string(a->soort) + "/" + std::to_string(a->as) + "/" + std::to_string(a->procent));
    };
    const rot_aanvraag az = vraag(aanvraag_beweeg, as_az, 0, 0, 40), el1 = vraag(aanvraag_beweeg, as_el, 0, 0, 20),
                       el2 = vraag(aanvraag_beweeg, as_el, 0, 0, -70);
    setpunt_vraag(&az);
    setpunt_vraag(&el1);
    setpunt_vraag(&el2);  // replaces el1, not az
    rot_aanvraag a;
    ASSERT_TRUE(setpunt_neem_snelheid(&a));
    EXPECT_EQ(a.procent, 40);
    ASSERT_TRUE(setpunt_neem_el_snelheid(&a));
    EXPECT_EQ(a.procent, -70);
    EXPECT_FALSE(setpunt_neem_el_snelheid(&a));
    // A stop of both axes: one for each, each told as its own axis's.
    const rot_aanvraag stop = vraag(aanvraag_stilstand, as_beide);
    setpunt_vraag(&az);
    setpunt_vraag(&stop);
    ASSERT_TRUE(setpunt_neem_el_snelheid(&a));
    EXPECT_EQ(a.soort, aanvraag_stilstand);
    ASSERT_TRUE(setpunt_neem_snelheid(&a));
    EXPECT_EQ(a.soort, aanvraag_stilstand);
    EXPECT_EQ(genomen, (std::vector<std::string>{"4/0/40", "4/1/-70", "5/1/0", "5/0/0"}));
    // A mode change drops what waits, the elevation's too.
    setpunt_vraag(&el1);
    setpunt_modus(modus_continu);
    EXPECT_FALSE(setpunt_neem_el_snelheid(&a));
}

TEST_F(Brievenbus, PositionsOfEitherAxisShareOneSlot)
{
    begin(true, 180, modus_regel);
    const rot_aanvraag beide = vraag(aanvraag_positie, as_beide, 120, 135), el = vraag(aanvraag_positie, as_el, 0, 10);
    setpunt_vraag(&beide);
    setpunt_vraag(&el);
    rot_aanvraag a;
    ASSERT_TRUE(setpunt_neem_positie(&a));
    EXPECT_EQ(a.as, as_el);
    EXPECT_EQ(a.el, 10.0);
    EXPECT_FALSE(raakt_az(&a));
    EXPECT_TRUE(raakt_el(&a));
    // With the axis an azimuth stop stays the azimuth's.
    const rot_aanvraag stop = vraag(aanvraag_stop, as_az);
    setpunt_vraag(&stop);
    ASSERT_TRUE(setpunt_neem_positie(&a));
    EXPECT_FALSE(raakt_el(&a));
}

TEST_F(Brievenbus, TheElevationIsPublishedBesideTheAzimuth)
{
    begin(true, 90, modus_regel);
    setpunt_meld(1000, -2, res12);
    setpunt_meld_el(512, 3);
    const rot_toestand t = setpunt_toestand();
    EXPECT_EQ(t.positie, 1000);
    EXPECT_EQ(t.snelheid, -2);
    EXPECT_EQ(t.el_positie, 512);
    EXPECT_EQ(t.el_snelheid, 3);
    EXPECT_EQ(t.el_max, 90);
    // Turning the axis off publishes none of it.
    setpunt_elevatie(false, 90);
    EXPECT_EQ(setpunt_toestand().el_max, 0);
    EXPECT_EQ(setpunt_toestand().el_positie, 0);
}

}  // namespace
