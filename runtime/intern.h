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
#include "runtime/platform.h"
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

extern const host* gastheer;  // the host of the run (null between runs)
extern platform_opties opties;
extern bool virtueel;

extern toetsscript script;
extern size_t volgende_stap;
// Requests of the script played and not yet handed to the mailbox: they go
// at the start of the next interval, so that the sample that starts with it
// takes them (a mode that starts clears the mailbox), in their order.
extern std::vector<rot_aanvraag> wachtende_aanvragen;
extern int64_t script_klaar_us;   // when the last step was played
extern bool einde_opgenomen;
extern int64_t script_grens_us;   // headless: end of the script + 60 s

extern bool einde_gevraagd;
extern int einde_code;
extern const char* einde_reden;
extern std::string einde_tekst;

extern bool interval_actief;
extern int64_t interval_eind_us;
extern int64_t interval_lengte_us;
// For --stats: the interval last armed was a 16-bit one, and it was seen
// elapsed with no runtime call since (the next sample is then due at its
// end).
extern bool interval_kort;
extern bool op_schema;

extern bool schrijffout;

extern const platform_bron* bronnen[platform_max_bronnen];

// How long presenting a frame takes: a running mean of the presenting calls
// that took more than half a millisecond.
extern int64_t beeld_duur_us;

// How early the wait for the end of an interval ends (real clock).
extern wekmarge marge;

extern timespec klok_begin;

// The signal that asks the run to end (0: none), and the handlers' start
// and end (signalen.cpp).
extern volatile std::sig_atomic_t signaal;
void signalen_aan();
void signalen_uit();

}  // namespace runtime_intern
