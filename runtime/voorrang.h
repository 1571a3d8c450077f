// SPDX-License-Identifier: GPL-2.0-or-later
// Real-time priority for the thread that runs the samples: whether to ask
// for it, what was got, and what --stats tells the user.  Pure functions over
// plain records; the system calls are in runtime/voorrang_sys.cpp.
//
// On the real clock (the window, --realtime) the sampling thread asks for
// SCHED_FIFO at a modest priority when the system allows it (root,
// CAP_SYS_NICE, or an RLIMIT_RTPRIO of at least 1), and locks the process's
// memory when that cannot starve later allocations (CAP_IPC_LOCK or an
// unlimited RLIMIT_MEMLOCK: with a finite limit, locking all future mappings
// makes an allocation past the limit fail) and the build maps no sanitizer's
// shadow (locking it would fault in all of it).  On the virtual clock, or with
// --no-realtime-priority, it runs as any other program.
#pragma once
#include <pthread.h>

#include <cstdint>
#include <string>

// Below the kernel's threaded interrupts (50) and the audio servers.
constexpr int voorrang_prioriteit = 10;

// What the system allows this process.
struct voorrang_systeem {
    bool echte_klok = false;    // the run is on the real clock
    bool uitgezet = false;      // --no-realtime-priority
    bool cap_sys_nice = false;  // effective (root has it unless dropped)
    bool cap_ipc_lock = false;
    uint64_t rtprio = 0;             // RLIMIT_RTPRIO, soft limit
    bool memlock_onbeperkt = false;  // RLIMIT_MEMLOCK is RLIM_INFINITY
    int prio_max = 99;               // sched_get_priority_max(SCHED_FIFO)
    bool schaduw = false;            // a sanitizer build: terabytes of shadow mapped
};

// What to ask for.
struct voorrang_vraag {
    bool fifo = false;
    int prioriteit = 0;
    bool geheugen = false;  // mlockall(MCL_CURRENT | MCL_FUTURE)
};

// What came of it (errno 0: granted).
struct voorrang_uitkomst {
    voorrang_vraag vraag;
    bool fifo = false;
    int prioriteit = 0;
    int fifo_fout = 0;
    bool geheugen = false;
    int geheugen_fout = 0;
};

voorrang_vraag voorrang_kies(const voorrang_systeem& s);
// The lines of --stats: the scheduling got and, when no real-time priority
// was got on the real clock, one line on how to grant it (`programma`: the
// program's path, for setcap).
std::string voorrang_tekst(const voorrang_systeem& s, const voorrang_uitkomst& u, const std::string& programma);

// The system calls (runtime/voorrang_sys.cpp).  The calling thread asks
// for what `voorrang_kies` says; threads started later do not inherit it
// (the window's libraries start a thread per core that must not compete
// with it).
voorrang_systeem voorrang_lees_systeem(bool echte_klok, bool uitgezet);
voorrang_uitkomst voorrang_neem(const voorrang_vraag& v);
// A helper thread that the calling thread waits on (a lock they share) gets
// its real-time priority, so that no thread of lower priority can hold it
// up; true when done or when there is none to give.
bool voorrang_deel(pthread_t draad);
// Back to SCHED_OTHER and the memory unlocked, as before voorrang_neem.
void voorrang_terug(const voorrang_uitkomst& u);
std::string voorrang_programma();
