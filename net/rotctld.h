// SPDX-License-Identifier: GPL-2.0-or-later
// The rotctld server's link to the program: one command line of a client is
// answered from the rotator's published state, and a set-point change goes
// into the loops' mailbox (core/setpunt.h).
#pragma once
#include <string>
#include <string_view>

#include "net/rotctld_protocol.h"

// One command line of a client: its reply is appended to `antwoord`, a
// set-point change is kept for the loops.  False when the client closes.
bool rotctld_tekstregel(std::string_view tekstregel, std::string& antwoord);
