// SPDX-License-Identifier: GPL-2.0-or-later
// A trace on the real clock survives the end of the run: killed outright it
// holds the rows of all but its last half second, whole; a signal that asks
// it to end gives all of them, the signal named on stderr and the exit status
// 128 + its number.  Real time: these run with the label echte_tijd.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/map.h"

namespace fs = std::filesystem;

namespace {

// The rows of a trace, -1 unless it is the header and whole rows only.
int hele_rijen(const std::string& tekst)
{
    const std::string kop = "t_us,loop,sample,state,positie,snelheid,out,setpositie,setsnelheid,key\n";
    if (tekst.compare(0, kop.size(), kop) != 0 || tekst.back() != '\n') return -1;
    int rijen = 0;
    size_t begin = kop.size();
    for (size_t nl; (nl = tekst.find('\n', begin)) != std::string::npos; begin = nl + 1) {
        const std::string rij = tekst.substr(begin, nl - begin);
        int komma = 0;
        for (char c : rij) komma += c == ',';
        if (komma != 9 || rij.find("regeling_continu,") == std::string::npos) return -1;
        ++rijen;
    }
    return rijen;
}

class TraceEchteTijd : public MetMap {
protected:
    int gezien = 0;  // the whole rows on disk when the signal was sent

    // Regel on the real clock with a trace, `signaal` once the trace holds
    // `rijen` whole rows; the exit status as a shell gives it.
    int draai(int signaal, int rijen)
    {
        const std::string trace = (map / "trace.csv").string(), fout = (map / "fout").string();
        std::filesystem::remove(trace);  // the last run's rows are not this one's
        const pid_t pid = fork();
        if (pid == 0) {
            const int null = open("/dev/null", O_RDWR), f = open(fout.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(null, 0);
            dup2(null, 1);
            dup2(f, 2);
            execl(QUINTARA_BIN, QUINTARA_BIN, "--headless", "--realtime", "--keys", "+100 3", "--trace", trace.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        // Looked at every 10 ms, for 30 s at most.
        for (int k = 0; k < 3000 && (gezien = hele_rijen(lees_heel(map / "trace.csv"))) < rijen; k++)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        kill(pid, signaal);
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

TEST_F(TraceEchteTijd, KilledBySigkillTheRowsOutAreOnDisk)
{
    // 40 rows are out after some 2 s of Regel: none of them is lost.
    EXPECT_EQ(draai(SIGKILL, 40), 128 + SIGKILL);
    EXPECT_GE(gezien, 40);
    EXPECT_GE(hele_rijen(lees_heel(map / "trace.csv")), gezien);
}

TEST_F(TraceEchteTijd, ASignalEndsTheRunWithAllItsRows)
{
    const struct {
        int signaal;
        const char* naam;
    } gevallen[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
    for (const auto& g : gevallen) {
        EXPECT_EQ(draai(g.signaal, g.signaal == SIGTERM ? 50 : 10), 128 + g.signaal) << g.naam;
        const std::string fout = lees_heel(map / "fout");
        EXPECT_NE(fout.find(std::string("quintara: ended by ") + g.naam), std::string::npos) << fout;
        const int rijen = hele_rijen(lees_heel(map / "trace.csv"));
        // Every sample up to the signal, and the ones after it until the end.
        EXPECT_GE(rijen, gezien) << g.naam;
        EXPECT_GE(gezien, g.signaal == SIGTERM ? 50 : 10) << g.naam;
    }
}

// The disk fills while the trace grows: what is on disk is whole rows, the
// error names the file, and the run fails.
TEST_F(TraceEchteTijd, AFullDiskKeepsTheWholeRows)
{
    if (std::system("unshare -m sh -c 'mount -t tmpfs -o size=4k tmpfs /mnt' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root and unshare -m)";
    // A page of 4 KiB holds some 70 rows; the run makes about 120.
    const std::string d = map.string();
    const std::string cmd = "cd '" + d + "' && unshare -m sh -c 'mkdir vol && mount -t tmpfs -o size=4k tmpfs vol && '\\''" +
                            QUINTARA_BIN +
                            "'\\'' --headless --realtime --keys \"+100 3 +5000 esc +1500 5\" --trace vol/t.csv "
                            ">/dev/null 2>fout; echo $? > status; cp vol/t.csv trace.csv; umount vol; rmdir vol'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    EXPECT_EQ(lees_heel(map / "status"), "4\n");
    EXPECT_EQ(lees_heel(map / "fout"), "quintara: --trace: cannot write vol/t.csv: No space left on device\n");
    const std::string trace = lees_heel(map / "trace.csv");
    EXPECT_LE(trace.size(), 4096u);
    EXPECT_GE(hele_rijen(trace), 40);
}

}  // namespace
