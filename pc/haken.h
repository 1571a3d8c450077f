// SPDX-License-Identifier: GPL-2.0-or-later
// What the emulated PC needs of the run it is part of: the interval of the
// event wait, the host's screen, and the waits of kbhit and getch.  The
// runtime connects it at the start of a run and disconnects it at the end;
// unconnected the PC is a bare machine (the calls draw and buffer, nothing
// waits, nothing is shown), as the tests of this layer use it.
#pragma once
#include <cstdint>
#include <string>

struct pc_haken {
    // int 0x15, AH 0x83: the interval armed (microseconds) or cancelled.
    void (*interval_start)(uint32_t micro);
    void (*interval_stop)();
    bool (*interval_loopt)();  // armed and not yet seen elapsed
    // initgraph and closegraph: the host's screen opens and closes with the
    // graphics screen; `voor_sluiten` runs before it closes (screenshots).
    bool (*scherm_open)(int breedte, int hoogte, std::string& reden);
    void (*scherm_sluit)();
    void (*voor_sluiten)();
    // The waits of kbhit and getch: take input, play the script, present
    // (may end the run), and wait for the next thing while nothing runs.
    void (*pomp)();
    void (*wacht_idle)();
    // getch with an empty buffer: true when the key comes from the terminal
    // (the graphics screen never came up in a window and no script plays).
    bool (*toetsen_van_terminal)();
    // A key taken by getch (the recording), a key the full buffer dropped.
    void (*toets_genomen)(uint8_t code, uint8_t scan);
    void (*toets_verloren)(uint8_t code, uint8_t scan);
};

// Connect the PC to a run (nullptr: disconnect).  The record must outlive
// the connection.
void pc_verbind(const pc_haken* haken);
const pc_haken* pc_verbonden();
