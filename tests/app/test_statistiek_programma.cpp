// SPDX-License-Identifier: GPL-2.0-or-later
// --stats: the lines the program prints at its end, against its trace.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/core/spoor.h"

namespace {

std::string inhoud(const std::string& pad)
{
    std::ifstream f(pad);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The program headless with --stats: the samples are the rows of the trace,
// all but the first of each loop measured, none of them late.
TEST(Statistiek, HeadlessRunPrintsTheSamplesOfItsTraceAndNoLateness)
{
    struct geval {
        const char* keys;
        int loops;  // control-loop calls whose first sample has no schedule
    };
    // Scan with a dwell of 0 s: every move but the first is due at the end of
    // the empty dwell.  Regel: one loop.  Scan with 1 s dwells: every move
    // starts after a 32-bit interval.
    const geval gevallen[] = {
        {"1 r 8 enter 0 enter +20000 esc +8000 5", 1},
        {"+100 3 +1500 alt+right +6000 esc +4000 5", 1},
        {"1 l 4 enter 1 enter +20000 esc +8000 5", 4},
    };
    for (const geval& g : gevallen) {
        std::string eigen = std::to_string(getpid());
        std::string spoorpad = ::testing::TempDir() + "quintara_stats_" + eigen + ".csv";
        std::string foutpad = ::testing::TempDir() + "quintara_stats_" + eigen + ".txt";
        std::string cmd = std::string("'") + QUINTARA_BIN + "' --headless --stats --keys '" + g.keys +
                          "' --trace '" + spoorpad + "' </dev/null >/dev/null 2>'" + foutpad + "'";
        int r = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(r));
        EXPECT_EQ(WEXITSTATUS(r), 0) << g.keys;
        std::vector<spoorrij> rijen = spoor_lees(inhoud(spoorpad));
        std::string fout = inhoud(foutpad);
        std::remove(spoorpad.c_str());
        std::remove(foutpad.c_str());
        ASSERT_FALSE(rijen.empty()) << g.keys;
        int64_t klok_ms = 0;
        for (const char* k = g.keys; *k; k++)
            if (*k == '+') klok_ms += std::atoi(k + 1);
        char verwacht[300];
        std::snprintf(verwacht, sizeof verwacht,
                      "quintara: stats: %zu control samples in %lld.%03lld s of the virtual clock\n"
                      "quintara: stats: lateness of sample starts: median 0 us, 99th percentile 0 us, max 0 us "
                      "(%zu measured; 0 by construction on the virtual clock)\n"
                      "quintara: stats: CPU ",
                      rijen.size(), static_cast<long long>(klok_ms / 1000), static_cast<long long>(klok_ms % 1000),
                      rijen.size() - g.loops);
        EXPECT_EQ(fout.rfind(verwacht, 0), 0u) << g.keys << "\n"
                                               << fout;
        EXPECT_NE(fout.find("% of one core)\n"), std::string::npos) << fout;
    }
}

}  // namespace
