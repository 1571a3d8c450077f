// SPDX-License-Identifier: GPL-2.0-or-later
// quintara --bode: the frequency response of Regel and Continu as the
// program measures it, against what a servo loop's response must look
// like, against a run of the program itself steered by a tracking
// program's requests one each sample and fitted from its trace, and with
// the settings of --set; the refusals of bad loops, amplitudes and sets;
// and --bode-out through the output writer.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/aandrijving.h"
#include "core/frequentie.h"
#include "core/samplerij.h"
#include "core/trace_lezen.h"
#include "tests/support/map.h"

namespace fs = std::filesystem;

namespace {

struct uitkomst {
    int status = -1;
    std::string uit, fout;
};

struct rij {
    double f, db, fase, onverklaard, model_db, model_fase;
};

class Bode : public MetMap {
protected:
    uitkomst draai(const std::string& args)
    {
        const std::string cmd = "'" QUINTARA_BIN "' " + args + " </dev/null >'" + (map / "uit").string() + "' 2>'" +
                                (map / "fout").string() + "'";
        const int r = std::system(cmd.c_str());
        return {WIFEXITED(r) ? WEXITSTATUS(r) : -1, lees_heel(map / "uit"), lees_heel(map / "fout")};
    }

    // The rows of a --bode-out file, its header checked.
    std::vector<rij> rijen(const std::string& naam)
    {
        std::istringstream in(lees_heel(map / naam));
        std::string r;
        std::getline(in, r);
        EXPECT_EQ(r, "frequency_hz,gain_db,phase_deg,unexplained,model_gain_db,model_phase_deg");
        std::vector<rij> uit;
        while (std::getline(in, r)) {
            rij x;
            double* v[] = {&x.f, &x.db, &x.fase, &x.onverklaard, &x.model_db, &x.model_fase};
            const char* p = r.c_str();
            for (double* w : v) {
                char* eind;
                *w = std::strtod(p, &eind);
                EXPECT_NE(eind, p) << r;
                p = *eind == ',' ? eind + 1 : eind;
            }
            uit.push_back(x);
        }
        return uit;
    }

    // The rows of a trace of 12 bits.
    std::vector<samplerij> spoor_van(const std::string& naam)
    {
        const int fd = open((map / naam).c_str(), O_RDONLY);
        std::vector<samplerij> rijen;
        std::string fout, waarschuwing;
        EXPECT_TRUE(trace_lees(fd, naam.c_str(), 4096, rijen, fout, waarschuwing)) << fout;
        close(fd);
        return rijen;
    }

    // The figure after `naam` on standard output, as a number.
    static double figuur(const std::string& uit, const std::string& naam)
    {
        const size_t i = uit.find(naam);
        EXPECT_NE(i, std::string::npos) << naam << " missing in\n"
                                        << uit;
        return i == std::string::npos ? NAN : std::strtod(uit.c_str() + i + naam.size(), nullptr);
    }
};

TEST_F(Bode, RegelFollowsLikeAServoAndLagsMoreAsTheFrequencyRises)
{
    const uitkomst u = draai("--headless --bode regel --bode-out " + (map / "r.csv").string());
    ASSERT_EQ(u.status, 0) << u.fout;
    EXPECT_EQ(u.fout, "");
    const std::vector<rij> r = rijen("r.csv");
    ASSERT_EQ(r.size(), 27u);
    EXPECT_NEAR(r[0].f, 0.01, 1e-12);
    EXPECT_NEAR(r.back().f, 3.98107, 1e-5);
    // At the lowest frequency it follows: gain 0 dB, a small lag (the dead
    // band lags even there).
    EXPECT_NEAR(r[0].db, 0.0, 0.5);
    EXPECT_LE(r[0].fase, 0.0);
    EXPECT_GE(r[0].fase, -10.0);
    for (size_t k = 1; k < r.size(); ++k) EXPECT_LT(r[k].fase, r[k - 1].fase) << r[k].f << " Hz";
    // The printed bandwidth lies between the two rows that bracket -3 dB.
    size_t k = 1;
    while (k < r.size() && !(r[k].db < -3.0)) ++k;
    ASSERT_LT(k, r.size()) << "never below -3 dB";
    ASSERT_GE(r[k - 1].db, -3.0);
    const double bw = figuur(u.uit, "bandwidth (-3 dB): ");
    EXPECT_GT(bw, r[k - 1].f);
    EXPECT_LT(bw, r[k].f);
    // Peak and the lag of 90 degrees: a row's figures, and the crossing.
    EXPECT_NE(u.uit.find("peak gain: "), std::string::npos);
    const double f90 = figuur(u.uit, "lag of 90 degrees: at ");
    size_t j = 1;
    while (j < r.size() && r[j].fase > -90.0) ++j;
    ASSERT_LT(j, r.size());
    EXPECT_GT(f90, r[j - 1].f);
    EXPECT_LE(f90, r[j].f);
    // The method is stated in the header.
    for (const char* s : {"settings: aantalbits=12 periode=50000", "ten a decade from 0.01 Hz",
                          "at least three periods and 10 s", "at least 20 s", "lag negative", "model: "})
        EXPECT_NE(u.uit.find(s), std::string::npos) << s;
}

// The 0.05 Hz row against the program itself: Regel entered from the menu,
// the same sine sent as one az: request each sample, the response fitted
// from the trace the same way.
TEST_F(Bode, TheRowAt005HzIsWhatATrackingProgramsRequestsGive)
{
    const double f = bode_frequentie(7), T = 0.05, res = 360.0 / 4096;
    const bode_venster v = bode_venster_van(f, 50000);
    const uint32_t n = v.inschakel + v.samples;
    std::vector<int> s(n);
    std::string keys = "+100 3 +2000";
    for (uint32_t j = 0; j < n; ++j) {
        s[j] = static_cast<int>(std::lround(2048 + 512 * std::sin(2 * M_PI * f * j * T)));
        char t[48];
        std::snprintf(t, sizeof t, " +50 az:%.9f", s[j] * res);
        keys += t;
    }
    keys += " +2000 esc +4000 5\n";
    std::ofstream(map / "keys") << keys;
    uitkomst u = draai("--headless --keys-file " + (map / "keys").string() + " --trace " + (map / "t.csv").string());
    ASSERT_EQ(u.status, 0) << u.fout;

    const std::vector<samplerij> spoor = spoor_van("t.csv");
    size_t k0 = 0;
    while (k0 < spoor.size() && !(spoor[k0].lus == lus_regel && spoor[k0].bron != 0)) ++k0;
    ASSERT_LE(k0 + n, spoor.size());
    std::vector<double> y;
    for (uint32_t j = 0; j < n; ++j) {
        const samplerij& r = spoor[k0 + j];
        // One request taken in every sample, in order.
        ASSERT_EQ(r.bron, 'P') << j;
        ASSERT_EQ(r.aanvraag, s[j]) << j;
        if (j >= v.inschakel) y.push_back(kortste_verschil(r.positie, 2048, 4096));
    }
    const sinuspassing tijd = sinus_passen(y.data(), y.size(), f, T, v.inschakel * T, 512);

    u = draai("--headless --bode regel --bode-out " + (map / "r.csv").string());
    ASSERT_EQ(u.status, 0) << u.fout;
    const rij b = rijen("r.csv")[7];
    EXPECT_NEAR(b.f, f, 1e-5);
    EXPECT_NEAR(b.db, tijd.versterking_db, 0.3);
    EXPECT_NEAR(b.fase, tijd.fase_graden, 3.0);
    std::printf("%.4f Hz: --bode %.3f dB %.2f deg, the requests' trace %.3f dB %.2f deg\n", f, b.db, b.fase,
                tijd.versterking_db, tijd.fase_graden);
}

TEST_F(Bode, AtOneDegreeTheDeadBandHoldsTheAntennaTheModelStaysTheSame)
{
    ASSERT_EQ(draai("--headless --bode regel --bode-out " + (map / "r45.csv").string()).status, 0);
    const uitkomst u = draai("--headless --bode regel:1 --bode-out " + (map / "r1.csv").string());
    ASSERT_EQ(u.status, 0) << u.fout;
    const std::vector<rij> a = rijen("r45.csv"), b = rijen("r1.csv");
    ASSERT_EQ(a.size(), b.size());
    // 11 counts of error give a drive output of 1: inside the dead band.
    EXPECT_TRUE(b[0].db < a[0].db - 3.0 || b[0].onverklaard > a[0].onverklaard + 0.1) << b[0].db;
    for (size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(a[k].model_db, b[k].model_db);
        EXPECT_EQ(a[k].model_fase, b[k].model_fase);
    }
    EXPECT_NE(u.uit.find("set position 180 + 1 sin(2 pi f t) degrees"), std::string::npos);
}

TEST_F(Bode, ContinuHasABandwidthAroundAMeanThatKeepsItsSign)
{
    const uitkomst u = draai("--bode continu --bode-out " + (map / "c.csv").string());
    ASSERT_EQ(u.status, 0) << u.fout;
    const std::vector<rij> r = rijen("c.csv");
    EXPECT_NEAR(r[0].db, 0.0, 0.5);
    const double bw = figuur(u.uit, "bandwidth (-3 dB): ");
    EXPECT_GT(bw, r[0].f);
    EXPECT_LT(bw, r.back().f);
    // 51 +- 20.4 counts a sample: never below 0.
    EXPECT_NE(u.uit.find("set speed 51 + 20.4 sin(2 pi f t) counts a sample"), std::string::npos) << u.uit;
    // Far from the limits and the dead band the loop is the linear model
    // (whose own test is the linear loop stepped sample by sample): a sample
    // late or early would be 18 degrees at 1 Hz.
    for (const rij& x : r) {
        if (x.f > 1.0 + 1e-9) break;
        EXPECT_NEAR(x.db, x.model_db, 0.5) << x.f << " Hz";
        EXPECT_NEAR(x.fase, x.model_fase, 5.0) << x.f << " Hz";
    }
    EXPECT_NE(u.uit.find("never changes sign"), std::string::npos);
}

TEST_F(Bode, SettingsOfTheCommandLine)
{
    // At 20 ms the dead band is 14 counts: the gains must be raised with the
    // period for the check to take the set.
    uitkomst u = draai("--set periode=20000 --set kpr=0.14 --set Kpl=0.14 --bode regel --bode-out " +
                       (map / "r.csv").string());
    ASSERT_EQ(u.status, 0) << u.fout;
    EXPECT_NE(u.uit.find("settings: aantalbits=12 periode=20000 maxout=102 minout=-102 Kpr=0.14 Kpl=0.14"),
              std::string::npos)
        << u.uit;
    const std::vector<rij> r = rijen("r.csv");
    // Up to a quarter of 50 Hz: 10 Hz is the last row, 12.6 Hz would be over.
    ASSERT_EQ(r.size(), 31u);
    EXPECT_NEAR(r.back().f, 10.0, 1e-9);

    // A mode runs with them too: Regel's samples 20 ms apart.
    u = draai(
        "--headless --set periode=20000 --set Kpr=0.14 --set Kpl=0.14 --keys '+100 3 +1000 esc +3000 5' "
        "--trace " +
        (map / "t.csv").string());
    ASSERT_EQ(u.status, 0) << u.fout;
    const std::vector<samplerij> spoor = spoor_van("t.csv");
    ASSERT_GT(spoor.size(), 2u);
    EXPECT_EQ(spoor[0].lus, lus_regel);
    EXPECT_EQ(spoor[1].t_us - spoor[0].t_us, 20000);

    // The limits are checked against the resolution given after them.
    u = draai(
        "--set maxout=3000 --set minout=-3000 --set Kpir=0.1 --set Kpil=0.1 --set periode=65535 "
        "--set aantalbits=14 --bode regel");
    EXPECT_EQ(u.status, 0) << u.fout;
    EXPECT_NE(u.uit.find("settings: aantalbits=14 periode=65535 maxout=3000 minout=-3000"), std::string::npos);

    // At 14 bits the antenna starts at 45 degrees as at 12: 2048 counts.
    u = draai("--headless --set aantalbits=14 --keys '+100 3 +1000 esc +3000 5' --trace " + (map / "t.csv").string());
    ASSERT_EQ(u.status, 0) << u.fout;
    const std::string t = lees_heel(map / "t.csv");
    EXPECT_NE(t.find("\n100000,regeling_continu,1,0,2048,0,0,2048,0,\n"), std::string::npos) << t.substr(0, 200);
}

TEST_F(Bode, RefusedWithTheRangeOrTheChecksMessage)
{
    const struct {
        const char* args;
        const char* fout;
    } gevallen[] = {
        {"--bode regels", "bad value 'regels' for --bode: give regel[:DEGREES] or continu[:PERCENT]"},
        {"--bode regel:x",
         "bad amplitude in 'regel:x' for --bode: the amplitude of regel is 0.0879 to 90 degrees "
         "at 12 bits (one count to a quarter turn)"},
        {"--bode regel:-5", "bad amplitude in 'regel:-5' for --bode: the amplitude of regel is 0.0879 to 90"},
        {"--bode regel:90.5", "option --bode regel:90.5: out of range: the amplitude of regel is 0.0879 to 90"},
        {"--bode regel:0.05", "option --bode regel:0.05: out of range: the amplitude of regel is 0.0879 to 90"},
        {"--bode continu:50.5",
         "option --bode continu:50.5: out of range: the amplitude of continu is 0.98 to 50 % "
         "of the largest set speed, 102 counts a sample"},
        {"--bode regel --bode continu", "option --bode given twice"},
        {"--bode-out x.csv", "option --bode-out needs --bode"},
        {"--bode regel --keys 3", "option --bode runs the loop alone"},
        {"--bode regel --trace t.csv", "it takes --set and --bode-out, not --trace"},
        // The set as Instellen checks it, with its message.
        {"--set Kpr=0.01 --bode regel",
         "option --set: Instellen refuses the set: Kpr te klein: motor start niet; "
         "dode zone 6: Kpr boven 0.05941"},
        {"--set periode=20000 --bode regel", "Instellen refuses the set: Kpr te klein"},
        {"--set Kpr=0 --bode regel", "option --set Kpr=0: Kpr moet groter dan 0 zijn (toegestaan: groter dan 0)"},
        {"--set periode=100", "option --set periode=100: periode buiten bereik (toegestaan: 153 tot 65535 \xC2\xB5s)"},
        {"--set maxout=3000", "option --set maxout=3000: maxout buiten bereik (bij 12 bits: 1 tot 2047)"},
        {"--set maxout=3000 --set aantalbits=11", "option --set maxout=3000: maxout buiten bereik (bij 11 bits: 1 tot 1023)"},
        {"--set periode=99999", "option --set periode=99999: periode buiten bereik"},
        {"--set minout=5-", "bad value '5-' for --set minout: up to 6 characters, digits and a leading '-'"},
        {"--set periode=050000", "bad value '050000' for --set periode: up to 5 characters, digits ("},
        {"--set Kpr=1e3", "bad value '1e3' for --set Kpr: up to 8 characters, digits and a point"},
        {"--set kp=1", "bad value 'kp=1' for --set: give FIELD=VALUE, FIELD one of aantalbits, periode"},
    };
    for (const auto& g : gevallen) {
        const uitkomst u = draai(g.args);
        EXPECT_EQ(u.status, 2) << g.args;
        EXPECT_EQ(u.uit, "") << g.args;
        EXPECT_EQ(u.fout.rfind("quintara: ", 0), 0u) << g.args << "\n"
                                                     << u.fout;
        EXPECT_NE(u.fout.find(g.fout), std::string::npos) << g.args << "\n"
                                                          << u.fout;
        EXPECT_EQ(u.fout.find('\n'), u.fout.size() - 1) << g.args;
    }
}

// --bode-out through the output writer: a full device, links, and a pipe
// whose reader has gone.  A run that could not write it all says so.
TEST_F(Bode, TheOutputFileGoesThroughTheOutputWriter)
{
    ASSERT_EQ(draai("--bode regel --bode-out " + (map / "ref.csv").string()).status, 0);
    const std::string verwacht = lees_heel(map / "ref.csv");
    ASSERT_GT(verwacht.size(), 1000u);
    const struct {
        const char* naam;
        const char* voor;
        const char* pad;
        int status;
        const char* heel;  // where the whole output must be, "" none
        const char* fout;  // the start of the error, "" none
    } gevallen[] = {
        {"/dev/full", "", "/dev/full", 4, "", "quintara: --bode-out: cannot write /dev/full: No space left on device"},
        {"a link to /dev/full", "ln -s /dev/full uit", "uit", 4, "", "quintara: --bode-out: cannot write uit: No space"},
        {"a link to a file", "echo old > doel; ln -s doel uit", "uit", 0, "doel", ""},
        {"links planted at temporary names",
         "echo old > slachtoffer; ln -s slachtoffer .uit.tmp; "
         "ln -s slachtoffer uit.tmp",
         "uit", 0, "uit", ""},
        {"a directory", "mkdir uit", "uit", 2, "", "quintara: --bode-out: cannot write uit: it is a directory"},
    };
    for (const auto& g : gevallen) {
        const fs::path d = map / "geval";
        fs::remove_all(d);
        fs::create_directory(d);
        const std::string cmd = "cd '" + d.string() + "' && " + (*g.voor ? std::string(g.voor) + " && " : "") + "'" +
                                QUINTARA_BIN + "' --bode regel --bode-out " + g.pad + " >/dev/null 2>fout";
        const int r = std::system(cmd.c_str());
        EXPECT_EQ(WIFEXITED(r) ? WEXITSTATUS(r) : -1, g.status) << g.naam;
        const std::string fout = lees_heel(d / "fout");
        if (*g.fout) {
            EXPECT_EQ(fout.rfind(g.fout, 0), 0u) << g.naam << ": " << fout;
        } else {
            EXPECT_EQ(fout, "") << g.naam;
        }
        if (*g.heel) {
            EXPECT_TRUE(lees_heel(d / g.heel) == verwacht) << g.naam;
        }
        if (fs::exists(d / "slachtoffer")) {
            EXPECT_EQ(lees_heel(d / "slachtoffer"), "old\n") << g.naam;
        }
        for (const auto& e : fs::directory_iterator(d)) {
            const std::string naam = e.path().filename().string();
            EXPECT_TRUE(naam[0] != '.' || naam == ".uit.tmp") << g.naam << ": " << naam << " left behind";
        }
    }

    // A pipe whose reader closed before the program starts: the file and
    // standard output alike.
    for (const char* naar : {"--bode-out /dev/fd/3", "--bode-out /dev/null >&3"}) {
        int p[2];
        ASSERT_EQ(pipe(p), 0);
        close(p[0]);
        const std::string cmd = std::string("'") + QUINTARA_BIN + "' --bode regel " + naar + " 2>'" +
                                (map / "fout").string() + "'";
        const pid_t kind = fork();
        if (kind == 0) {
            dup2(p[1], 3);
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(p[1]);
        int status = 0;
        waitpid(kind, &status, 0);
        EXPECT_TRUE(WIFEXITED(status)) << naar;
        EXPECT_EQ(WEXITSTATUS(status), 4) << naar;
        EXPECT_NE(lees_heel(map / "fout").find("Broken pipe"), std::string::npos) << naar << lees_heel(map / "fout");
    }
}

}  // namespace
