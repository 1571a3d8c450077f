// SPDX-License-Identifier: GPL-2.0-or-later
// The serial line that rotator-controller software steers the program by:
// a pseudo-terminal that clients open and close one after another, or a
// real port (a USB-serial cable to another computer).  Served without
// blocking from the program's polling calls, like the rotctld server.
#pragma once
#include <cstdint>
#include <string>

#include "net/serial_protocol.h"

struct pollfd;

constexpr int32_t serieel_standaard_baud = 9600;

struct serieel_opties {
    int8_t protocol = serieel_aantal;       // serieel_soort; serieel_aantal: no line
    std::string apparaat;                   // a terminal device; empty: a pseudo-terminal
    std::string link;                       // pseudo-terminal: a symbolic link made to it
    int32_t baud = serieel_standaard_baud;  // device: its speed, 8N1
};

// "PROTOCOL[:DEVICE]" into o.protocol and o.apparaat; false with a reason.
bool serieel_keuze(const std::string& tekst, serieel_opties& o, std::string& fout);
// A speed the line can be set to.
bool serieel_baud_geldig(int32_t baud);

// Open the line: reports it on stderr ("serial gs232b on /dev/pts/7").
// False with a reason.
bool serieel_start(const serieel_opties& o, std::string& fout);
// Read, answer and write without blocking, a bounded amount of work.
void serieel_poll();
// The descriptor a wait should watch for the line (at most `max`, one is
// enough): how many.  0 while the line is off.
int serieel_descriptors(struct pollfd* fds, int max);
// Close the line and remove its link.
void serieel_stop();

bool serieel_aan();
// The pseudo-terminal's slave or the device, empty while off.
const std::string& serieel_pad();
