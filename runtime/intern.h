// SPDX-License-Identifier: GPL-2.0-or-later
// Internal to the runtime: the state of the run that its files share (start
// and end in runtime.cpp, the waits in wachten.cpp, the sources and the
// real clock in bronnen.cpp, the signals in signalen.cpp).
#pragma once
#include <csignal>
#include <ctime>
#include <string>
#include <vector>

#include "host/host.h"
#include "runtime/run.h"
#include "runtime/runtime.h"
#include "runtime/script.h"
#include "runtime/voorrang.h"
#include "runtime/wekmarge.h"

namespace runtime_intern {

// Headless, once the script has been played the program has this long to
// end by itself.
constexpr int64_t na_script_us = 60 * 1000000LL;
// Longest single real-time wait, so that an end request is seen promptly.
// In the browser a key ends a wait by itself and no server or signal asks
// for the end: a wait there may be longer, and the page at rest wakes less.
#ifdef __EMSCRIPTEN__
constexpr int64_t max_wacht_us = 250000;
#else
constexpr int64_t max_wacht_us = 50000;
#endif
// No frame is presented this close before the end of an interval (a frame
// takes a few milliseconds), unless the interval is that short itself; twice
// what frames take here if that is more.
constexpr int64_t beeld_marge_us = 3000;

// The run's state, one record that the runtime's files share.
struct toestand {
    const host* gastheer = nullptr;  // the host of the run (null between runs)
    runtime_opties opties;
    bool virtueel = false;

    toetsscript script;
    size_t volgende_stap = 0;
    // Requests of the script played and not yet handed to the mailbox: they go
    // at the start of the next interval, so that the sample that starts with it
    // takes them (a mode that starts clears the mailbox), in their order.
    std::vector<rot_aanvraag> wachtende_aanvragen;
    int64_t script_klaar_us = -1;  // when the last step was played
    bool einde_opgenomen = false;
    int64_t script_grens_us = nooit_us;  // headless: end of the script + 60 s

    bool einde_gevraagd = false;
    int einde_code = 0;
    const char* einde_reden = "";
    std::string einde_tekst;

    bool interval_actief = false;
    int64_t interval_eind_us = 0;
    int64_t interval_lengte_us = 0;
    // For --stats: the interval last armed was a 16-bit one, and it was seen
    // elapsed with no runtime call since (the next sample is then due at its
    // end).
    bool interval_kort = false;
    bool op_schema = false;

    bool schrijffout = false;

    const runtime_bron* bronnen[runtime_max_bronnen] = {};

    // How long presenting a frame takes: a running mean of the presenting calls
    // that took more than half a millisecond.
    int64_t beeld_duur_us = 0;

    // How early the wait for the end of an interval ends (real clock).
    wekmarge marge;

    timespec klok_begin{};

    // The signal that asks the run to end (0: none), noted by the handler.
    volatile std::sig_atomic_t signaal = 0;
};
extern toestand rt;

// The signal handlers' start and end (signalen.cpp).
void signalen_aan();
void signalen_uit();
// What the run's end says of signal `nr`: "ended by SIGTERM".
const char* signaal_tekst(int nr);

}  // namespace runtime_intern
