// SPDX-License-Identifier: GPL-2.0-or-later
// The PC keyboard as the window and the page hand it to the type-ahead buffer: plain
// keys with their character code, special keys as 0 and the scan code the
// PC gives for them plain, with Alt, with Ctrl or with Shift.  The one table
// of those scan codes; a host only says which key went down.
#pragma once
#include <cstdint>

enum speciale_toets : int8_t {
    toets_omhoog, toets_omlaag, toets_links, toets_rechts, toets_home, toets_end,
    toets_pgup, toets_pgdn, toets_ins, toets_del, aantal_speciale_toetsen
};

struct scancodes {
    const char* naam;  // the browser's name of the key
    uint8_t gewoon, alt, ctrl;
};
extern const scancodes scancode_tabel[aantal_speciale_toetsen];

// The key by the browser's name, -1 when it is none of them.
int speciale_toets_van(const char* naam);

// Into the type-ahead buffer, as the PC gives them.
void geef_speciale_toets(int toets, bool alt, bool ctrl);
void geef_functietoets(int n, bool alt, bool ctrl, bool shift);  // F1 .. F10: n 1 .. 10
void geef_esc();
void geef_enter();
void geef_bksp();
void geef_tab(bool shift);
// Ctrl with a letter: its control code, 1 for a or A .. 26 for z or Z.
void geef_ctrl_letter(char letter);
