// SPDX-License-Identifier: GPL-2.0-or-later
// Whether the sampling thread asks for real-time priority, and what --stats
// says of what it got.
#include "runtime/voorrang.h"

#include <algorithm>
#include <cstring>

// Decides from a record of limits and rights what to ask for, and puts the result into words.
// voorrang_kies turns the system record into a request; once that request has been tried,
// voorrang_tekst takes the same record with the outcome and explains what was got or why not.
// Neither makes a scheduling call or keeps state.
voorrang_vraag voorrang_kies(const voorrang_systeem& s)
{
    voorrang_vraag v;
    if (!s.echte_klok || s.uitgezet) return v;
    // With CAP_SYS_NICE the rlimit does not bind, so the policy's maximum is the ceiling.
    const uint64_t hoogste = s.cap_sys_nice ? uint64_t(s.prio_max) : s.rtprio;
    if (hoogste < 1) return v;
    v.fifo = true;
    // The lowest of the three: a limit of 5 gives priority 5, a limit of 95 gives 10.
    v.prioriteit = int(std::min<uint64_t>({hoogste, uint64_t(voorrang_prioriteit), uint64_t(s.prio_max)}));
    v.geheugen = (s.cap_ipc_lock || s.memlock_onbeperkt) && !s.schaduw;
    return v;
}

std::string voorrang_tekst(const voorrang_systeem& s, const voorrang_uitkomst& u, const std::string& programma)
{
    const std::string kop = "quintara: stats: scheduling: ";
    if (u.fifo) {
        std::string t = kop + "SCHED_FIFO priority " + std::to_string(u.prioriteit);
        // Three cases in order: locked, asked for but refused (with its errno), and never asked
        // for.
        if (u.geheugen)
            t += ", memory locked";
        else if (u.vraag.geheugen)
            t += std::string(", memory not locked (mlockall: ") + std::strerror(u.geheugen_fout) + ")";
        else if (s.schaduw)
            t += ", memory not locked (a sanitizer build)";
        else
            t += ", memory not locked (RLIMIT_MEMLOCK is limited; '@audio - memlock unlimited' in "
                 "/etc/security/limits.conf allows it)";
        return t + "\n";
    }
    if (!s.echte_klok) return kop + "SCHED_OTHER (the virtual clock needs no real-time priority)\n";
    if (s.uitgezet) return kop + "SCHED_OTHER (--no-realtime-priority)\n";
    std::string waarom;
    // A request that was made failed with an errno; without one, the limits ruled it out
    // beforehand.
    if (u.vraag.fifo)
        waarom = std::string("sched_setscheduler: ") + std::strerror(u.fifo_fout);
    else
        waarom = "RLIMIT_RTPRIO is " + std::to_string(s.rtprio) + " and no CAP_SYS_NICE";
    return kop + "SCHED_OTHER, not real-time (" + waarom + "): samples may start late on a busy machine\n" +
           "quintara: stats: to grant it: '@audio - rtprio 20' in /etc/security/limits.conf for a user in group "
           "audio (log in again), or 'setcap cap_sys_nice+ep " +
           (programma.empty() ? std::string("quintara") : programma) + "'\n";
}
