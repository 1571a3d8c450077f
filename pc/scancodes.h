// SPDX-License-Identifier: GPL-2.0-or-later
// The PC keyboard as the window and the page hand it to the type-ahead buffer: plain
// keys with their character code, special keys as 0 and the scan code the
// PC gives for them plain, with Alt, with Ctrl or with Shift.  The one table
// of those scan codes; a host only says which key went down.  All of it is
// pure and in this header, so that the window module needs none of the
// program's code for it.
#pragma once
#include <cstdint>
#include <cstring>

#include "core/toetscodes.h"

enum speciale_toets : int8_t {
    speciaal_omhoog,
    speciaal_omlaag,
    speciaal_links,
    speciaal_rechts,
    speciaal_home,
    speciaal_end,
    speciaal_pgup,
    speciaal_pgdn,
    speciaal_ins,
    speciaal_del,
    aantal_speciale_toetsen
};

struct scancodes {
    const char* naam;  // the browser's name of the key
    uint8_t gewoon, alt, ctrl;
};
inline constexpr scancodes scancode_tabel[aantal_speciale_toetsen] = {
    {"ArrowUp", scan_omhoog, scan_alt_omhoog, 141},
    {"ArrowDown", scan_omlaag, scan_alt_omlaag, 145},
    {"ArrowLeft", scan_links, scan_alt_links, 115},
    {"ArrowRight", scan_rechts, scan_alt_rechts, 116},
    {"Home", scan_home, 151, 119},
    {"End", scan_end, 159, 117},
    {"PageUp", scan_pgup, 153, 132},
    {"PageDown", scan_pgdn, 161, 118},
    {"Insert", scan_ins, 162, 146},
    {"Delete", scan_del, 163, 147},
};

// The key by the browser's name, -1 when it is none of them.
inline int speciale_toets_van(const char* naam)
{
    for (int k = 0; k < aantal_speciale_toetsen; k++)
        if (std::strcmp(naam, scancode_tabel[k].naam) == 0) return k;
    return -1;
}

// A key as the PC gives it: its character code and scan code; {0, 0} is none.
struct pc_toets {
    uint8_t code, scan;
};

constexpr pc_toets esc_toets{toets_esc, scan_esc};
constexpr pc_toets enter_toets{toets_enter, scan_enter};
constexpr pc_toets bksp_toets{toets_bksp, scan_bksp};
constexpr pc_toets tab_toets(bool shift) { return shift ? pc_toets{0, scan_shift_tab} : pc_toets{toets_tab, scan_tab}; }

constexpr pc_toets speciale_toets_paar(int toets, bool alt, bool ctrl)
{
    const scancodes& s = scancode_tabel[toets];
    return {0, alt ? s.alt : ctrl ? s.ctrl
                                  : s.gewoon};
}

// F1 .. F10: n 1 .. 10.
constexpr pc_toets functietoets(int n, bool alt, bool ctrl, bool shift)
{
    const uint8_t eerste = alt ? scan_alt_f1 : ctrl ? scan_ctrl_f1
                                           : shift  ? scan_shift_f1
                                                    : scan_f1;
    return {0, static_cast<uint8_t>(eerste + n - 1)};
}

// Ctrl with a letter: its control code, 1 for a or A .. 26 for z or Z; none
// for anything else.
constexpr pc_toets ctrl_letter(char letter)
{
    if (letter >= 'a' && letter <= 'z') return {static_cast<uint8_t>(letter - 'a' + 1), 0};
    if (letter >= 'A' && letter <= 'Z') return {static_cast<uint8_t>(letter - 'A' + 1), 0};
    return {0, 0};
}

// Into the type-ahead buffer (nothing for none).
void geef_toets(pc_toets t);
