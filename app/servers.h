// SPDX-License-Identifier: GPL-2.0-or-later
// The servers that tracking programs talk to, started for the run: each is
// registered with the runtime, whose waits watch its descriptors and whose
// polling calls serve it.
#pragma once
#include <cstdint>
#include <string>

#include "net/serial_port.h"

// The rotctld server on "[ADDR:]PORT", closing a client quiet for `stil_s`
// seconds (0: never); "" or the reason it could not start.
std::string rotctld_starten(const char* adres, int32_t stil_s);
// The serial line of rotator-controller software; "" or the reason.
std::string serieel_starten(const serieel_opties& opties);
// Every server started, stopped and unregistered.
void servers_stoppen();
