// SPDX-License-Identifier: GPL-2.0-or-later
// The elevation axis: its drive between end stops, its keys, its law.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/elevatie.h"
#include "core/toetscodes.h"

namespace {

struct parm standaard()
{
    struct parm p;
    vul_standaard(&p);
    return p;
}

TEST(Elevatie, UpperStopCountsOfTheSettingsResolution)
{
    EXPECT_EQ(elevatie_hoogste(90, 12), 1024);
    EXPECT_EQ(elevatie_hoogste(180, 12), 2048);
    EXPECT_EQ(elevatie_hoogste(90, 10), 256);
    EXPECT_EQ(elevatie_hoogste(180, 14), 8192);
    EXPECT_TRUE(elevatie_max_geldig(90));
    EXPECT_TRUE(elevatie_max_geldig(180));
    for (int32_t w : {0, 89, 91, 179, 181, 360})
        EXPECT_FALSE(elevatie_max_geldig(w)) << w;
}

// A drive output of 102 held from rest gives the speeds 0, 10, 24, 38, ...:
// from 1000 the axis reaches 1010, then 1034 would pass the stop at 1024.
TEST(Elevatie, DriveStopsDeadAtEitherStopAndNeverWraps)
{
    struct stap {
        uint16_t van;
        int16_t uitgang;
        std::vector<uint16_t> posities;
        uint16_t stop;
    };
    for (const stap& g : {stap{1000, 102, {1000, 1010, 1024, 1024, 1024}, 1024},
                          stap{30, -102, {30, 20, 0, 0, 0}, 0}}) {
        struct aandrijving a;
        aandrijving_start(&a, g.van, 12);
        for (size_t k = 0; k < g.posities.size(); ++k) {
            a.out = g.uitgang;
            aandrijving_stap_tussen(&a, 50000, 1024);
            ASSERT_EQ(a.positie, g.posities[k]) << g.van << " sample " << k + 1;
            if (a.positie == g.stop) {
                // The limit switch: no speed left in the model.
                EXPECT_EQ(a.out, 0);
                EXPECT_EQ(a.vout1, 0);
                EXPECT_EQ(a.vout2, 0);
            }
        }
    }
    // Away from the stops it is the wrapping drive's step.
    struct aandrijving vrij, tussen;
    aandrijving_start(&vrij, 500, 12);
    aandrijving_start(&tussen, 500, 12);
    for (int k = 0; k < 40; ++k) {
        vrij.out = tussen.out = static_cast<int16_t>(k < 20 ? 60 : -60);
        aandrijving_stap(&vrij, 50000);
        aandrijving_stap_tussen(&tussen, 50000, 2048);
        ASSERT_EQ(vrij.positie, tussen.positie) << k;
        ASSERT_EQ(vrij.out, tussen.out) << k;
    }
}

TEST(Elevatie, KeysMoveTheSetPointWithinTheStopsOnly)
{
    struct geval {
        uint16_t set;
        uint8_t scan;
        uint16_t hoogste;
        uint16_t na;
    };
    const float res = resolutie_van(12);
    // Ten degrees are 113.78 counts: up 113, down 114, as the azimuth's.
    for (const geval& g : {geval{0, scan_omhoog, 1024, 1}, geval{0, scan_omlaag, 1024, 0},
                           geval{0, scan_alt_omhoog, 1024, 113}, geval{114, scan_alt_omlaag, 1024, 0},
                           geval{113, scan_alt_omlaag, 1024, 113}, geval{1024, scan_omhoog, 1024, 1024},
                           geval{1024, scan_omlaag, 1024, 1023}, geval{911, scan_alt_omhoog, 1024, 1024},
                           geval{912, scan_alt_omhoog, 1024, 912}, geval{1024, scan_alt_omlaag, 1024, 910},
                           geval{1935, scan_alt_omhoog, 2048, 2048}, geval{1936, scan_alt_omhoog, 2048, 1936},
                           geval{500, scan_rechts, 1024, 500}, geval{500, scan_alt_links, 1024, 500}}) {
        EXPECT_EQ(el_setpositie_na_toets(g.set, g.scan, g.hoogste, 4096, res), g.na)
            << g.set << " scan " << int(g.scan) << " to " << g.hoogste;
    }
}

// The law is the position loops' proportional one: a step of ten degrees
// from rest lands exactly, as Alt+Right does for the azimuth; at the upper
// stop an overshoot is cut off by the stop.
TEST(Elevatie, HoldsItsSetPositionAndLandsOnAKeyStep)
{
    const struct parm p = standaard();
    struct elevatie_as as = {90, 0, 0};
    struct elevatie_stand st;
    elevatie_start(&st, &p, &as);
    struct lusinvoer in = {extended_toets(scan_alt_omhoog), {aanvraag_geen, 0.0, 0, 0}};
    struct elevatie_uitvoer uit = elevatie_stap(&p, &st, &in);
    EXPECT_EQ(uit.deltaregel, 0);  // the key acts from the next sample on
    EXPECT_EQ(uit.oude_setpositie, 0);
    EXPECT_EQ(st.setpositie, 113);
    in.toets = geen_toets;
    int16_t hoogste_snelheid = 0;
    for (int k = 0; k < 200; ++k) {
        elevatie_stap(&p, &st, &in);
        hoogste_snelheid = std::max(hoogste_snelheid, st.a.snelheid);
    }
    EXPECT_EQ(st.a.positie, 113);
    EXPECT_EQ(st.a.snelheid, 0);
    EXPECT_EQ(st.a.out, 0);
    EXPECT_GT(hoogste_snelheid, 0);

    // Kept between loops.
    struct elevatie_as terug = as;
    elevatie_bewaar(&st, &terug);
    EXPECT_EQ(terug.positie, 113);
    EXPECT_EQ(terug.setpositie, 113);

    // From 0 to the upper stop with a gain that overshoots: never past 1024.
    struct parm snel = p;
    snel.Kpr = snel.Kpl = 2.0f;
    as = {90, 0, 1024};
    elevatie_start(&st, &snel, &as);
    bool raakte = false;
    for (int k = 0; k < 400; ++k) {
        elevatie_stap(&snel, &st, &in);
        ASSERT_LE(st.a.positie, 1024) << k;
        raakte = raakte || st.a.positie == 1024;
    }
    EXPECT_TRUE(raakte);
    EXPECT_EQ(st.a.positie, 1024);
}

}  // namespace

namespace {

struct rot_aanvraag el_vraag(int8_t soort, int8_t as, double el, int16_t procent = 0)
{
    struct rot_aanvraag a {
        soort, 0.0, procent, bron_net
    };
    a.as = as;
    a.el = el;
    return a;
}

// Samples with `in` in the first and nothing after.
void draai(const struct parm* p, struct elevatie_stand* st, struct lusinvoer in, int n)
{
    for (int k = 0; k < n; ++k) {
        elevatie_stap(p, st, &in);
        in = lusinvoer{geen_toets, {aanvraag_geen, 0.0, 0, 0}};
    }
}

TEST(Elevatie, RequestsOfATrackingProgram)
{
    const struct parm p = standaard();
    const struct elevatie_as as = {90, 0, 0};
    struct elevatie_stand st;

    // 45 degrees are 512 counts; an azimuth's request leaves the elevation.
    elevatie_start(&st, &p, &as);
    draai(&p, &st, {geen_toets, el_vraag(aanvraag_positie, as_beide, 45.0)}, 300);
    EXPECT_EQ(st.setpositie, 512);
    EXPECT_EQ(st.a.positie, 512);
    draai(&p, &st, {geen_toets, el_vraag(aanvraag_positie, as_az, 80.0)}, 10);
    EXPECT_EQ(st.setpositie, 512);
    draai(&p, &st, {geen_toets, el_vraag(aanvraag_park, as_beide, 0.0)}, 300);
    EXPECT_EQ(st.a.positie, 0);

    // A request in the sample of a key waits one sample behind it.
    elevatie_start(&st, &p, &as);
    struct lusinvoer beide = {extended_toets(scan_omhoog), el_vraag(aanvraag_positie, as_el, 10.0)};
    struct elevatie_uitvoer uit = elevatie_stap(&p, &st, &beide);
    EXPECT_EQ(st.setpositie, 1);
    EXPECT_EQ(uit.toegepast.soort, aanvraag_geen);
    const struct lusinvoer niets = {geen_toets, {aanvraag_geen, 0.0, 0, 0}};
    uit = elevatie_stap(&p, &st, &niets);
    EXPECT_EQ(uit.toegepast.soort, aanvraag_positie);
    EXPECT_EQ(st.setpositie, 114);  // 10 degrees: 113.78 to the nearest count
}

// A move turns the axis at its share of the largest set speed, 102 counts
// a sample with the defaults, up to the stop it runs into; a stop brakes it
// to rest and it holds there.
TEST(Elevatie, MovesRunToTheStopOrBrakeToRestAndHold)
{
    const struct parm p = standaard();
    struct elevatie_stand st;
    const struct elevatie_as onder = {90, 0, 0};
    elevatie_start(&st, &p, &onder);
    EXPECT_EQ(st.hoogste_setsnelheid, 102);
    struct lusinvoer in = {geen_toets, el_vraag(aanvraag_beweeg, as_el, 0.0, 50)};
    int16_t hoogste = 0;
    for (int k = 0; k < 400; ++k) {
        elevatie_stap(&p, &st, &in);
        in.aanvraag.soort = aanvraag_geen;
        ASSERT_LE(st.a.positie, 1024);
        hoogste = std::max(hoogste, st.a.snelheid);
    }
    // Towards 51 a sample, never past it, until the stop cuts it off.
    EXPECT_GT(hoogste, 40);
    EXPECT_LE(hoogste, 51);
    EXPECT_FALSE(st.beweegt);
    EXPECT_EQ(st.a.positie, 1024);
    EXPECT_EQ(st.setpositie, 1024);
    EXPECT_EQ(st.a.snelheid, 0);

    // Down from the top, stopped after 0.4 s.
    draai(&p, &st, {geen_toets, el_vraag(aanvraag_beweeg, as_el, 0.0, -100)}, 8);
    EXPECT_TRUE(st.beweegt);
    EXPECT_LT(st.a.snelheid, -40);
    draai(&p, &st, {geen_toets, el_vraag(aanvraag_stilstand, as_el, 0.0)}, 100);
    EXPECT_FALSE(st.beweegt);
    const uint16_t rust = st.a.positie;
    EXPECT_EQ(st.setpositie, rust);
    EXPECT_GT(rust, 0);
    EXPECT_LT(rust, 1024);
    draai(&p, &st, {geen_toets, {aanvraag_geen, 0.0, 0, 0}}, 100);
    EXPECT_EQ(st.a.positie, rust);

    // A loop that ends during a move leaves the axis holding where it got to.
    draai(&p, &st, {geen_toets, el_vraag(aanvraag_beweeg, as_el, 0.0, 100)}, 8);
    ASSERT_TRUE(st.beweegt);
    struct elevatie_as bewaard = onder;
    elevatie_bewaar(&st, &bewaard);
    EXPECT_EQ(bewaard.positie, st.a.positie);
    EXPECT_EQ(bewaard.setpositie, st.a.positie);

    // Down at the lower stop ends at once.
    elevatie_start(&st, &p, &onder);
    draai(&p, &st, {geen_toets, el_vraag(aanvraag_beweeg, as_el, 0.0, -100)}, 2);
    EXPECT_FALSE(st.beweegt);
    EXPECT_EQ(st.a.positie, 0);
}

}  // namespace
