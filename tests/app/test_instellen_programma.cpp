// SPDX-License-Identifier: GPL-2.0-or-later
// The whole program headless with changed settings: 10 bits and 20000 us,
// then the Scan, Continu and Regel modes, each ended with Esc, read back from
// the trace file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/core/spoor.h"

namespace {

// Limits 15 and gains 0.6 first (unsafe on the way), then 20000 us, then
// 10 bits: the start position 512 of 4096 becomes 128 of 1024.
const char instellingen[] =
    "+100 4 +100 down down 1 5 enter +50 down - 1 5 enter +50 down 0 . 6 enter +50 "
    "down 0 . 6 enter +50 up up up up 2 0 0 0 0 enter +50 up 1 0 enter +100 esc";
const char modes[] =
    " +200 1 +100 r +100 4 enter +100 1 enter +20000 esc"
    " +20000 2 +1500 up up up up up +3000 esc"
    " +12000 3 +1500 alt+right alt+right alt+right alt+right +5000 esc +15000 5";

TEST(InstellenProgramma, TenBitsAt20000InScanContinuAndRegelEndOnEsc)
{
    const std::string pad = "/tmp/quintara_instellen_" + std::to_string(getpid()) + ".csv";
    const std::string opdracht = std::string("'") + QUINTARA_BIN + "' --headless --keys \"" +
                                 instellingen + modes + "\" --trace '" + pad + "' > /dev/null";
    const int status = std::system(opdracht.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: a loop did not end";

    std::ifstream in(pad);
    std::stringstream tekst;
    tekst << in.rdbuf();
    std::remove(pad.c_str());
    const std::vector<spoorrij> rijen = spoor_lees(tekst.str());
    ASSERT_FALSE(rijen.empty());

    // Every run of a loop, in order; 20 ms a sample; positions of 10 bits.
    struct lusrun {
        std::string loop;
        size_t eerste, laatste;
    };
    std::vector<lusrun> runs;
    for (size_t k = 0; k < rijen.size(); ++k) {
        const spoorrij& r = rijen[k];
        EXPECT_LT(r.positie, 1024u);
        if (r.sample == 1) {
            runs.push_back({r.loop, k, k});
        } else {
            ASSERT_FALSE(runs.empty());
            EXPECT_EQ(r.loop, runs.back().loop);
            EXPECT_EQ(r.t_us - rijen[k - 1].t_us, 20000) << r.loop << " sample " << r.sample;
            runs.back().laatste = k;
        }
    }
    ASSERT_GE(runs.size(), 3u);
    std::vector<unsigned> doelen;
    for (size_t i = 0; i + 2 < runs.size(); ++i) {
        EXPECT_EQ(runs[i].loop, "regeling");
        doelen.push_back(rijen[runs[i].eerste].setpositie);
        // Each move of a quarter turn ends on its direction.
        EXPECT_EQ(rijen[runs[i].laatste].positie, rijen[runs[i].laatste].setpositie);
    }
    ASSERT_GE(doelen.size(), 2u);
    EXPECT_EQ(rijen[0].positie, 128u);
    EXPECT_EQ(doelen[0], 256u);
    EXPECT_EQ(doelen[1], 512u);

    const lusrun& continu = runs[runs.size() - 2];
    const lusrun& regel = runs.back();
    EXPECT_EQ(continu.loop, "regeling_snelheid_continu");
    EXPECT_EQ(regel.loop, "regeling_continu");
    int hoogste = 0;
    for (size_t k = continu.eerste; k <= continu.laatste; ++k)
        hoogste = std::max(hoogste, rijen[k].setsnelheid);
    EXPECT_EQ(hoogste, 5);
    // Ten degrees are 28 counts of 1024: four presses set 112 counts ahead.
    EXPECT_EQ(rijen[regel.laatste].setpositie, (rijen[regel.eerste].setpositie + 112) % 1024);
    for (const lusrun* l : {&continu, &regel}) {
        EXPECT_EQ(rijen[l->laatste].state, 4) << l->loop;
        EXPECT_EQ(rijen[l->laatste].snelheid, 0) << l->loop;
    }
}

}  // namespace
