// SPDX-License-Identifier: GPL-2.0-or-later
// Every screen against its golden image, pixel for pixel: the main screen on
// both screen sizes, the Scan questions, the three mode screens, the
// settings, the information screen and the scope, and the README's
// screenshots under docs/, each shot by the program from a key script
// (tests/golden/schermen.txt).  The test never writes a golden image:
// tools/update-goldens does, and a person looks at each one before it is
// committed.  A shot that differs is kept in golden-anders/ in the build
// directory.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pc/png.h"

namespace fs = std::filesystem;

namespace {

struct opname {
    std::string bestand, opties, toetsen;
};

std::vector<opname> opnamen()
{
    std::vector<opname> uit;
    std::ifstream f(std::string(QUINTARA_SRC) + "/tests/golden/schermen.txt");
    std::string regel;
    while (std::getline(f, regel)) {
        if (regel.empty() || regel[0] == '#') continue;
        const size_t a = regel.find('|'), b = regel.find('|', a + 1);
        if (b == std::string::npos) {
            uit.push_back({regel, "", ""});  // not a line of the table: the name check fails
            continue;
        }
        uit.push_back({regel.substr(0, a), regel.substr(a + 1, b - a - 1), regel.substr(b + 1)});
    }
    return uit;
}

std::string met_pad(std::string s, const std::string& pad)
{
    for (size_t k; (k = s.find("%s")) != std::string::npos;) s.replace(k, 2, pad);
    return s;
}

void PrintTo(const opname& o, std::ostream* os) { *os << o.bestand; }

struct Golden : ::testing::TestWithParam<opname> {};

TEST(GoldenTabel, NamesEveryScreenOnce)
{
    std::vector<std::string> namen;
    for (const opname& o : opnamen()) namen.push_back(o.bestand);
    EXPECT_EQ(namen, (std::vector<std::string>{
                         "tests/golden/hoofdscherm.png", "tests/golden/hoofdscherm-vga.png",
                         "tests/golden/scan-vragen.png", "tests/golden/scan.png", "tests/golden/continu.png",
                         "tests/golden/regel.png", "tests/golden/regel-vga.png", "tests/golden/instellen.png",
                         "tests/golden/informatie.png", "tests/golden/scoop-regel.png",
                         "tests/golden/scoop-continu.png", "docs/main-screen.png", "docs/main-screen-vga.png",
                         "docs/info-screen.png", "docs/mode-screen.png", "docs/settings-screen.png",
                         "docs/scope-regel.png", "docs/scan-mode.png", "docs/continu-mode.png",
                         "docs/regel-mode.png"}));
}

TEST_P(Golden, ShotMatchesTheGoldenImage)
{
    const opname& o = GetParam();
    std::string sjabloon = (fs::temp_directory_path() / "quintara-golden-XXXXXX").string();
    ASSERT_NE(mkdtemp(sjabloon.data()), nullptr);
    const fs::path map = sjabloon;
    const fs::path png = map / fs::path(o.bestand).filename();
    const std::string cmd = "'" QUINTARA_BIN "' --headless " + met_pad(o.opties, png.string()) + " --keys '" +
                            met_pad(o.toetsen, png.string()) + "' </dev/null >/dev/null 2>'" +
                            (map / "fout").string() + "'";
    const int st = std::system(cmd.c_str());
    std::vector<uint8_t> a, b;
    int ab = 0, ah = 0, bb = 0, bh = 0;
    const bool gelezen = lees_png(png.c_str(), a, ab, ah);
    const fs::path goud = fs::path(QUINTARA_SRC) / o.bestand;
    size_t anders = 0, eerste = 0;
    if (gelezen && lees_png(goud.c_str(), b, bb, bh) && ab == bb && ah == bh)
        for (size_t i = 0; i < a.size(); i++)
            if (a[i] != b[i] && anders++ == 0) eerste = i;
    const bool gelijk = gelezen && ab == bb && ah == bh && !b.empty() && anders == 0;
    const fs::path anders_map = fs::path(QUINTARA_BIN).parent_path() / "golden-anders";
    if (!gelijk && gelezen) {
        fs::create_directories(anders_map);
        fs::copy_file(png, anders_map / png.filename(), fs::copy_options::overwrite_existing);
    }
    fs::remove_all(map);
    ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << cmd;
    ASSERT_TRUE(gelezen) << "no shot: " << cmd;
    ASSERT_FALSE(b.empty()) << "no golden image " << goud << ": run tools/update-goldens";
    ASSERT_EQ(ab, bb);
    ASSERT_EQ(ah, bh);
    EXPECT_EQ(anders, 0u) << o.bestand << ": " << anders << " pixels differ, the first at (" << eerste % ab << ", "
                          << eerste / ab << "); this run's shot is in " << anders_map.string();
}

std::string naam(const ::testing::TestParamInfo<opname>& i)
{
    const fs::path pad = i.param.bestand;
    std::string n = (pad.parent_path() == "docs" ? "docs_" : "") + pad.stem().string();
    for (char& c : n)
        if (c == '-') c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Schermen, Golden, ::testing::ValuesIn(opnamen()), naam);

}  // namespace
