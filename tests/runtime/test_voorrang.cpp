// SPDX-License-Identifier: GPL-2.0-or-later
// Real-time priority for the sampling thread: when it is asked for, at which
// priority and with or without the memory lock, and what --stats says of it
// (the program's runs with and without the right: tests/app), and the
// system calls that take it and give it back.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "runtime/voorrang.h"

namespace {

// Follows a request for real-time scheduling from the choice to its report and its undoing.
// voorrang_kies turns the facts in a voorrang_systeem into a request, voorrang_neem carries a
// request out and says what it got, voorrang_terug takes that result to restore the old state, and
// voorrang_tekst puts facts and result into words. The first two tests make up the facts and
// results, so they do not depend on the rights of the machine. The last makes the real system
// calls, in child processes, so that the scheduling of the test program itself does not change.
TEST(Voorrang, AsksOnlyOnTheRealClockWhenTheSystemAllowsIt)
{
    struct geval {
        const char* naam;
        voorrang_systeem s;
        bool fifo;
        // The priority is 10, lowered to what the system allows: rtprio 3 without the capability
        // gives 3, and a highest priority of 5 gives 5. With CAP_SYS_NICE the rtprio limit does
        // not count, so root gets 10 with an rtprio of 0. It is 0 when nothing is asked.
        int prioriteit;
        // The memory lock is asked for only together with SCHED_FIFO, and then needs CAP_IPC_LOCK
        // or an unlimited memlock. A sanitizer build leaves it out even for root.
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
    // This advice ends only the reports where real-time priority was wanted but not had. With the
    // virtual clock or the opt-out there is nothing to grant.
    const std::string grant =
        "quintara: stats: to grant it: '@audio - rtprio 20' in /etc/security/limits.conf for a user in group "
        "audio (log in again), or 'setcap cap_sys_nice+ep /usr/bin/quintara'\n";
    voorrang_systeem root{true, false, true, true, 0, false, 99};
    voorrang_systeem niets{true, false, false, false, 0, false, 99};
    // These copies of root differ from it in one field, so the reason in the text can come only
    // from that field.
    voorrang_systeem virtueel = root;
    virtueel.echte_klok = false;
    voorrang_systeem uit = root;
    uit.uitgezet = true;
    voorrang_systeem beperkt{true, false, false, false, 20, false, 99};
    voorrang_systeem schaduw = root;
    schaduw.schaduw = true;

    // Builds a result as if the calls had been made. The request comes from voorrang_kies, so
    // asked and granted stay consistent; an error number of 0 next to a false means that it was
    // not asked for, while EPERM or ENOMEM means that the kernel refused.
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
               "a busy machine\n" +
             grant},
        {"allowed but refused (a container without a real-time budget)", root, uitkomst(root, false, EPERM, false, 0),
         kop + "SCHED_OTHER, not real-time (sched_setscheduler: Operation not permitted): samples may start late "
               "on a busy machine\n" +
             grant},
    };
    for (const geval& g : gevallen) EXPECT_EQ(voorrang_tekst(g.s, g.u, "/usr/bin/quintara"), g.tekst) << g.naam;
}

// In a child: the thread runs at the priority asked for exactly when the
// kernel grants it (a probe of the same rights says whether it does), and
// is back at SCHED_OTHER once given back.
TEST(Voorrang, TakesWhatItAsksAndGivesItBack)
{
    // Gives the exit code of a child that either makes the bare system call or goes through
    // voorrang_neem. In both, 0 is granted and 1 is refused.
    auto in_kind = [](bool via_voorrang) {
        const pid_t kind = fork();
        if (kind == 0) {
            if (!via_voorrang) {
                sched_param p{};
                p.sched_priority = 7;
                // The probe must use the same priority 7, since a limit of 5 would refuse 7 but
                // allow a lower one. _exit leaves at once, without flushing the output buffers
                // copied from the parent, which would print their text twice.
                _exit(sched_setscheduler(0, SCHED_FIFO, &p) == 0 ? 0 : 1);
            }
            voorrang_vraag v;
            v.fifo = true;
            v.prioriteit = 7;
            const voorrang_uitkomst u = voorrang_neem(v);
            sched_param p{};
            // The kernel can report SCHED_RESET_ON_FORK as an extra bit in the policy; without the
            // mask a thread at SCHED_FIFO would not compare equal to it.
            const int soort = sched_getscheduler(0) & ~SCHED_RESET_ON_FORK;
            sched_getparam(0, &p);
            // The claim must match the kernel both ways: no SCHED_FIFO reported that is not there,
            // and none there that is not reported.
            if (u.fifo != (soort == SCHED_FIFO) || (u.fifo && (p.sched_priority != 7 || u.prioriteit != 7))) _exit(2);
            if (!u.fifo && u.fifo_fout == 0) _exit(3);
            voorrang_terug(u);
            // There is no mask here, so a reset-on-fork bit that stayed behind also ends in 4.
            if (sched_getscheduler(0) != SCHED_OTHER) _exit(4);
            _exit(u.fifo ? 0 : 1);
        }
        int status = 0;
        waitpid(kind, &status, 0);
        // A child that was killed by a signal gives -1, which is none of its own exit codes.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // Comparing the two children lets the test pass with and without the right. Codes 2 to 4 can
    // never equal the probe's 0 or 1, so they always fail.
    EXPECT_EQ(in_kind(true), in_kind(false)) << "1: refused, 2: not what it says it got, 3: no errno, 4: not given back";
}

}  // namespace
