// SPDX-License-Identifier: GPL-2.0-or-later
// The program on the real clock with and without the right to real-time
// priority: it runs either way, and --stats says which it got (the choice
// and its text for every case: tests/runtime/test_voorrang.cpp).
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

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

TEST(VoorrangProgrammaEchteTijd, WithoutTheRightItRunsAndSaysHowToGrantIt)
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

// What the kernel answers a child of this process that asks for SCHED_FIFO
// at priority 10: 0 when granted, else the errno.
int fifo_antwoord()
{
    const pid_t kind = fork();
    if (kind == 0) {
        sched_param p{};
        p.sched_priority = 10;
        _exit(sched_setscheduler(0, SCHED_FIFO, &p) == 0 ? 0 : errno);
    }
    int status = 0;
    waitpid(kind, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// With the rights this process has, the program gets what the kernel gives
// any child of it: real-time priority 10 when granted; when refused (no
// right, or a container without a real-time budget) it runs without.
TEST(VoorrangProgrammaEchteTijd, WithTheRightsItHasItGetsWhatTheKernelGives)
{
    const int antwoord = fifo_antwoord();
    ASSERT_GE(antwoord, 0);
    int status = 0;
    const std::string fout = stats_van_kind(true, &status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << fout;
    const std::string kop = "quintara: stats: scheduling: ";
    if (antwoord == 0)
        EXPECT_NE(fout.find(kop + "SCHED_FIFO priority 10, memory "), std::string::npos) << fout;
    else
        EXPECT_NE(fout.find(kop + "SCHED_OTHER, not real-time ("), std::string::npos)
            << std::strerror(antwoord) << "\n"
            << fout;
}

}  // namespace
