// SPDX-License-Identifier: GPL-2.0-or-later
// Step-response figures against cases worked by hand: a Regel step and a
// Continu step run on the drive model with the default settings, a step
// the drive never follows, and a reversal before the first step settled.
#include <gtest/gtest.h>

#include <vector>

#include "core/regel.h"
#include "core/continu.h"
#include "core/stapresponsie.h"
#include "core/parm.h"

namespace {

constexpr int16_t turn = 4096;
constexpr int64_t periode_us = 50000;

void zet_setpunt(samplerij& r, const regel_stand& st) { r.setpositie = st.setpositie; }
void zet_setpunt(samplerij& r, const continu_stand& st) { r.setsnelheid = st.setsnelheid; }

// The rows of a continuous loop run from rest at 512 on the default
// settings, with `toets(sample)` the key read in each sample (1-based);
// t_us is (sample - 1) periods, as on the virtual clock.
template <typename Stand, typename Start, typename Stap, typename Toets>
std::vector<samplerij> draai(int8_t lus, int samples, Start start, Stap stap, Toets toets)
{
    struct parm p;
    vul_standaard(&p);
    Stand st;
    start(&st, &p, 512);
    std::vector<samplerij> rijen;
    for (int k = 1; k <= samples; k++) {
        struct lusinvoer in;
        in.toets = toets(k);
        in.aanvraag.soort = aanvraag_geen;
        stap(&p, &st, &in);
        samplerij r{};
        r.t_us = (k - 1) * periode_us;
        r.sample = st.sample;
        r.lus = lus;
        r.state = st.v.state;
        r.positie = st.a.positie;
        r.snelheid = st.a.snelheid;
        r.out = st.a.out;
        r.toets = in.toets;
        r.periode = p.periode;
        zet_setpunt(r, st);
        rijen.push_back(r);
    }
    return rijen;
}

std::vector<samplerij> regel(int samples, int (*toets)(int))
{
    return draai<regel_stand>(
        lus_regel, samples, regel_start,
        [](const parm* p, regel_stand* st, const lusinvoer* in) { regel_stap(p, st, in); },
        toets);
}

std::vector<stapresponsie> figuren(const std::vector<samplerij>& rijen, bool loopt_nog = false)
{
    std::vector<stapresponsie> s;
    stapresponsies(rijen.data(), rijen.size(), turn, loopt_nog, s);
    return s;
}

TEST(Stapresponsie, RegelStepOfTenDegreesWorkedByHand)
{
    // Alt+Right read in sample 31: the set position goes 512 -> 625 (+113
    // counts, 9.93 degrees) in that sample's row, at t = 1.50 s.  The
    // antenna's positions from there on (the key's sample is "+0"):
    //   +0..+2 512, +3 513, +4 515, +5 518, +6 521, +7 524, ... +38 612,
    //   +39 614, ... +49 624, +50 625 and at rest there.
    // 10 % of 113 is 11.3 counts: first reached at +7 (12 counts along).
    // 90 % is 101.7 counts: first reached at +39 (102 along).
    // Rise time (39 - 7) x 50 ms = 1.60 s.  The antenna never passes 625:
    // no overshoot.  Regel's dead band is no error at all: 625 from +50 on,
    // so the settling time is 50 x 50 ms = 2.50 s, the error then 0.
    auto rijen = regel(31 + 80, [](int k) { return k == 31 ? extended_toets(scan_alt_rechts) : -1; });
    const int t0 = 30;  // index of the key's row
    ASSERT_EQ(rijen[t0].setpositie, 625);
    const int pos[][2] = {{2, 512}, {3, 513}, {6, 521}, {7, 524}, {38, 612}, {39, 614}, {49, 624}, {50, 625}};
    for (auto [na, p] : pos) ASSERT_EQ(rijen[t0 + na].positie, p) << "+" << na;

    auto s = figuren(rijen);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].lus, lus_regel);
    EXPECT_EQ(s[0].bron, 'K');
    EXPECT_EQ(s[0].t_us, 1500000);
    EXPECT_EQ(s[0].van, 512);
    EXPECT_EQ(s[0].naar, 625);
    EXPECT_EQ(s[0].grootte, 113);
    EXPECT_EQ(s[0].band, 0);
    EXPECT_EQ(s[0].stijgtijd_us, 1600000);
    EXPECT_EQ(s[0].overschot, 0);
    EXPECT_EQ(s[0].insteltijd_us, 2500000);
    EXPECT_EQ(s[0].restfout, 0);
    EXPECT_TRUE(s[0].afgesloten);

    // While the loop runs the step counts as settled only once it has held
    // still for half a second: 10 samples at 625 (+50 .. +59).
    std::vector<samplerij> tot(rijen.begin(), rijen.begin() + t0 + 59);
    EXPECT_EQ(figuren(tot, true)[0].insteltijd_us, -1);
    tot.push_back(rijen[t0 + 59]);
    EXPECT_EQ(figuren(tot, true)[0].insteltijd_us, 2500000);
    EXPECT_FALSE(figuren(tot, true)[0].afgesloten);
}

TEST(Stapresponsie, ContinuBurstOfFiveUpsIsOneStep)
{
    // Up in samples 21..25 raises the set speed 0 -> 5 one a sample: less
    // than 0.3 s apart, one step from t = 1.00 s to 5 counts a sample.  The
    // speed first reaches 1 (10 % is 0.5) in sample 29 and 5 (90 % is 4.5)
    // in sample 69, and stays 5: rise (69 - 29) x 50 ms = 2.00 s, settled
    // from sample 69: (69 - 21) x 50 ms = 2.40 s after the first Up.
    auto rijen = draai<continu_stand>(
        lus_continu, 120, continu_start,
        [](const parm* p, continu_stand* st, const lusinvoer* in) { continu_stap(p, st, in); },
        [](int k) { return k >= 21 && k <= 25 ? extended_toets(scan_omhoog) : -1; });
    ASSERT_EQ(rijen[27].snelheid, 0);
    ASSERT_EQ(rijen[28].snelheid, 1);
    ASSERT_EQ(rijen[67].snelheid, 4);
    for (int k = 68; k < 120; k++) ASSERT_EQ(rijen[k].snelheid, 5) << "sample " << k + 1;

    auto s = figuren(rijen);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].t_us, 1000000);
    EXPECT_EQ(s[0].van, 0);
    EXPECT_EQ(s[0].naar, 5);
    EXPECT_EQ(s[0].stijgtijd_us, 2000000);
    EXPECT_EQ(s[0].overschot, 0);
    EXPECT_EQ(s[0].insteltijd_us, 2400000);
    EXPECT_EQ(s[0].restfout, 0);
}

TEST(Stapresponsie, OneCountStepNeverSettles)
{
    // Right in sample 25: set position 513, error 1.  The law gives
    // 1 x 0.08 rounded away from zero = 1, and a drive output of 6 or less
    // never turns the antenna from rest: it stays at 512.  10 % of one count
    // is never reached either, so there is no rise time; the error stays +1.
    auto rijen = regel(25 + 200, [](int k) { return k == 25 ? extended_toets(scan_rechts) : -1; });
    for (size_t k = 24; k < rijen.size(); k++) ASSERT_EQ(rijen[k].positie, 512) << k;
    auto s = figuren(rijen);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].grootte, 1);
    EXPECT_EQ(s[0].stijgtijd_us, -1);
    EXPECT_EQ(s[0].insteltijd_us, -1);
    EXPECT_EQ(s[0].restfout, 1);
    EXPECT_EQ(s[0].overschot, 0);
}

// Rows of Regel, 50 ms apart, with the given set positions and positions;
// the speed is the change of position.
std::vector<samplerij> rijen_van(const std::vector<std::pair<int, int>>& set_pos)
{
    std::vector<samplerij> rijen;
    for (size_t k = 0; k < set_pos.size(); k++) {
        samplerij r{};
        r.t_us = static_cast<int64_t>(k) * periode_us;
        r.sample = static_cast<uint32_t>(k + 1);
        r.lus = lus_regel;
        r.state = 2;
        r.setpositie = static_cast<uint16_t>(set_pos[k].first);
        r.positie = static_cast<uint16_t>(set_pos[k].second);
        r.snelheid = k ? static_cast<int16_t>(set_pos[k].second - set_pos[k - 1].second) : 0;
        r.toets = k > 0 && set_pos[k].first != set_pos[k - 1].first ? extended_toets(scan_rechts) : -1;
        r.periode = periode_us;
        rijen.push_back(r);
    }
    return rijen;
}

TEST(Stapresponsie, ReversalBeforeTheFirstStepSettled)
{
    // Rows 2 and 3 raise the set position 100 -> 150 -> 200 (one burst);
    // row 6 sends it back to 50 while the antenna still climbs: as soon
    // after the burst as its keys were apart, but the other way, so a new
    // step.
    std::vector<std::pair<int, int>> sp = {{100, 100}, {100, 100}, {150, 100}, {200, 110}, {200, 130}, {200, 160}, {50, 180}, {50, 190}, {50, 185}, {50, 160}, {50, 120}, {50, 80}, {50, 55}, {50, 45}, {50, 48}};
    for (int k = 0; k < 13; k++) sp.push_back({50, 50});
    auto s = figuren(rijen_van(sp));
    ASSERT_EQ(s.size(), 2u);

    // Step 1, rows 2..5, from 100 to 200: 10 counts along (10 %) in row 3,
    // never 90 counts; closed by the reversal 40 short, moving.
    EXPECT_EQ(s[0].begin, 2u);
    EXPECT_EQ(s[0].einde, 6u);
    EXPECT_EQ(s[0].van, 100);
    EXPECT_EQ(s[0].naar, 200);
    EXPECT_EQ(s[0].stijgtijd_us, -1);
    EXPECT_EQ(s[0].insteltijd_us, -1);
    EXPECT_EQ(s[0].restfout, 40);
    EXPECT_TRUE(s[0].afgesloten);

    // Step 2 from row 6, from 160 (row 5) to 50: -110 counts.  Of the way
    // (160 - position): -20 -30 -25 0 40 80 105 115 112 110 ...  The wrong
    // way first counts as nothing; 10 % (11) in row 10 at 0.50 s, 90 % (99)
    // in row 12 at 0.60 s: rise 0.10 s.  Overshoot 5 counts at 45 (4.5 % of
    // 110).  Last off target in row 14 (48): settled in row 15, 0.45 s after
    // row 6.
    EXPECT_EQ(s[1].begin, 6u);
    EXPECT_EQ(s[1].van, 160);
    EXPECT_EQ(s[1].grootte, -110);
    EXPECT_EQ(s[1].stijgtijd_us, 100000);
    EXPECT_EQ(s[1].overschot, 5);
    EXPECT_NEAR(stap_overschot_procent(&s[1]), 4.545f, 0.001f);
    EXPECT_EQ(s[1].insteltijd_us, 450000);
    EXPECT_EQ(s[1].restfout, 0);
}

TEST(Stapresponsie, AMoveSettlesWithinItsHundredCounts)
{
    // A move from 0 to 1000 that comes to rest 60 counts short: inside the
    // move's band of 100, settled where it entered it (row 3, 900 at rest
    // later), with the error of the last row.
    std::vector<std::pair<int, int>> sp = {{1000, 0}, {1000, 300}, {1000, 700}, {1000, 900}, {1000, 930}, {1000, 940}, {1000, 940}};
    auto rijen = rijen_van(sp);
    for (auto& r : rijen) r.lus = lus_beweging;
    rijen[0].toets = -1;
    auto s = figuren(rijen);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].bron, 0);
    EXPECT_EQ(s[0].band, 100);
    EXPECT_EQ(s[0].grootte, 1000);
    EXPECT_EQ(s[0].stijgtijd_us, 100000);  // 300 (10 %) in row 1, 900 (90 %) in row 3
    EXPECT_EQ(s[0].insteltijd_us, 150000);
    EXPECT_EQ(s[0].restfout, 60);
}

}  // namespace
