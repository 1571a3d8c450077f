// SPDX-License-Identifier: GPL-2.0-or-later
// Real-time priority for the sampling thread: when it is asked for, at which
// priority and with or without the memory lock, and what --stats says of it.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/voorrang.h"

namespace {

TEST(Voorrang, AsksOnlyOnTheRealClockWhenTheSystemAllowsIt)
{
    struct geval {
        const char* naam;
        voorrang_systeem s;
        bool fifo;
        int prioriteit;
        bool geheugen;
    };
    // echte_klok, uitgezet, cap_sys_nice, cap_ipc_lock, rtprio, memlock_onbeperkt, prio_max, schaduw
    const geval gevallen[] = {
        {"root", {true, false, true, true, 0, false, 99}, true, 10, true},
        {"virtual clock, root", {false, false, true, true, 99, true, 99}, false, 0, false},
        {"opted out, root", {true, true, true, true, 99, true, 99}, false, 0, false},
        {"rtprio 0, no capability", {true, false, false, false, 0, false, 99}, false, 0, false},
        {"rtprio 20, memlock limited", {true, false, false, false, 20, false, 99}, true, 10, false},
        {"rtprio 20, memlock unlimited", {true, false, false, false, 20, true, 99}, true, 10, true},
        {"rtprio 3: no more than that", {true, false, false, false, 3, false, 99}, true, 3, false},
        {"CAP_SYS_NICE without CAP_IPC_LOCK", {true, false, true, false, 0, false, 99}, true, 10, false},
        {"a system whose highest is 5", {true, false, true, true, 0, false, 5}, true, 5, true},
        {"root, a sanitizer build", {true, false, true, true, 0, false, 99, true}, true, 10, false},
    };
    for (const geval& g : gevallen) {
        const voorrang_vraag v = voorrang_kies(g.s);
        EXPECT_EQ(v.fifo, g.fifo) << g.naam;
        EXPECT_EQ(v.prioriteit, g.prioriteit) << g.naam;
        EXPECT_EQ(v.geheugen, g.geheugen) << g.naam;
    }
}

TEST(Voorrang, StatsNameTheSchedulingAndHowToGrantIt)
{
    const std::string kop = "quintara: stats: scheduling: ";
    const std::string grant =
        "quintara: stats: to grant it: '@audio - rtprio 20' in /etc/security/limits.conf for a user in group "
        "audio (log in again), or 'setcap cap_sys_nice+ep /usr/bin/quintara'\n";
    voorrang_systeem root{true, false, true, true, 0, false, 99};
    voorrang_systeem niets{true, false, false, false, 0, false, 99};
    voorrang_systeem virtueel = root;
    virtueel.echte_klok = false;
    voorrang_systeem uit = root;
    uit.uitgezet = true;
    voorrang_systeem beperkt{true, false, false, false, 20, false, 99};
    voorrang_systeem schaduw = root;
    schaduw.schaduw = true;

    auto uitkomst = [](const voorrang_systeem& s, bool fifo, int fifo_fout, bool geheugen, int geheugen_fout) {
        voorrang_uitkomst u;
        u.vraag = voorrang_kies(s);
        u.fifo = fifo;
        u.prioriteit = fifo ? u.vraag.prioriteit : 0;
        u.fifo_fout = fifo_fout;
        u.geheugen = geheugen;
        u.geheugen_fout = geheugen_fout;
        return u;
    };
    struct geval {
        const char* naam;
        voorrang_systeem s;
        voorrang_uitkomst u;
        std::string tekst;
    };
    const geval gevallen[] = {
        {"granted", root, uitkomst(root, true, 0, true, 0), kop + "SCHED_FIFO priority 10, memory locked\n"},
        {"the lock refused", root, uitkomst(root, true, 0, false, ENOMEM),
         kop + "SCHED_FIFO priority 10, memory not locked (mlockall: Cannot allocate memory)\n"},
        {"the lock not asked", beperkt, uitkomst(beperkt, true, 0, false, 0),
         kop + "SCHED_FIFO priority 10, memory not locked (RLIMIT_MEMLOCK is limited; '@audio - memlock "
               "unlimited' in /etc/security/limits.conf allows it)\n"},
        {"a sanitizer build", schaduw, uitkomst(schaduw, true, 0, false, 0),
         kop + "SCHED_FIFO priority 10, memory not locked (a sanitizer build)\n"},
        {"virtual clock", virtueel, uitkomst(virtueel, false, 0, false, 0),
         kop + "SCHED_OTHER (the virtual clock needs no real-time priority)\n"},
        {"opted out", uit, uitkomst(uit, false, 0, false, 0), kop + "SCHED_OTHER (--no-realtime-priority)\n"},
        {"no right", niets, uitkomst(niets, false, 0, false, 0),
         kop + "SCHED_OTHER, not real-time (RLIMIT_RTPRIO is 0 and no CAP_SYS_NICE): samples may start late on "
               "a busy machine\n" + grant},
        {"allowed but refused (a container without a real-time budget)", root, uitkomst(root, false, EPERM, false, 0),
         kop + "SCHED_OTHER, not real-time (sched_setscheduler: Operation not permitted): samples may start late "
               "on a busy machine\n" + grant},
    };
    for (const geval& g : gevallen) EXPECT_EQ(voorrang_tekst(g.s, g.u, "/usr/bin/quintara"), g.tekst) << g.naam;
}

// The program on the real clock as a child, its --stats lines.  `recht`:
// as it is; otherwise with RLIMIT_RTPRIO 0 and, as root, without
// CAP_SYS_NICE (dropped from the bounding set, so the exec does not give it).
std::string stats_van_kind(bool recht, int* status)
{
    const std::string pad = ::testing::TempDir() + "quintara_voorrang_" + std::to_string(getpid()) + ".txt";
    const pid_t kind = fork();
    if (kind == 0) {
        if (!recht) {
            rlimit r{0, 0};
            setrlimit(RLIMIT_RTPRIO, &r);
            if (geteuid() == 0 && prctl(PR_CAPBSET_DROP, CAP_SYS_NICE, 0, 0, 0) != 0) _exit(120);
        }
        if (!std::freopen(pad.c_str(), "w", stderr) || !std::freopen("/dev/null", "w", stdout)) _exit(121);
        execl(QUINTARA_BIN, QUINTARA_BIN, "--headless", "--realtime", "--stats", "--keys", "+100 5",
              static_cast<char*>(nullptr));
        _exit(122);
    }
    waitpid(kind, status, 0);
    std::ifstream in(pad);
    std::stringstream s;
    s << in.rdbuf();
    std::remove(pad.c_str());
    return s.str();
}

TEST(VoorrangProgramma, WithoutTheRightItRunsAndSaysHowToGrantIt)
{
    int status = 0;
    const std::string fout = stats_van_kind(false, &status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << fout;
    EXPECT_NE(fout.find("quintara: stats: scheduling: SCHED_OTHER, not real-time (RLIMIT_RTPRIO is 0 and no "
                        "CAP_SYS_NICE)"),
              std::string::npos)
        << fout;
    EXPECT_NE(fout.find("quintara: stats: to grant it: '@audio - rtprio 20' in /etc/security/limits.conf"),
              std::string::npos)
        << fout;
}

TEST(VoorrangProgramma, WithTheRightItRunsAtRealTimePriority)
{
    const voorrang_vraag v = voorrang_kies(voorrang_lees_systeem(true, false));
    if (!v.fifo) GTEST_SKIP() << "no right to real-time priority here";
    int status = 0;
    const std::string fout = stats_van_kind(true, &status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << fout;
    // A container may refuse it all the same (no real-time budget).
    EXPECT_TRUE(fout.find("quintara: stats: scheduling: SCHED_FIFO priority 10") != std::string::npos ||
                fout.find("sched_setscheduler: ") != std::string::npos)
        << fout;
}

}  // namespace
