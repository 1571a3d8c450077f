// SPDX-License-Identifier: GPL-2.0-or-later
// The whole program headless with --elevation: the option, and a Regel run
// read back from its trace file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "tests/core/spoor.h"

namespace {

// Takes the arguments by value, so putting the program name in front leaves the caller's list
// alone. The result is the error text, empty when the options are accepted.
std::string lees_van(std::vector<const char*> args, opdracht& o)
{
    args.insert(args.begin(), "quintara");
    return lees_opties(static_cast<int>(args.size()), args.data(), o);
}

TEST(ElevatieOptie, NinetyOrOneEightyAndNothingElse)
{
    // One struct serves all the calls, so going from 0 to 90 to 180 shows that each accepted
    // option overwrites the last value.
    opdracht o;
    EXPECT_EQ(lees_van({"--headless"}, o), "");
    EXPECT_EQ(o.elevatie, 0);
    EXPECT_EQ(lees_van({"--elevation"}, o), "");
    EXPECT_EQ(o.elevatie, 90);
    EXPECT_EQ(lees_van({"--elevation=90"}, o), "");
    EXPECT_EQ(o.elevatie, 90);
    EXPECT_EQ(lees_van({"--elevation=180"}, o), "");
    EXPECT_EQ(o.elevatie, 180);
    for (const char* fout : {"--elevation=45", "--elevation=", "--elevation=-90", "--elevation=90.0",
                             "--elevation=360"}) {
        // "--elevation=" is 12 characters, so "--elevation=45" leaves "45". The bare
        // "--elevation=" leaves an empty string, since substr may start exactly at the end.
        const std::string waarde = std::string(fout).substr(12);
        EXPECT_EQ(lees_van({fout}, o), "bad value '" + waarde +
                                           "' for --elevation: the highest elevation is 90 or 180 "
                                           "(degrees); see --help")
            << fout;
    }
}

// Runs the program once and hands back its whole trace. A bad exit is recorded without stopping
// the test, and a trace that can't be opened comes back as an empty string.
std::string draai(const std::string& opties, const std::string& pad)
{
    const std::string opdracht = std::string("'") + QUINTARA_BIN + "' --headless " + opties + " --trace '" +
                                 pad + "' > /dev/null";
    const int status = std::system(opdracht.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << opties;
    std::ifstream in(pad);
    std::stringstream tekst;
    tekst << in.rdbuf();
    // Removed once read, so a second run can use the same path without finding old rows.
    std::remove(pad.c_str());
    return tekst.str();
}

TEST(ElevatieProgramma, AltUpInRegelLandsTenDegreesUpAndTheHeaderNamesTheColumns)
{
    const std::string pad = "/tmp/quintara_elevatie_" + std::to_string(getpid()) + ".csv";
    const std::string keys = "--keys \"3 +1000 alt+up +8000 esc +3000 5\"";
    const std::string met = draai("--elevation " + keys, pad);
    EXPECT_EQ(met.substr(0, met.find('\n')),
              "t_us,loop,sample,state,positie,snelheid,out,setpositie,setsnelheid,key,"
              "el_positie,el_snelheid,el_out,el_setpositie");
    const std::vector<spoorrij> rijen = spoor_lees(met);
    ASSERT_FALSE(rijen.empty());
    // Ten degrees of 4096 counts is 4096 * 10 / 360 = 113.8, cut to 113.
    EXPECT_EQ(rijen.back().el_positie, 113u);
    EXPECT_EQ(rijen.back().el_setpositie, 113u);
    EXPECT_EQ(rijen.back().el_snelheid, 0);

    // Without the option the same rows lack only the last four columns.
    const std::string zonder = draai(keys, pad);
    std::istringstream a(met), b(zonder);
    std::string ra, rb;
    size_t n = 0;
    while (std::getline(b, rb)) {
        ASSERT_TRUE(std::getline(a, ra));
        size_t komma = ra.size();
        // Each search starts just left of the comma found before, so four rounds cut four columns:
        // "a,1,2,3,4" becomes "a".
        for (int k = 0; k < 4; ++k) komma = ra.rfind(',', komma - 1);
        ASSERT_EQ(ra.substr(0, komma), rb) << "row " << n;
        ++n;
    }
    // The loop reads the shorter trace first, so when that ends no line of the other has been
    // swallowed and an extra row would show here.
    EXPECT_FALSE(std::getline(a, ra));
    // n also counts the header line.
    EXPECT_EQ(n, rijen.size() + 1);
}

// A new resolution takes the elevation along in degrees: 113 counts of 12
// bits are 226 of 13 bits.
TEST(ElevatieProgramma, ANewResolutionKeepsTheElevationsDegrees)
{
    const std::string pad = "/tmp/quintara_elevatie_bits_" + std::to_string(getpid()) + ".csv";
    const std::vector<spoorrij> rijen = spoor_lees(
        draai("--elevation --keys \"3 +1000 alt+up +6000 esc +3000 4 +300 bksp bksp 1 3 enter +300 esc +300 3 "
              "+1000 esc +3000 5\"",
              pad));
    ASSERT_FALSE(rijen.empty());
    size_t tweede = 0;
    // Sample 1 opens a run. Starting at row 1 skips the first run's opening, so 0 means no second
    // run was found.
    for (size_t k = 1; k < rijen.size(); ++k)
        if (rijen[k].sample == 1) tweede = k;
    ASSERT_GT(tweede, 0u);
    EXPECT_EQ(rijen[tweede - 1].el_positie, 113u);
    // 1024 of 8192 is 45 degrees.
    EXPECT_EQ(rijen[tweede].positie, 1024u);
    // Ten degrees worked out afresh in 13 bits would give 227; 226 is the old count doubled.
    EXPECT_EQ(rijen[tweede].el_positie, 226u);
    EXPECT_EQ(rijen[tweede].el_setpositie, 226u);
    EXPECT_EQ(rijen.back().el_positie, 226u);
}

}  // namespace
