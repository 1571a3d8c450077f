// SPDX-License-Identifier: GPL-2.0-or-later
// The rotctld TCP server: non-blocking sockets served from the program's own
// polling calls, so that the program stays single-threaded.  Up to
// rotctld_max_clients at once; one more is told "RPRT -11" and closed.
// Clients get TCP keepalive, so that a peer that vanished without closing
// (a laptop asleep) frees its place within about 90 s.
#pragma once
#include <cstdint>
#include <string>

struct pollfd;

constexpr int rotctld_max_clients = 4;
constexpr int rotctld_max_regel = 256;   // longest command line, without its '\n'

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

bool rotctld_aan();
// The port listened on, 0 while off.
uint16_t rotctld_poort();
// Clients connected now.
int rotctld_aantal_clients();
