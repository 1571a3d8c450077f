// SPDX-License-Identifier: GPL-2.0-or-later
// The rotctld TCP server: non-blocking sockets served from the program's own
// polling calls, so that the program stays single-threaded.  Up to
// rotctld_max_clients at once.  When every place is taken a new client
// takes the place of a connection quiet for 10 s or more, one that never sent
// a command before one that did; otherwise it is told "RPRT -11" and closed.
// An empty line is no activity.  A connection quiet for the idle limit (60 s
// unless set) is closed (net/rotctld_plaatsen.h).  A client that closes its
// sending side gets the replies to every line it sent (the last one needs no
// line end) before the server closes.  Clients get TCP keepalive as well, so
// that a peer that vanished without closing (a laptop asleep) is noticed.
#pragma once
#include <cstdint>
#include <string>

struct pollfd;

constexpr int rotctld_max_clients = 32;
constexpr int rotctld_max_tekstregel = 256;  // longest command line, without its line end

// Listen on "[ADDR:]PORT" (ADDR 127.0.0.1 when left out; an IPv6 address in
// brackets; PORT 0 for any free port).  Reports the address on stderr, with
// a warning when it is not a loopback address.  False with a reason.
bool rotctld_start(const char* adres, std::string& fout);
// Accept, read, answer and write without blocking, a bounded amount of work.
void rotctld_poll();
// The descriptors a wait should watch for the server, at most `max` (at least
// 1 + rotctld_max_clients): how many, or -1 when lines already read wait to
// be answered.  0 while the server is off.
int rotctld_descriptors(struct pollfd* fds, int max);
// Sleep up to `max_us` microseconds, waking early when a client or a new
// connection needs service, then serve as rotctld_poll.  Sleeps plainly while
// the server is off; returns early on a signal.
void rotctld_wacht(int64_t max_us);
void rotctld_stop();
// Close a connection that sent no complete line for `us` microseconds; 0
// for never.  Holds from the next poll on, until set again.
void rotctld_zet_stilgrens(int64_t us);
// The clock the server reads, in microseconds: the program hands it its
// real clock (app/servers.cpp); tests move one of their own on instead of
// sleeping.  Unset (nullptr), CLOCK_MONOTONIC, as the net layer's own tests
// run it.
void rotctld_zet_klok(int64_t (*klok)());

bool rotctld_aan();
// The port listened on, 0 while off.
uint16_t rotctld_poort();
// Clients connected now.
int rotctld_aantal_clients();
