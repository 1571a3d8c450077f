// SPDX-License-Identifier: GPL-2.0-or-later
// The five-state sequence and the move step on their own: the samples of
// each state worked out by hand at the default period (50 ms: half a second
// is 10 samples, five seconds 100).
#include <gtest/gtest.h>

#include <string>

#include "core/beweging.h"
#include "core/parm.h"
#include "core/toetscodes.h"
#include "core/volgorde.h"

namespace {

TEST(Volgorde, StartUpWaitsHalfASecondInEachOfStates0And1)
{
    struct volgorde v;
    volgorde_start(&v, 50000);
    EXPECT_EQ(v.counter, 10);
    EXPECT_EQ(v.timeout, 100);
    std::string staten;
    for (int k = 0; k < 21; k++) {
        if (v.state < 2) volgorde_opstart(&v);
        staten += char('0' + v.state);
    }
    EXPECT_EQ(staten, "000000000111111111122");
}

TEST(Volgorde, QuietSamplesFallIntoTheStandbyAtTheTimeoutAndAnErrorWakesIt)
{
    struct volgorde v;
    volgorde_start(&v, 50000);
    v.state = 2;
    for (int k = 1; k <= 99; k++) volgorde_rust(&v, 0, 0);
    EXPECT_EQ(v.quit, 0);
    volgorde_rust(&v, 0, 3);  // an output: the count starts again
    for (int k = 1; k <= 99; k++) volgorde_rust(&v, 0, 0);
    EXPECT_EQ(v.quit, 0);
    volgorde_rust(&v, 0, 0);
    EXPECT_EQ(v.quit, 1);  // the 100th quiet sample in a row
    volgorde_sluit(&v);
    EXPECT_EQ(v.state, 3);
    volgorde_slot(&v, 5);  // a new set value during the standby: regulating again
    EXPECT_EQ(v.state, 2);
    EXPECT_EQ(v.quit, 0);
    EXPECT_EQ(v.counter5, 0);
}

TEST(Volgorde, EscEndsTheClosingWaitsAndStopsAfterState4)
{
    struct volgorde v;
    volgorde_start(&v, 50000);
    v.state = 2;
    volgorde_esc(&v);
    volgorde_sluit(&v);
    int samples = 0;
    while (!v.stop && samples < 1000) {
        volgorde_slot(&v, 0);
        samples++;
    }
    EXPECT_EQ(samples, 20);  // 10 in state 3, 10 in state 4
}

TEST(Beweging, AMoveToWhereTheAntennaRestsTakesTheFourWaitsAndOneSample)
{
    struct parm p;
    vul_standaard(&p);
    struct beweging_stand st;
    beweging_start(&st, &p, 1000, 1000);
    std::string staten;
    while (!st.v.stop && st.sample < 1000) {
        beweging_stap(&p, &st, geen_toets);
        staten += char('0' + st.v.state);
    }
    EXPECT_EQ(staten, std::string(9, '0') + std::string(10, '1') + "2" + std::string(10, '3') + std::string(11, '4'));
    EXPECT_EQ(st.sample, 41u);
    EXPECT_FALSE(st.esc);
}

TEST(Beweging, AMoveEndsWithin100CountsAtRestAndNotesEsc)
{
    struct parm p;
    vul_standaard(&p);
    struct beweging_stand st;
    beweging_start(&st, &p, 100, 1100);
    int toets = geen_toets;
    while (!st.v.stop && st.sample < 20000) {
        const beweging_uitvoer uit = beweging_stap(&p, &st, toets);
        toets = st.sample == 30 ? toets_esc : geen_toets;
        if (st.v.state == 2) {
            EXPECT_LE(st.a.out, p.maxout);
            EXPECT_GE(st.a.out, p.minout);
        }
        (void)uit;
    }
    ASSERT_TRUE(st.v.stop);
    EXPECT_TRUE(st.esc);
    const int rest = int(st.setpositie) - int(st.a.positie);
    EXPECT_LE(rest, 100);
    EXPECT_GE(rest, -100);
    EXPECT_EQ(st.a.snelheid, 0);
}

}  // namespace
