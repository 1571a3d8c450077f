// SPDX-License-Identifier: GPL-2.0-or-later
// The real clock and the sources of input besides the keyboard (a server's
// sockets, a serial line) that the waits watch.
#include <poll.h>

#include <ctime>

#include "runtime/intern.h"

using namespace runtime_intern;

// --- clock -----------------------------------------------------------------

int64_t runtime_echte_klok_us()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (int64_t(t.tv_sec) - rt.klok_begin.tv_sec) * 1000000 + (int64_t(t.tv_nsec) - rt.klok_begin.tv_nsec) / 1000;
}

void runtime_echte_slaap_tot(int64_t tot_us)
{
    int64_t ns = int64_t(rt.klok_begin.tv_nsec) + (tot_us % 1000000) * 1000;
    timespec t;
    t.tv_sec = rt.klok_begin.tv_sec + tot_us / 1000000 + ns / 1000000000;
    t.tv_nsec = ns % 1000000000;
    // Interrupted by a signal: back to the caller, which looks at it.
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr);
}

// --- sources of input -----------------------------------------------------

void runtime_bron_erbij(const runtime_bron* bron)
{
    for (const runtime_bron*& plek : rt.bronnen) {
        if (!plek) {
            plek = bron;
            return;
        }
    }
}

void runtime_bron_weg(const runtime_bron* bron)
{
    for (const runtime_bron*& plek : rt.bronnen)
        if (plek == bron) plek = nullptr;
}

int runtime_bron_descriptors(pollfd* fds, int max)
{
    int n = 0;
    for (const runtime_bron* bron : rt.bronnen) {
        if (!bron) continue;
        const int k = bron->descriptors(fds + n, max - n);
        if (k < 0) return -1;
        n += k;
    }
    return n;
}

void runtime_slaap_met_bronnen(int64_t tot_us)
{
#ifdef __EMSCRIPTEN__
    // A page has no descriptors to wait on.
    runtime_echte_slaap_tot(tot_us);
#else
    pollfd fds[host_max_descriptors];
    const int n = runtime_bron_descriptors(fds, host_max_descriptors);
    if (n < 0) return;
    if (n == 0) {
        runtime_echte_slaap_tot(tot_us);
        return;
    }
    const int64_t rest = tot_us - runtime_echte_klok_us();
    if (rest <= 0) return;
    timespec t;
    t.tv_sec = static_cast<time_t>(rest / 1000000);
    t.tv_nsec = static_cast<long>(rest % 1000000) * 1000;
    ppoll(fds, static_cast<nfds_t>(n), &t, nullptr);
#endif
}
