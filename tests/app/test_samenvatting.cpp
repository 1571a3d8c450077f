// SPDX-License-Identifier: GPL-2.0-or-later
// --trace-summary on traces that are not what they should be: endless input
// fails at once in flat memory (the program runs under an address-space
// limit of 256 MiB), a cut last row still gives the figures of the rows before
// it, a byte-order mark is no fault, and no byte of the file reaches the
// terminal raw.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <cstdio>
#include <vector>
#include <cstring>

#include "tests/support/map.h"

namespace fs = std::filesystem;

namespace {

#ifdef __SANITIZE_ADDRESS__
const std::string grens = "";
#else
const std::string grens = "prlimit --as=268435456";
#endif

struct uitkomst {
    int status;
    std::string uit, fout;
};

class Samenvatting : public MetMap {
protected:
    // `voor` | quintara --trace-summary PAD, under the memory limit (but in
    // the sanitizer build, whose shadow memory alone is more).
    uitkomst samenvatting(const std::string& pad, const std::string& voor = "")
    {
        const fs::path uit = map / "stdout", fout = map / "stderr";
        const std::string cmd = (voor.empty() ? "" : voor + " | ") + grens + " '" QUINTARA_BIN "' --trace-summary '" +
                                pad + "' >'" + uit.string() + "' 2>'" + fout.string() + "'";
        const int st = std::system(cmd.c_str());
        return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, lees_heel(uit), lees_heel(fout)};
    }

    // A trace of Regel with three steps.
    std::string trace()
    {
        const fs::path p = map / "regel.csv";
        const std::string cmd = "'" QUINTARA_BIN "' --headless --trace '" + p.string() +
                                "' --keys '+100 3 +2000 alt+right +3000 left left +2000 alt+left +3000 esc +3000 5' "
                                ">/dev/null";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        return lees_heel(p);
    }
};

TEST_F(Samenvatting, EndlessInputFailsAtOnceInFlatMemory)
{
    const struct {
        const char* pad;
        const char* voor;
        const char* aanhaling;
    } gevallen[] = {
        {"/dev/zero", "", "'\\x00\\x00\\x00"},
        {"/dev/stdin", "tr '\\0' a </dev/zero | head -c 1000000000", "'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa'..."},
    };
    for (const auto& g : gevallen) {
        const uitkomst u = samenvatting(g.pad, g.voor);
        EXPECT_EQ(u.status, 2) << g.pad << ": " << u.fout;
        EXPECT_EQ(u.uit, "");
        EXPECT_EQ(u.fout.rfind(std::string("quintara: ") + g.pad + " line 1: longer than 256 bytes", 0), 0u) << u.fout;
        EXPECT_NE(u.fout.find(g.aanhaling), std::string::npos) << u.fout;
        EXPECT_LT(u.fout.size(), 300u);
    }
}

// Millions of rows, more than the limit holds as records: the figures come
// in flat memory, the same for every copy of a run, and through a pipe too.
TEST_F(Samenvatting, MillionsOfRowsGiveTheirFiguresInFlatMemory)
{
    const std::string een = trace();
    const uitkomst enkel = samenvatting((map / "regel.csv").string());
    ASSERT_EQ(enkel.status, 0) << enkel.fout;
    ASSERT_EQ(std::count(enkel.uit.begin(), enkel.uit.end(), '\n'), 3);
    // Copies of the run's rows one after the other, each a call of its own
    // (its sample starts at 1 again), 20 s apart.
    const size_t kop = een.find('\n') + 1;
    std::vector<std::pair<int64_t, std::string>> rijen;
    for (size_t b = kop; b < een.size();) {
        const size_t e = een.find('\n', b);
        const size_t komma = een.find(',', b);
        rijen.emplace_back(std::stoll(een.substr(b, komma - b)), een.substr(komma, e + 1 - komma));
        b = e + 1;
    }
    ASSERT_LT(rijen.back().first, 20000000);
    const size_t kopieen = 6000000 / rijen.size() + 1;
    const fs::path groot = map / "groot.csv";
    {
        std::ofstream f(groot, std::ios::binary);
        f << een.substr(0, kop);
        std::string blok;
        for (size_t c = 0; c < kopieen; c++) {
            blok.clear();
            for (const auto& [t, rest] : rijen) blok += std::to_string(t + int64_t(c) * 20000000) + rest;
            f << blok;
        }
    }
    for (const std::string& voor : {std::string(), "cat '" + groot.string() + "'"}) {
        const uitkomst u = samenvatting(voor.empty() ? groot.string() : "/dev/stdin", voor);
        ASSERT_EQ(u.status, 0) << voor << u.fout;
        EXPECT_EQ(u.fout, "");
        EXPECT_EQ(static_cast<size_t>(std::count(u.uit.begin(), u.uit.end(), '\n')), 3 * kopieen);
        EXPECT_EQ(u.uit.substr(0, enkel.uit.size()), enkel.uit);
        // The last copy's last step: its number, and its start 20 s later a copy.
        const size_t laatste = u.uit.rfind('\n', u.uit.size() - 2) + 1;
        const std::string eigen = enkel.uit.substr(enkel.uit.rfind('\n', enkel.uit.size() - 2) + 1);
        const double t = std::stod(eigen.substr(eigen.find(" at ") + 4)) + 20.0 * double(kopieen - 1);
        char begin[64];
        std::snprintf(begin, sizeof begin, "Regel, step %zu at %.2f s", 3 * kopieen, t);
        EXPECT_EQ(u.uit.substr(laatste, std::strlen(begin)), begin);
        EXPECT_EQ(u.uit.substr(laatste + std::strlen(begin)), eigen.substr(eigen.find(" s (") + 2));
    }
}

TEST_F(Samenvatting, ACutLastRowLeavesTheFiguresOfTheRowsBeforeIt)
{
    const std::string heel = trace();
    std::ofstream(map / "heel.csv") << heel;
    const uitkomst goed = samenvatting((map / "heel.csv").string());
    ASSERT_EQ(goed.status, 0) << goed.fout;
    ASSERT_EQ(goed.uit.substr(0, 30), "Regel, step 1 at 2.10 s (K): 4");
    EXPECT_NE(goed.uit.find("\nRegel, step 3 at 7.10 s (K): "), std::string::npos) << goed.uit;

    // Cut in the middle of the last row, as a full disk or a kill leaves it:
    // the figures of the rows before it, and a warning.
    const size_t laatste = heel.rfind('\n', heel.size() - 2) + 1;
    std::ofstream(map / "cut.csv") << heel.substr(0, laatste + 7);
    std::ofstream(map / "zonder.csv") << heel.substr(0, laatste);
    const uitkomst cut = samenvatting((map / "cut.csv").string());
    EXPECT_EQ(cut.status, 0);
    EXPECT_NE(cut.uit, "");
    EXPECT_EQ(cut.uit, samenvatting((map / "zonder.csv").string()).uit);
    const size_t regels = static_cast<size_t>(std::count(heel.begin(), heel.end(), '\n'));
    EXPECT_EQ(cut.fout, "quintara: warning: " + (map / "cut.csv").string() + " line " + std::to_string(regels) +
                            ": the last row has no end of line (cut off?): left out\n");

    // A byte-order mark in front changes nothing.
    std::ofstream(map / "bom.csv") << "\xEF\xBB\xBF" << heel;
    const uitkomst bom = samenvatting((map / "bom.csv").string());
    EXPECT_EQ(bom.status, 0) << bom.fout;
    EXPECT_EQ(bom.uit, goed.uit);
}

TEST_F(Samenvatting, NoByteOfTheFileReachesTheTerminalRaw)
{
    const std::string kop = "t_us,loop,sample,state,positie,snelheid,out,setpositie,setsnelheid,key\n";
    const struct {
        const char* naam;
        std::string rij;
        const char* fout;
    } gevallen[] = {
        {"escape", "0,\x1B]2;titel\a\x1B[2J,1,0,0,0,0,0,0,\n", "unknown loop '\\x1B]2;titel\\x07\\x1B[2J'\n"},
        {"long field", "0,regeling,1,0," + std::string(200, '9') + ",0,0,0,0,\n",
         "bad value '9999999999999999999999999999999999999999'... in column positie\n"},
        {"nul", std::string("0,regeling,1,0,12\0x,0,0,0,0,\n", 29), "bad value '12\\x00x' in column positie\n"},
        {"eight-bit",
         "0,regeling_continu,1,0,0,0,0,0,0,\x9B"
         "2J\n",
         "bad value '\\x9B2J' in column key\n"},
    };
    for (const auto& g : gevallen) {
        const fs::path p = map / "rij.csv";
        std::ofstream(p, std::ios::binary) << kop << g.rij;
        const uitkomst u = samenvatting(p.string());
        EXPECT_EQ(u.status, 2) << g.naam;
        EXPECT_EQ(u.fout, "quintara: " + p.string() + " line 2: " + g.fout) << g.naam;
    }
}

}  // namespace

namespace {

// The elevation's steps come after the azimuth's, with the figures the same
// step of the azimuth has: the two axes are the same drive under the same law.
TEST_F(Samenvatting, ElevationStepsHaveTheFiguresOfTheSameAzimuthStep)
{
    auto draai = [&](const std::string& naam, const std::string& opties) {
        const fs::path p = map / naam;
        const std::string cmd = "'" QUINTARA_BIN "' --headless " + opties + " --trace '" + p.string() + "' >/dev/null";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        const uitkomst u = samenvatting(p.string());
        EXPECT_EQ(u.status, 0) << u.fout;
        return u.uit;
    };
    const std::string az =
        draai("az.csv", "--keys '3 +1000 alt+right +4000 alt+right +4000 alt+left +4000 esc +3000 5'");
    const std::string el =
        draai("el.csv", "--elevation --keys '3 +1000 alt+up +4000 alt+up +4000 alt+down +4000 esc +3000 5'");
    ASSERT_EQ(std::count(el.begin(), el.end(), '\n'), 3) << el;
    ASSERT_EQ(std::count(az.begin(), az.end(), '\n'), 3) << az;
    EXPECT_EQ(el.substr(0, 44), "Elevatie, step 1 at 1.00 s (K): 0.00 -> 9.93");
    auto cijfers = [](const std::string& tekst, size_t regel) {
        size_t b = 0;
        for (size_t k = 0; k < regel; ++k) b = tekst.find('\n', b) + 1;
        const std::string r = tekst.substr(b, tekst.find('\n', b) - b);
        return r.substr(r.find("): rise"));
    };
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(cijfers(el, k), cijfers(az, k)) << k;

    // A row that lacks the elevation's columns under their header.
    std::string trace = lees_heel(map / "el.csv");
    const size_t tweede = trace.find('\n') + 1;
    const size_t eind = trace.find('\n', tweede);
    std::string rij = trace.substr(tweede, eind - tweede);
    for (int k = 0; k < 4; ++k) rij = rij.substr(0, rij.rfind(','));
    std::ofstream(map / "kort.csv") << trace.substr(0, tweede) << rij << "\n";
    const uitkomst kort = samenvatting((map / "kort.csv").string());
    EXPECT_EQ(kort.status, 2);
    EXPECT_EQ(kort.fout, "quintara: " + (map / "kort.csv").string() + " line 2: 10 fields, the header has 14\n");
}

}  // namespace
