// SPDX-License-Identifier: GPL-2.0-or-later
// The system calls behind runtime/voorrang.h: capabilities and limits,
// the scheduling of the calling thread, the memory lock.
#include <cerrno>
#include <climits>
#include <string>

#include "runtime/voorrang.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <linux/capability.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool met_schaduw = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool met_schaduw = true;
#else
constexpr bool met_schaduw = false;
#endif
#else
constexpr bool met_schaduw = false;
#endif

namespace {

// The effective capability set, without libcap: capget of this process.
bool heeft_cap(int cap)
{
    // Pid 0 means the caller itself; version 3 reports 64 capabilities as two 32-bit words, hence
    // the array.
    __user_cap_header_struct kop{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &kop, data) != 0) return false;
    // Capability 23 is bit 23 of word 0; capability 40 would be bit 8 of word 1.
    return (data[cap / 32].effective >> (cap % 32)) & 1u;
}

}  // namespace

voorrang_systeem voorrang_lees_systeem(bool echte_klok, bool uitgezet)
{
    voorrang_systeem s;
    s.echte_klok = echte_klok;
    s.uitgezet = uitgezet;
    s.cap_sys_nice = heeft_cap(CAP_SYS_NICE);
    s.cap_ipc_lock = heeft_cap(CAP_IPC_LOCK);
    rlimit r{};
    // An unlimited limit is taken as 99, the highest SCHED_FIFO priority on Linux; if the call
    // fails rtprio stays 0.
    if (getrlimit(RLIMIT_RTPRIO, &r) == 0) s.rtprio = r.rlim_cur == RLIM_INFINITY ? 99 : uint64_t(r.rlim_cur);
    if (getrlimit(RLIMIT_MEMLOCK, &r) == 0) s.memlock_onbeperkt = r.rlim_cur == RLIM_INFINITY;
    s.prio_max = sched_get_priority_max(SCHED_FIFO);
    s.schaduw = met_schaduw;
    return s;
}

voorrang_uitkomst voorrang_neem(const voorrang_vraag& v)
{
    voorrang_uitkomst u;
    u.vraag = v;
    if (!v.fifo) return u;
    // A child the program might start does not inherit it.
    sched_param p{};
    p.sched_priority = v.prioriteit;
    // On Linux pid 0 is the calling thread, not the whole process, so this must run on the
    // sampling thread itself, as must voorrang_terug.
    if (sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &p) == 0) {
        u.fifo = true;
        u.prioriteit = v.prioriteit;
    } else {
        // Without the priority the memory is not locked either.
        u.fifo_fout = errno;
        return u;
    }
    if (v.geheugen) {
        // Pages locked as they are touched: the window's libraries reserve
        // gigabytes (thread stacks, Mesa's heaps) that they never use, and
        // those stay unbacked.  Without MCL_ONFAULT (before Linux 4.4) all.
        int r = mlockall(MCL_CURRENT | MCL_FUTURE | MCL_ONFAULT);
        // EINVAL means the kernel does not know MCL_ONFAULT; other errors are kept for the report.
        if (r != 0 && errno == EINVAL) r = mlockall(MCL_CURRENT | MCL_FUTURE);
        if (r == 0)
            u.geheugen = true;
        else
            u.geheugen_fout = errno;
    }
    return u;
}

bool voorrang_deel(pthread_t draad)
{
    int soort = 0;
    sched_param p{};
    if (pthread_getschedparam(pthread_self(), &soort, &p) != 0) return false;
    // The policy read back may carry this flag, which would make the comparison with SCHED_FIFO
    // fail.
    soort &= ~SCHED_RESET_ON_FORK;
    if (soort != SCHED_FIFO) return true;
    return pthread_setschedparam(draad, soort, &p) == 0;
}

void voorrang_terug(const voorrang_uitkomst& u)
{
    if (u.geheugen) munlockall();
    if (u.fifo) {
        sched_param p{};
        // SCHED_OTHER accepts only priority 0, which the zeroed record supplies.
        sched_setscheduler(0, SCHED_OTHER, &p);
    }
}

std::string voorrang_programma()
{
    char pad[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the length; on failure it is
    // empty and voorrang_tekst falls back to a plain name.
    const ssize_t n = readlink("/proc/self/exe", pad, sizeof pad - 1);
    return n > 0 ? std::string(pad, size_t(n)) : std::string();
}

#else

// The rights stay false and rtprio 0, so voorrang_kies asks for nothing here.
voorrang_systeem voorrang_lees_systeem(bool echte_klok, bool uitgezet)
{
    voorrang_systeem s;
    s.echte_klok = echte_klok;
    s.uitgezet = uitgezet;
    return s;
}
voorrang_uitkomst voorrang_neem(const voorrang_vraag& v)
{
    voorrang_uitkomst u;
    u.vraag = v;
    return u;
}
bool voorrang_deel(pthread_t) { return true; }
void voorrang_terug(const voorrang_uitkomst&) {}
std::string voorrang_programma() { return ""; }

#endif
