// SPDX-License-Identifier: GPL-2.0-or-later
// --record: a run written as a key script and played back headless.  A
// headless run's recording is the one pinned in tests/opname/headless, and
// replays its trace byte for byte (and records itself again); the kept
// recordings replay the traces kept beside them;
// a recording stops at the bound of a keys file.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "core/setpunt.h"
#include "host/kies.h"
#include "runtime/run.h"
#include "runtime/script.h"
#include "runtime/script_aanvraag.h"
#include "tests/support/map.h"

namespace {

class Opname : public MetMap {
protected:
    std::string klad(const std::string& naam) const { return (map / naam).string(); }

    // The program headless with `args`; its exit status.
    int draai(const std::string& args) const
    {
        const std::string cmd = std::string("'") + QUINTARA_BIN + "' --headless " + args + " > /dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(Opname, AHeadlessRunsRecordingReplaysItsTraceByteForByte)
{
    const struct {
        const char* naam;
        const char* script;
        int status;
    } gevallen[] = {
        {"regel", "+100 3 +1500 alt+right +700 right right +4000 alt+left +3000 esc +3000 5", 0},
        {"continu", "+100 2 +500 up up +3000 down +2000 left +2000 esc +3000 5", 0},
        {"scan", "+100 1 r 4 enter 1 enter +20000 esc +3000 5", 0},
        // A period of 55555 us: samples fall between the milliseconds.
        {"instellen",
         "4 +200 down 5 5 5 5 5 enter +200 down down down 0 . 0 6 enter +200 down 0 . 0 6 enter "
         "+200 esc +100 3 +1000 alt+right +20 alt+right +3000 esc +2000 5",
         0},
        {"aanvragen",
         "3 az:90 +3000 az:180.5 +20 serial:az:10 +3000 stop +1000 park +2000 esc +2000 2 "
         "move:50 +2000 serial:move:-20 +1500 stop +2000 esc +2000 5",
         0},
        {"quit", "3 +1000 alt+right +1234.567 quit", 0},
        {"uitgelopen", "3 +1000 alt+right +2000 esc +500", 3},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const std::string spoor1 = klad("1.csv"), spoor2 = klad("2.csv"), opn1 = klad("1.keys"), opn2 = klad("2.keys");
        ASSERT_EQ(draai(std::string("--keys '") + g.script + "' --trace " + spoor1 + " --record " + opn1), g.status);
        ASSERT_EQ(draai("--keys-file " + opn1 + " --trace " + spoor2 + " --record " + opn2), g.status);
        const std::string a = lees_heel(spoor1), b = lees_heel(spoor2);
        EXPECT_GT(a.size(), 2000u) << "the run has too few samples to show anything";
        EXPECT_TRUE(a == b) << "the replay's trace differs";
        EXPECT_EQ(lees_heel(opn1), lees_heel(opn2)) << "the replay records another script";
        // The recording itself, pinned: each key at the read that took it,
        // each request at the sample that took it (serial:az:10 sent at
        // +20 ms is taken at the next sample, +50), the pauses adding up to
        // the script's own clock.
        EXPECT_EQ(lees_heel(opn1), lees_heel(std::string(QUINTARA_SRC) + "/tests/opname/headless/" + g.naam + ".keys"));
    }
}

// The recordings kept in tests/opname, each of a run on the real clock,
// replay the trace of that run, kept beside it, in every column but the
// time.  gpredict-pass: --headless --realtime --rotctld with the keys
// "3 +7000 esc +3000 5" and the lines of tests/net/gpredict-pass-c.txt sent
// a few milliseconds apart; regel-les: the window under Xvfb as
// tools/record-window-demo drives it (Instellen with a period of 55555 us,
// Regel with arrows, Alt steps and set positions from rotctl over TCP and
// over GS-232B); scan: --headless --realtime with the keys "+500 1 +700 r
// +600 4 +500 enter +800 1 +400 enter +14000 esc +3000 5".
TEST_F(Opname, KeptRecordingsReplayTheTracesOfTheirRuns)
{
    for (const char* naam : {"gpredict-pass", "regel-les", "scan"}) {
        SCOPED_TRACE(naam);
        const std::string map = std::string(QUINTARA_SRC) + "/tests/opname/";
        const std::string spoor = klad("kept.csv");
        ASSERT_EQ(draai("--keys-file " + map + naam + ".keys --trace " + spoor), 0);
        auto zonder_tijd = [](const std::string& tekst) {
            std::istringstream in(tekst);
            std::string r, uit;
            while (std::getline(in, r)) uit += r.substr(r.find(',') + 1) + "\n";
            return uit;
        };
        const std::string verwacht = zonder_tijd(lees_heel(map + naam + ".csv"));
        EXPECT_GT(verwacht.size(), 2000u);
        EXPECT_TRUE(zonder_tijd(lees_heel(spoor)) == verwacht) << "the replay's trace differs from the run's";
    }
}

// Where the recording may be written is in test_uitvoer.cpp with the other
// outputs.  A recording stops before it could no longer be read back as a
// keys file (its bytes or its steps), and keeps the whole lines before that.
TEST_F(Opname, ARecordingStopsBeforeTheBoundsOfAKeysFile)
{
    const struct {
        rot_aanvraag a;
        size_t regel;  // the bytes of its line
        bool stappen;  // the bound of steps comes first, else of bytes
    } gevallen[] = {
        // The longest token a client can bring: 0.000...1 to 324 decimals.
        {{aanvraag_positie, 5e-324, 0, bron_net}, 330, false},
        // The shortest: "az:1".
        {{aanvraag_positie, 1, 0, bron_net}, 5, true},
    };
    for (const auto& g : gevallen) {
        ASSERT_EQ(aanvraag_token(g.a).size() + 1, g.regel);
        const std::string pad = klad("groot.keys");
        runtime_opties o;
        o.headless = true;
        o.lpt_gezet = true;
        o.opname = pad;
        std::string fout;
        o.gastheer = host_kies(o.headless, o.realtime);
        ASSERT_TRUE(runtime_start(o, fout)) << fout;
        for (size_t n = 0; n <= script_max_stappen && n * g.regel <= script_max_bytes; n++) {
            rot_aanvraag genomen;
            setpunt_vraag(&g.a);
            ASSERT_TRUE(setpunt_neem_positie(&genomen));
        }
        EXPECT_FALSE(runtime_opname_sluit(fout));
        runtime_stop();
        const std::string tekst = lees_heel(pad);
        const size_t regels = tekst.size() / g.regel;
        EXPECT_EQ(tekst.size() % g.regel, 0u) << "a line cut";
        if (g.stappen) {
            EXPECT_EQ(fout, "the recording " + pad + " stops at " + std::to_string(regels) +
                                " steps: a keys file holds at most 2097152");
            EXPECT_LE(regels, script_max_stappen);
            EXPECT_GT(regels, script_max_stappen - 65536 / g.regel);
        } else {
            EXPECT_EQ(fout, "the recording " + pad + " stops at " + std::to_string(tekst.size()) +
                                " bytes: a keys file holds at most 16 MiB");
            EXPECT_LE(tekst.size(), script_max_bytes);
            EXPECT_GT(tekst.size(), script_max_bytes - 65536 - g.regel);
        }
        toetsscript s;
        ASSERT_TRUE(lees_script(tekst, s, fout)) << fout;
        EXPECT_EQ(s.stappen.size(), regels);
    }
}

}  // namespace
