// SPDX-License-Identifier: GPL-2.0-or-later
// The whole program headless: a Scan run from the command line, read back from
// its trace file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/core/spoor.h"

namespace {

TEST(ScanProgramma, HeadlessRunMovesRoundWithADwellOfOneSecond)
{
    std::string pad = "/tmp/quintara_scan_" + std::to_string(getpid()) + ".csv";
    std::string opdracht = std::string("'") + QUINTARA_BIN +
                           "' --headless --keys \"1 r 8 enter 1 enter +20000 esc +8000 5\" --trace '" +
                           pad + "' > /dev/null";
    int status = std::system(opdracht.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::ifstream in(pad);
    std::stringstream tekst;
    tekst << in.rdbuf();
    std::remove(pad.c_str());
    std::vector<spoorrij> rijen = spoor_lees(tekst.str());
    ASSERT_FALSE(rijen.empty());

    std::vector<unsigned> doelen;
    int64_t vorige_laatste = -1;
    for (size_t k = 0; k < rijen.size(); ++k) {
        const spoorrij& r = rijen[k];
        EXPECT_EQ(r.loop, "regeling");
        if (r.sample == 1) {
            doelen.push_back(r.setpositie);
            // Its own period, then the dwell.
            if (vorige_laatste >= 0) {
                EXPECT_EQ(r.t_us - vorige_laatste, 1050000) << "move " << doelen.size();
            }
        } else {
            EXPECT_EQ(r.t_us - rijen[k - 1].t_us, 50000);
        }
        vorige_laatste = r.t_us;
    }
    // Each move of 512 counts takes 86 samples and 1.05 s more to the next;
    // Esc at 20 s falls in the fourth, which ends the scan.
    EXPECT_EQ(doelen, (std::vector<unsigned>{1024, 1536, 2048, 2560}));
    EXPECT_EQ(rijen.back().positie, 2560u);
    EXPECT_EQ(rijen.size(), 4u * 86u);
}

}  // namespace
