// SPDX-License-Identifier: GPL-2.0-or-later
// Who gets a place of the rotctld server and when a quiet connection closes,
// on times alone.
#include <gtest/gtest.h>

#include <vector>

#include "net/rotctld_plaatsen.h"

namespace {

constexpr int64_t s = 1000000;

TEST(RotctldPlaatsen, ANewClientGetsAFreePlaceOrTheOneQuietLongest)
{
    const rot_plaats vrij{false, 0};
    struct {
        const char* wat;
        std::vector<rot_plaats> plaatsen;
        int64_t nu;
        int plaats;
    } gevallen[] = {
        {"the first free place", {{true, 0}, vrij, vrij}, 100 * s, 1},
        {"a free place before a quiet one", {{true, 0}, {true, 0}, vrij}, 100 * s, 2},
        {"all busy within 10 s: refused", {{true, 1 * s}, {true, 5 * s}, {true, 9 * s}}, 10 * s + 999999, -1},
        {"quiet for exactly 10 s", {{true, 5 * s}, {true, 0}, {true, 3 * s}}, 10 * s, 1},
        {"the one quiet longest", {{true, 2 * s}, {true, 1 * s}, {true, 3 * s}}, 60 * s, 1},
        {"of two as quiet, the first", {{true, 4 * s}, {true, 1 * s}, {true, 1 * s}}, 60 * s, 1},
        {"a poller is never the one", {{true, 59 * s}, {true, 55 * s}, {true, 58 * s}}, 60 * s, -1},
        {"no places", {}, 0, -1},
        // Served (third field): it sent a command.
        {"a never-served one before a served one quiet longer", {{true, 0, true}, {true, 5 * s}}, 60 * s, 1},
        {"a served one stays while a never-served one is young",
         {{true, 0, true}, {true, 55 * s}, {true, 1 * s, true}},
         60 * s,
         -1},
        {"all served: the one quiet longest", {{true, 3 * s, true}, {true, 2 * s, true}}, 60 * s, 1},
        {"all served, none quiet for 10 s", {{true, 51 * s, true}, {true, 55 * s, true}}, 60 * s, -1},
        {"of the never-served, the one there longest", {{true, 0, true}, {true, 9 * s}, {true, 8 * s}}, 20 * s, 2},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(rotctld_plaats_voor(g.plaatsen.data(), static_cast<int>(g.plaatsen.size()), g.nu), g.plaats)
            << g.wat;
}

TEST(RotctldPlaatsen, AConnectionClosesAfterTheIdleLimitUnlessItIsNever)
{
    struct {
        int64_t laatste, nu, grens;
        bool dicht;
    } gevallen[] = {
        {0, 59 * s + 999999, 60 * s, false},
        {0, 60 * s, 60 * s, true},
        {10 * s, 69 * s, 60 * s, false},
        {10 * s, 70 * s, 60 * s, true},
        {0, 3600 * s, 0, false},
        {0, 2 * s, 2 * s, true},
        {5 * s, 5 * s, 60 * s, false},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(rotctld_te_stil(g.laatste, g.nu, g.grens), g.dicht) << g.laatste << " " << g.nu << " " << g.grens;
}

TEST(RotctldPlaatsen, APollerOnceASecondIsNeverClosedNorDisplaced)
{
    // Place 0 polls each second for three minutes, as Gpredict does; the
    // others are taken and quiet since 0.  A new client every second.
    rot_plaats plaatsen[32];
    for (rot_plaats& p : plaatsen) p = rot_plaats{true, 0};
    for (int64_t nu = 0; nu <= 180 * s; nu += s) {
        plaatsen[0].laatste_tekstregel_us = nu;
        EXPECT_FALSE(rotctld_te_stil(plaatsen[0].laatste_tekstregel_us, nu + s - 1, rotctld_stil_standaard_us));
        const int k = rotctld_plaats_voor(plaatsen, 32, nu + s / 2);
        EXPECT_NE(k, 0) << "at " << nu / s << " s";
        if (k > 0) plaatsen[k].laatste_tekstregel_us = nu + s / 2;  // the new one sends a line, then is quiet
    }
}

TEST(RotctldPlaatsen, AQuietOperatorOutlastsChurnOfConnectionsThatNeverSendAnything)
{
    // Place 0 sent one command at 0 and is quiet since; from 0 on a new
    // connection every 100 ms that sends nothing, for 20 s.
    rot_plaats plaatsen[32] = {};
    plaatsen[0] = rot_plaats{true, 0, true};
    int geweigerd = 0;
    for (int64_t nu = 100000; nu <= 20 * s; nu += 100000) {
        const int k = rotctld_plaats_voor(plaatsen, 32, nu);
        ASSERT_NE(k, 0) << "at " << nu << " us";
        if (k < 0)
            geweigerd++;
        else
            plaatsen[k] = rot_plaats{true, nu, false};
    }
    // The places fill by 3.1 s; those from 3.2 s to 10.0 s are refused; from
    // 10.1 s to 13.1 s each takes the place of the empty one there 10 s,
    // and the round repeats: 13.2 s to 20.0 s refused.
    EXPECT_EQ(geweigerd, 69 + 69);
}

}  // namespace
