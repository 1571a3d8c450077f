// SPDX-License-Identifier: GPL-2.0-or-later
// Ctrl+C, SIGTERM and SIGHUP ask the run to end: the handler notes the
// signal, the next pump of the waits ends the run with 128 + its number.
#include <csignal>

#include "runtime/intern.h"

namespace runtime_intern {

namespace {

struct sigaction oud_int {
}, oud_term{}, oud_hup{};
bool signalen_gezet = false;

extern "C" void bij_signaal(int nr)
{
    if (rt.signaal != 0) {
        // A second Ctrl+C while the first is still being handled: stop now.
        std::signal(nr, SIG_DFL);
        std::raise(nr);
        return;
    }
    rt.signaal = nr;
}

}  // namespace

const char* signaal_tekst(int nr)
{
    return nr == SIGINT ? "ended by SIGINT (Ctrl+C)" : nr == SIGHUP ? "ended by SIGHUP"
                                                                    : "ended by SIGTERM";
}

void signalen_aan()
{
    struct sigaction sa {};
    sa.sa_handler = bij_signaal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no restart: a sleep ends at once on Ctrl+C
    sigaction(SIGINT, &sa, &oud_int);
    sigaction(SIGTERM, &sa, &oud_term);
    sigaction(SIGHUP, &sa, &oud_hup);
    signalen_gezet = true;
}

void signalen_uit()
{
    if (!signalen_gezet) return;
    sigaction(SIGINT, &oud_int, nullptr);
    sigaction(SIGTERM, &oud_term, nullptr);
    sigaction(SIGHUP, &oud_hup, nullptr);
    signalen_gezet = false;
}

}  // namespace runtime_intern
