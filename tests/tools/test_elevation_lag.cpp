// SPDX-License-Identifier: GPL-2.0-or-later
// tools/elevation-lag on a small trace of both axes whose lags and pointing
// errors are worked by hand, and on a pass run by the program itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

const std::string tool = std::string(QUINTARA_SRC) + "/tools/elevation-lag";

// The tool's standard output and exit status.
int draai(const std::string& args, std::string& uit)
{
    uit.clear();
    FILE* f = popen((tool + " " + args + " 2>&1").c_str(), "r");
    if (!f) return -1;
    char buf[512];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) uit.append(buf, n);
    const int st = pclose(f);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// The fixture (12 bits, 0.087890625 degrees a count, tolerance 0.5 degrees,
// 5.69 counts).  Azimuth: set points 100 (the first, left out), 200 at 0.15 s
// and 4090 at 0.30 s; the antenna is within 5.69 counts of 200 first at
// 0.30 s (200) and of 4090 at 0.35 s (4092, the short way round): lags 0.15
// and 0.05.  Elevation: 50 (left out), 80 at 0.15 s reached at 0.25 s (75),
// 10 at 0.30 s reached at 0.40 s (14): 0.10 and 0.10.  Errors from 0.15 s on,
// in counts: azimuth 104 50 10 206 2 4 0 (median 10 = 0.88 degrees, largest
// 206 = 18.11), elevation 34 10 5 70 30 4 0 (median 10, largest 70 = 6.15).
TEST(ElevationLag, LagsAndErrorsOfATraceWorkedByHand)
{
    std::string uit;
    ASSERT_EQ(draai("--trace " + std::string(QUINTARA_SRC) + "/tests/tools/trace-elevatie.csv", uit), 0) << uit;
    EXPECT_EQ(uit,
              "| trace-elevatie.csv | - | azimuth | 2 | 2 | 0.10 | 0.15 | 0.15 | 0.88 | 18.11 | 18.11 |\n"
              "| trace-elevatie.csv | - | elevation | 2 | 2 | 0.10 | 0.10 | 0.10 | 0.88 | 6.15 | 6.15 |\n");
}

TEST(ElevationLag, APassRunByTheProgramGivesBothAxesAtBothStops)
{
    std::string uit;
    ASSERT_EQ(draai("--bin " + std::string(QUINTARA_BIN) + " " + QUINTARA_SRC + "/tests/net/gpredict-pass-c.txt", uit),
              0)
        << uit;
    for (const char* regel : {"| gpredict-pass-c.txt | 90 | azimuth |", "| gpredict-pass-c.txt | 90 | elevation |",
                              "| gpredict-pass-c.txt | 180 | azimuth |", "| gpredict-pass-c.txt | 180 | elevation |"})
        EXPECT_NE(uit.find(regel), std::string::npos) << regel << "\n"
                                                      << uit;
    // A trace without the elevation's columns is refused.
    EXPECT_NE(draai("--trace " + std::string(QUINTARA_SRC) + "/tests/tools/trace-small.csv", uit), 0);
    EXPECT_NE(uit.find("elevation-lag: the trace has no column el_positie"), std::string::npos) << uit;
}

}  // namespace
