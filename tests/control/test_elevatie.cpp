// SPDX-License-Identifier: GPL-2.0-or-later
// The elevation axis in the loops on the screen, through the trace, and the
// settings check of its steps.
#include <gtest/gtest.h>

#include "control/lussen.h"
#include "core/elevatie.h"
#include "core/instelcontrole.h"
#include "core/setpunt.h"
#include "tests/control/lus.h"

namespace {

// The run's axis for the length of a test.
struct met_elevatie {
    explicit met_elevatie(struct elevatie_as as) { elevatie = as; }
    ~met_elevatie() { elevatie_kies(0); }
};

TEST(ElevatieLus, RegelTakesUpAndDownForTheElevationAndLeavesTheAzimuth)
{
    met_elevatie as({90, 0, 0});
    uint16_t eind = 0;
    std::vector<spoorrij> rijen = lus_draai(regeling_continu, "regeling_continu",
                                            toetsen_op({{2, "alt+up"}, {3, "up"}, {4, "up"}, {5, "down"}, {200, "esc"}}),
                                            512, &eind);
    ASSERT_FALSE(rijen.empty());
    for (const spoorrij& r : rijen) {
        ASSERT_TRUE(r.el) << r.sample;
        ASSERT_EQ(r.setpositie, 512u) << r.sample;
    }
    EXPECT_EQ(rij(rijen, 1).el_setpositie, 0u);
    EXPECT_EQ(rij(rijen, 2).el_setpositie, 113u);
    EXPECT_EQ(rij(rijen, 4).el_setpositie, 115u);
    EXPECT_EQ(rij(rijen, 5).el_setpositie, 114u);
    EXPECT_EQ(eind, 512);
    // A step of 114 counts lands exactly and the axis is kept for the next loop.
    EXPECT_EQ(rijen.back().el_positie, 114u);
    EXPECT_EQ(rijen.back().el_snelheid, 0);
    EXPECT_EQ(elevatie.positie, 114);
    EXPECT_EQ(elevatie.setpositie, 114);
}

TEST(ElevatieLus, ContinuKeepsUpAndDownForTheSpeedAndTheElevationHolds)
{
    met_elevatie as({180, 1500, 1500});
    std::vector<spoorrij> rijen = lus_draai(regeling_snelheid_continu, "regeling_snelheid_continu",
                                            toetsen_op({{25, "up"}, {26, "alt+up"}, {80, "esc"}}));
    ASSERT_FALSE(rijen.empty());
    EXPECT_EQ(rij(rijen, 25).setsnelheid, 1);
    for (const spoorrij& r : rijen) {
        ASSERT_EQ(r.el_positie, 1500u) << r.sample;
        ASSERT_EQ(r.el_setpositie, 1500u) << r.sample;
        ASSERT_EQ(r.el_out, 0) << r.sample;
    }
}

TEST(ElevatieLus, WithoutTheAxisTheRowsHaveNoElevationColumns)
{
    elevatie_kies(0);
    std::vector<spoorrij> rijen =
        lus_draai(regeling_continu, "regeling_continu", toetsen_op({{2, "alt+up"}, {30, "esc"}}));
    ASSERT_FALSE(rijen.empty());
    for (const spoorrij& r : rijen)
        ASSERT_FALSE(r.el);
}

TEST(ElevatieControle, StepsAtBothStopsWithTheAzimuthsMessages)
{
    struct parm p;
    vul_standaard(&p);
    struct instelmelding m;
    EXPECT_TRUE(elevatie_stappen_werken(&p, 90, &m)) << m.tekstregel1;
    EXPECT_TRUE(elevatie_stappen_werken(&p, 180, &m)) << m.tekstregel1;

    struct geval {
        float Kpr, Kpl;
        const char* r1;
        const char* r2;
    };
    // 113 counts up: 0.05 gives an output of 6, in the dead band; 114 down likewise.
    for (const geval& g : {geval{0.05f, 0.08f, "Elevatie Alt+Omhoog blijft stilstaan", "bij 12 bits: Kpr boven 0.0531"},
                           geval{0.08f, 0.05f, "Elevatie Alt+Omlaag blijft stilstaan", "bij 12 bits: Kpl boven 0.05263"}}) {
        struct parm q = p;
        q.Kpr = g.Kpr;
        q.Kpl = g.Kpl;
        ASSERT_FALSE(elevatie_stappen_werken(&q, 90, &m)) << g.r1;
        EXPECT_STREQ(m.tekstregel1, g.r1);
        EXPECT_STREQ(m.tekstregel2, g.r2);
    }
}

}  // namespace

namespace {

// The loops take the elevation's requests from the mailbox and publish it.
TEST(ElevatieLus, RequestsFromTheMailboxAndTheStatePublished)
{
    met_elevatie as({90, 0, 0});
    setpunt_elevatie(true, 90);
    struct rot_aanvraag p {
        aanvraag_positie, 120.0, 0, bron_net
    };
    p.as = as_beide;
    p.el = 45.0;
    // The loop's own run sets the mode first: ask in the first sample.
    setpunt_modus(modus_regel);
    setpunt_vraag(&p);
    std::vector<spoorrij> rijen =
        lus_draai(regeling_continu, "regeling_continu", toetsen_op({{300, "esc"}}));
    ASSERT_FALSE(rijen.empty());
    EXPECT_EQ(rij(rijen, 1).setpositie, 1365u);  // 120 degrees to the nearest count
    EXPECT_EQ(rij(rijen, 1).el_setpositie, 512u);
    EXPECT_EQ(rijen.back().el_positie, 512u);
    EXPECT_EQ(setpunt_toestand().el_positie, 512);

    // In Continu a move up runs to the stop; the azimuth stays.
    struct rot_aanvraag m {
        aanvraag_beweeg, 0.0, 100, bron_net
    };
    m.as = as_el;
    setpunt_modus(modus_continu);
    setpunt_vraag(&m);
    rijen = lus_draai(regeling_snelheid_continu, "regeling_snelheid_continu", toetsen_op({{200, "esc"}}));
    ASSERT_FALSE(rijen.empty());
    EXPECT_EQ(rijen.back().el_positie, 1024u);
    EXPECT_EQ(rijen.back().el_setpositie, 1024u);
    EXPECT_EQ(rijen.back().positie, 512u);
    EXPECT_EQ(setpunt_toestand().el_positie, 1024);
    setpunt_elevatie(false, 0);
}

}  // namespace
