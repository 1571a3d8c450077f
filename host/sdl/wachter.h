// SPDX-License-Identifier: GPL-2.0-or-later
// The wake thread of the SDL window.
// SDL waits for window events only.  While the program sleeps in that wait,
// a second thread waits on the descriptors of the runtime's sources and,
// when one is ready, wakes the wait with an event of its own.  The thread
// never serves a source itself: that stays with the program's thread.  It
// runs at the program's thread's priority (real-time when that is): the two
// share a lock and SDL's event queue, and the program's thread must not wait
// on a thread that a busy machine holds up.  It never spins: it sleeps in
// poll until a descriptor is ready or the pipe ends its wait.
#pragma once
#include <SDL.h>

struct host_diensten;
struct pollfd;

// The thread and its pipe, at the first wait with a source; false when
// there is none (the wait then sleeps without it).
bool wachter_start(const host_diensten& d);
void wachter_stop();
// Arm the thread on these descriptors (before the wait) or disarm it (after).
void wachter_wapen(const pollfd* fds, int n);
void wachter_ontwapen();
// The SDL event type of a wake-up.
Uint32 wachter_soort();
