// SPDX-License-Identifier: GPL-2.0-or-later
// Internal to the runtime: the type-ahead buffer of the keyboard.  Like the
// PC's it holds 15 keys; an extended key is one entry (code 0 and its scan
// code), which getch hands out as two codes.
#pragma once
#include <cstdint>

constexpr int typeahead_grootte = 15;

// Put a key in the buffer; false (key dropped) when the buffer is full.
bool toets_in_buffer(uint8_t code, uint8_t scan);
// Empty the buffer, including a scan code still to be handed out.
void toetsen_leeg();
// Keys waiting in the buffer (an extended key counts once).
int toetsen_aantal();
