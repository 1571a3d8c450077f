// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/scancodes.h"

#include <cstring>

#include "core/toetscodes.h"
#include "pc/keys.h"

// Translates key presses into type-ahead entries, a character code or 0 with a scan code. Rows
// stand in the order of the enum speciale_toets, because its values index this table directly; a
// new key needs its place in both.
const scancodes scancode_tabel[aantal_speciale_toetsen] = {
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

int speciale_toets_van(const char* naam)
{
    for (int k = 0; k < aantal_speciale_toetsen; k++)
        if (std::strcmp(naam, scancode_tabel[k].naam) == 0) return k;
    return -1;
}

void geef_speciale_toets(int toets, bool alt, bool ctrl)
{
    // `toets` must be a valid row; a -1 from speciale_toets_van has to be filtered out first.
    const scancodes& s = scancode_tabel[toets];
    // Alt wins when Ctrl is held as well.
    toets_in_buffer(0, alt ? s.alt : ctrl ? s.ctrl : s.gewoon);
}

void geef_functietoets(int n, bool alt, bool ctrl, bool shift)
{
    const uint8_t eerste = alt ? scan_alt_f1 : ctrl ? scan_ctrl_f1 : shift ? scan_shift_f1 : scan_f1;
    // Counts on ten consecutive codes in each group: n = 10 gives `eerste` + 9.
    toets_in_buffer(0, static_cast<uint8_t>(eerste + n - 1));
}

void geef_esc() { toets_in_buffer(toets_esc, scan_esc); }
void geef_enter() { toets_in_buffer(toets_enter, scan_enter); }
void geef_bksp() { toets_in_buffer(toets_bksp, scan_bksp); }

void geef_tab(bool shift)
{
    if (shift) toets_in_buffer(0, scan_shift_tab);
    else toets_in_buffer(toets_tab, scan_tab);
}

void geef_ctrl_letter(char letter)
{
    // 'c' and 'C' both give 3; a character that is no letter puts nothing in the buffer.
    if (letter >= 'a' && letter <= 'z') toets_in_buffer(static_cast<uint8_t>(letter - 'a' + 1), 0);
    else if (letter >= 'A' && letter <= 'Z') toets_in_buffer(static_cast<uint8_t>(letter - 'A' + 1), 0);
}
