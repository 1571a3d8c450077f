// SPDX-License-Identifier: GPL-2.0-or-later
// The PC keyboard's codes as the program reads them: a plain key is its
// character code, an extended key the code 0 followed by its scan code.
// Every backend hands keys over in these codes, and every loop and screen
// tests them by these names.
#pragma once
#include <cstdint>

// Plain keys, with the scan code the keyboard sends beside them.
constexpr uint8_t toets_bksp = 8;
constexpr uint8_t toets_tab = 9;
constexpr uint8_t toets_enter = 13;
constexpr uint8_t toets_esc = 27;
constexpr uint8_t scan_esc = 1;
constexpr uint8_t scan_bksp = 14;
constexpr uint8_t scan_tab = 15;
constexpr uint8_t scan_enter = 28;

// Extended keys: the second code.
constexpr uint8_t scan_shift_tab = 15;
constexpr uint8_t scan_f1 = 59;        // F1 .. F10: 59 .. 68
constexpr uint8_t scan_shift_f1 = 84;  // Shift+F1 .. : 84 ..
constexpr uint8_t scan_ctrl_f1 = 94;   // Ctrl+F1 .. : 94 ..
constexpr uint8_t scan_alt_f1 = 104;   // Alt+F1 .. : 104 ..
constexpr uint8_t scan_home = 71;
constexpr uint8_t scan_omhoog = 72;
constexpr uint8_t scan_pgup = 73;
constexpr uint8_t scan_links = 75;
constexpr uint8_t scan_rechts = 77;
constexpr uint8_t scan_end = 79;
constexpr uint8_t scan_omlaag = 80;
constexpr uint8_t scan_pgdn = 81;
constexpr uint8_t scan_ins = 82;
constexpr uint8_t scan_del = 83;
constexpr uint8_t scan_alt_omhoog = 152;
constexpr uint8_t scan_alt_links = 155;
constexpr uint8_t scan_alt_rechts = 157;
constexpr uint8_t scan_alt_omlaag = 160;

// A key as one number, the way a control loop reads it in a sample: -1 no
// key, 0..255 a plain code, 0x100 | scan an extended key.
constexpr int geen_toets = -1;
constexpr int extended_toets(uint8_t scan) { return 0x100 | scan; }
