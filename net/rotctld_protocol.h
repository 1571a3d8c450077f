// SPDX-License-Identifier: GPL-2.0-or-later
// The rotctld text protocol: one command line in, its reply out.  Pure: the
// state of the rotator comes in as a record, a set-point request goes out as
// a record (core/setpunt.h), and nothing else is read or written.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/setpunt.h"
#include "net/getallen.h"

// Hamlib's error numbers, as sent negated in "RPRT -N".
constexpr int16_t rprt_einval = 1;    // invalid parameter
constexpr int16_t rprt_enimpl = 4;    // command not implemented
constexpr int16_t rprt_enavail = 11;  // not available now
constexpr int16_t rprt_elimit = 21;   // limit exceeded

// Directions of the move command (up and down with the elevation axis).
constexpr int16_t beweeg_op = 2;
constexpr int16_t beweeg_neer = 4;
constexpr int16_t beweeg_links = 8;
constexpr int16_t beweeg_rechts = 16;

// Where the first command line of `tekst` ends: the place of its CR or LF,
// npos while no line end has come.  CR, LF and CR LF each end one command:
// the LF after a CR ends an empty line, which has no reply.
size_t rotctld_tekstregeleinde(std::string_view tekst);
// Whether a command line holds nothing but white space: it has no reply and
// does not count as the client's activity.
bool rotctld_tekstregel_leeg(std::string_view tekstregel);

// Answers one line (without its line end).  Appends
// the reply to `antwoord` (nothing for an empty line), sets `aanvraag` (soort
// aanvraag_geen when the line asks for no change) and returns false when the
// client asked to close the connection.
bool rotctld_antwoord(const rot_toestand& t, std::string_view tekstregel, std::string& antwoord,
                      rot_aanvraag& aanvraag);
