// SPDX-License-Identifier: GPL-2.0-or-later
// Hamlib's clients steer both axes of a headless real-time run with
// --elevation, in Regel: its network rotator (rotctl -m 2), its Python
// binding, and its serial backends of the az/el controllers on the
// program's pseudo-terminal each set 200 degrees of azimuth and 30 of
// elevation and read them back once the antenna is there.  Without the
// option a negative azimuth is the direction it names.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/core/spoor.h"
#include "tests/net/programma.h"

namespace {

// 200 and 30 degrees: 2276 and 341 counts of 12 bits, 200.04 and 29.97.
constexpr double doel_az = 200.0, doel_el = 30.0;
constexpr unsigned doel_az_tel = 2276, doel_el_tel = 341;

bool dichtbij(const std::string& uit, double az, double el)
{
    double a = 0, e = 0;
    return std::sscanf(uit.c_str(), "%lf\n%lf", &a, &e) == 2 && std::fabs(a - az) <= 0.5 &&
           std::fabs(e - el) <= 0.5;
}

// `client` (rotctl's model and port) sets the pair, repeated until the loop
// takes it, and reads until both axes are there, within 30 s.
void zet_en_lees(const std::string& prog, const std::string& client)
{
    auto start = std::chrono::steady_clock::now();
    auto voorbij = [&](int s) { return std::chrono::steady_clock::now() - start > std::chrono::seconds(s); };
    std::string uit;
    bool weg = false;
    // Before Regel runs the set is refused ("not available", exit status 2).
    while (!weg && !voorbij(6))
        weg = rotctl(prog, client + " P 200 30 p", uit) == 0 && !dichtbij(uit, 45.0, 0.0);
    ASSERT_TRUE(weg) << "the antenna never moved: " << uit;
    bool aan = false;
    while (!aan && !voorbij(30)) {
        ASSERT_EQ(rotctl(prog, client + " p", uit), 0) << uit;
        aan = dichtbij(uit, doel_az, doel_el);
    }
    EXPECT_TRUE(aan) << "never read both axes there: " << uit;
}

// The end of the run, and the trace: the loop's set points are the pair's counts.
void einde(programma& p, const std::string& spoorpad)
{
    kill(p.pid, SIGTERM);
    EXPECT_EQ(programma_einde(p, 10), 128 + SIGTERM) << p.fout;
    std::vector<spoorrij> rijen = spoor_lees(lees_bestand(spoorpad));
    ASSERT_FALSE(rijen.empty());
    EXPECT_EQ(rijen.back().setpositie, doel_az_tel);
    const std::string tekst = lees_bestand(spoorpad);
    const size_t kop = tekst.find('\n');
    ASSERT_NE(tekst.rfind("el_setpositie", kop), std::string::npos) << tekst.substr(0, kop);
    // The last column of the last row: the elevation's set position.
    const size_t laatste = tekst.rfind('\n', tekst.size() - 2);
    const std::string rij = tekst.substr(laatste + 1);
    EXPECT_EQ(std::atoi(rij.c_str() + rij.rfind(',') + 1), int(doel_el_tel)) << rij;
    std::remove(spoorpad.c_str());
}

TEST(ElevatiePeers, NetworkRotctlSetsAndReadsBothAxes)
{
    std::string prog = zoek_programma("rotctl");
    if (prog.empty())
        GTEST_SKIP() << "rotctl (Debian package libhamlib-utils) is not installed";
    const std::string spoorpad = kladpad("el-net.csv"), uitpad = kladpad("el-net.out");
    programma p = programma_start({"--elevation", "--trace", spoorpad, "--keys", "+100 3"}, uitpad);
    ASSERT_GT(p.pid, 0);
    ASSERT_NE(p.poort, 0) << p.fout;
    const std::string client = "-m 2 -r 127.0.0.1:" + std::to_string(p.poort);
    zet_en_lees(prog, client);
    // Beyond the upper stop: refused by the client, which read the limits.
    std::string uit;
    EXPECT_NE(rotctl(prog, client + " P 200 95", uit), 0) << uit;
    einde(p, spoorpad);
    std::remove(uitpad.c_str());
}

// Without the option: a -180..180 tracker's west of north is taken as the
// direction it names.
TEST(ElevatiePeers, WithoutTheOptionANegativeAzimuthTurnsTheAntennaTo315)
{
    std::string prog = zoek_programma("rotctl");
    if (prog.empty())
        GTEST_SKIP() << "rotctl (Debian package libhamlib-utils) is not installed";
    const std::string spoorpad = kladpad("el-west.csv"), uitpad = kladpad("el-west.out");
    programma p = programma_start({"--trace", spoorpad, "--keys", "+100 3"}, uitpad);
    ASSERT_GT(p.pid, 0);
    ASSERT_NE(p.poort, 0) << p.fout;
    const std::string client = "-m 2 -r 127.0.0.1:" + std::to_string(p.poort);
    auto start = std::chrono::steady_clock::now();
    auto voorbij = [&](int s) { return std::chrono::steady_clock::now() - start > std::chrono::seconds(s); };
    std::string uit;
    while (rotctl(prog, client + " P -45 0", uit) != 0 && !voorbij(6)) {
    }
    bool aan = false;
    while (!aan && !voorbij(30)) {
        ASSERT_EQ(rotctl(prog, client + " p", uit), 0) << uit;
        aan = dichtbij(uit, 315.0, 0.0);
    }
    EXPECT_TRUE(aan) << uit;
    kill(p.pid, SIGTERM);
    EXPECT_EQ(programma_einde(p, 10), 128 + SIGTERM) << p.fout;
    // 315 degrees are 3584 counts; the trace has no elevation columns.
    const std::string tekst = lees_bestand(spoorpad);
    EXPECT_EQ(tekst.find("el_"), std::string::npos);
    std::vector<spoorrij> rijen = spoor_lees(tekst);
    ASSERT_FALSE(rijen.empty());
    EXPECT_EQ(rijen.back().setpositie, 3584u);
    std::remove(spoorpad.c_str());
    std::remove(uitpad.c_str());
}

// The Python binding reads the limits and the type, sets and gets both axes.
TEST(ElevatiePeers, PythonHamlibSeesAnAzElRotatorWithItsStops)
{
    const std::string py = "/usr/bin/python3";
    std::string uit;
    if (rotctl(py, "-c 'import Hamlib'", uit) != 0)
        GTEST_SKIP() << "python3-hamlib is not installed";
    const std::string spoorpad = kladpad("el-py.csv"), uitpad = kladpad("el-py.out");
    programma p = programma_start({"--elevation=180", "--trace", spoorpad, "--keys", "+100 3"}, uitpad);
    ASSERT_GT(p.pid, 0);
    ASSERT_NE(p.poort, 0) << p.fout;
    const std::string script =
        "import Hamlib, time\n"
        "Hamlib.rig_set_debug(Hamlib.RIG_DEBUG_NONE)\n"
        "r = Hamlib.Rot(Hamlib.ROT_MODEL_NETROTCTL)\n"
        "r.set_conf('rot_pathname', '127.0.0.1:" +
        std::to_string(p.poort) +
        "')\n"
        "r.open()\n"
        "azel = Hamlib.ROT_FLAG_AZIMUTH | Hamlib.ROT_FLAG_ELEVATION\n"
        "print(r.caps.rot_type == azel, r.state.min_az, r.state.max_az, r.state.min_el, r.state.max_el)\n"
        "t = time.time()\n"
        "while time.time() - t < 4:\n"
        "    r.set_position(200, 135)\n"
        "    if r.error_status == 0: break\n"
        "    time.sleep(0.1)\n"
        "while time.time() - t < 9:\n"
        "    az, el = r.get_position()\n"
        "    if abs(az - 200) <= 0.5 and abs(el - 135) <= 0.5: break\n"
        "    time.sleep(0.2)\n"
        "print(round(az), round(el))\n";
    FILE* f = std::fopen(kladpad("el.py").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(script.c_str(), f);
    std::fclose(f);
    // At most 10 s, as every peer run.
    ASSERT_EQ(rotctl(py, kladpad("el.py"), uit), 0) << uit;
    EXPECT_EQ(uit, "True -180.0 450.0 0.0 180.0\n200 135\n");
    std::remove(kladpad("el.py").c_str());
    kill(p.pid, SIGTERM);
    EXPECT_EQ(programma_einde(p, 10), 128 + SIGTERM) << p.fout;
    std::remove(spoorpad.c_str());
    std::remove(uitpad.c_str());
}

struct model {
    int nummer;
    const char* protocol;
};

class ElevatieSerieel : public ::testing::TestWithParam<model> {};

TEST_P(ElevatieSerieel, SetsAndReadsBothAxesOnThePty)
{
    const model& m = GetParam();
    std::string prog = zoek_programma("rotctl");
    if (prog.empty())
        GTEST_SKIP() << "rotctl (Debian package libhamlib-utils) is not installed";
    const std::string naam = std::string("el-") + m.protocol;
    const std::string spoorpad = kladpad((naam + ".csv").c_str()), uitpad = kladpad((naam + ".out").c_str());
    programma p = programma_start({"--elevation", "--serial", m.protocol, "--trace", spoorpad, "--keys", "+100 3"},
                                  uitpad);
    ASSERT_GT(p.pid, 0);
    const std::string pty = programma_regel(p, std::string("serial ") + m.protocol + " on ", 10);
    ASSERT_FALSE(pty.empty()) << p.fout;
    zet_en_lees(prog, "-m " + std::to_string(m.nummer) + " -r " + pty);
    einde(p, spoorpad);
    std::remove(uitpad.c_str());
}

INSTANTIATE_TEST_SUITE_P(Modellen, ElevatieSerieel,
                         ::testing::Values(model{601, "gs232a"}, model{603, "gs232b"}, model{202, "easycomm2"},
                                           model{204, "easycomm3"}, model{901, "rot2prog"}));

}  // namespace
