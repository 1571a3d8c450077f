// SPDX-License-Identifier: GPL-2.0-or-later
// The scope as the program draws it (its golden images, of a short Regel
// run and a Continu run, are with the screens' in test_golden.cpp): the
// trace of a run is the same byte for byte with the scope on;
// --trace-summary on such a trace; the options refused with one clear line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct uitkomst {
    int status;
    std::string uit, fout;
};

std::string lees(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class Scoop : public ::testing::Test {
protected:
    fs::path map;
    void SetUp() override
    {
        std::string sjabloon = (fs::temp_directory_path() / "scoop-XXXXXX").string();
        ASSERT_NE(mkdtemp(sjabloon.data()), nullptr);
        map = sjabloon;
    }
    void TearDown() override { fs::remove_all(map); }

    uitkomst draai(const std::string& args)
    {
        const fs::path uit = map / "stdout", fout = map / "stderr";
        const std::string cmd = "'" QUINTARA_BIN "' " + args + " </dev/null >'" + uit.string() + "' 2>'" +
                                fout.string() + "'";
        const int st = std::system(cmd.c_str());
        return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, lees(uit), lees(fout)};
    }
};

// Regel: Alt+Right, settled; then Alt+Right twice, shot 1.5 s into that step.
const char* const regel_toetsen = "+100 3 +1500 alt+right +3500 alt+right alt+right +1500";
// Continu: five Ups, two Downs, Esc, a while in the main menu (the gap).
const char* const continu_toetsen = "+100 2 +1000 up up up up up +4500 down down +3000 esc +5000";

TEST_F(Scoop, TraceIsTheSameWithTheScopeOn)
{
    for (const char* toetsen : {regel_toetsen, continu_toetsen}) {
        const std::string k = std::string(" --keys '") + toetsen + " esc +3000 5'";
        ASSERT_EQ(draai("--headless --trace '" + (map / "zonder.csv").string() + "'" + k).status, 0);
        ASSERT_EQ(draai("--headless --scope-screenshot '" + (map / "s.png").string() + "' --trace '" + (map / "met.csv").string() + "'" + k).status, 0);
        const std::string zonder = lees(map / "zonder.csv");
        EXPECT_GT(zonder.size(), 1000u);
        EXPECT_EQ(zonder, lees(map / "met.csv")) << toetsen;
    }
}

TEST_F(Scoop, TraceSummaryGivesOneLineAStep)
{
    const std::string trace = (map / "regel.csv").string();
    ASSERT_EQ(draai("--headless --trace '" + trace + "' --keys '" + regel_toetsen + " +3000 esc +3000 5'").status, 0);
    auto r = draai("--trace-summary '" + trace + "'");
    ASSERT_EQ(r.status, 0) << r.fout;
    // The first step is the one worked by hand in the core's tests; the
    // second, two Alt+Rights 0.05 s apart, is one step of 226 counts.
    EXPECT_EQ(r.uit,
              "Regel, step 1 at 1.60 s (K): 45.00 -> 54.93 deg (+9.93 deg): rise 1.60 s, overshoot "
              "0.0 % (0.00 deg), settling 2.50 s (band 0.00 deg), error +0.00 deg\n"
              "Regel, step 2 at 5.10 s (K): 54.93 -> 74.79 deg (+19.86 deg): rise 1.30 s, overshoot "
              "0.0 % (0.00 deg), settling 2.45 s (band 0.00 deg), error +0.00 deg\n");
    EXPECT_EQ(r.fout, "");
}

TEST_F(Scoop, BadOptionsAndTracesAreRefusedWithOneLine)
{
    std::ofstream(map / "kapot.csv") << "t_us,loop,sample,state,positie,snelheid,out,setpositie,setsnelheid,key\n"
                                        "0,regeling_continu,1,0,512,0,0,512,0,\n"
                                        "50000,regeling_continu,2,0,5000,0,0,512,0,\n";
    std::ofstream(map / "geen.csv") << "hallo\n";
    const struct {
        std::string args, fout;
    } gevallen[] = {
        {"--scope-seconds 1", "quintara: bad value '1' for --scope-seconds: give a whole number 2..600; see --help\n"},
        {"--scope-seconds 20x", "quintara: bad value '20x' for --scope-seconds: give a whole number 2..600; see --help\n"},
        {"--bits 15", "quintara: bad value '15' for --bits: give a whole number 1..14; see --help\n"},
        {"--scope-screenshot", "quintara: option --scope-screenshot needs a value after it; see --help\n"},
        {"--scope=1", "quintara: option --scope takes no value; see --help\n"},
        {"--trace-summary '" + (map / "nicht.csv").string() + "'",
         "quintara: --trace-summary: cannot read the trace " + (map / "nicht.csv").string() +
             ": No such file or directory; see --help\n"},
        {"--trace-summary '" + (map / "geen.csv").string() + "'",
         "quintara: " + (map / "geen.csv").string() +
             ": not a trace (its first line is not the header "
             "t_us,loop,sample,state,positie,snelheid,out,setpositie,setsnelheid,key)\n"},
        {"--trace-summary '" + (map / "kapot.csv").string() + "'",
         "quintara: " + (map / "kapot.csv").string() + " line 3: a position beyond the turn of 4096 counts\n"},
    };
    for (const auto& g : gevallen) {
        auto r = draai(g.args);
        EXPECT_EQ(r.status, 2) << g.args;
        EXPECT_EQ(r.fout, g.fout) << g.args;
    }
    // The same trace read with 13 bits has room for 5000.
    EXPECT_EQ(draai("--bits 13 --trace-summary '" + (map / "kapot.csv").string() + "'").status, 0);
}

}  // namespace
