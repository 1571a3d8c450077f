// SPDX-License-Identifier: GPL-2.0-or-later
// Internal to the runtime: the recording of a run (--record FILE) as a key
// script.  Each key is written for the read that took it and each request
// for the sample that took it, timed on the clock that its replay with
// --headless will run on (runtime/opnameklok.h), one step a line.  The file
// goes through the output writer (core/uitvoer.h) and takes its place at the
// first write of lines, whole lines only: in a run on the real clock at
// least once a second and whenever the program goes idle (a mode ended), so
// a run cut short leaves a recording under its name that replays up to the
// cut, and a run that fails to start leaves an old file as it was.
#pragma once
#include <cstdint>
#include <string>

// Open the recording; false with the reason.  A run with --elevation=MAX
// (`elevatie` MAX, 0 without) says so in its first line.
bool opname_start(const std::string& pad, uint16_t elevatie, std::string& reden);
// The events it follows.
void opname_toets(uint8_t code, uint8_t scan);  // a key was taken from the buffer
void opname_interval_start(uint32_t micro);
void opname_interval_om();
void opname_interval_stop();
void opname_wacht();  // a wait of any kind
void opname_idle();   // the program idles (no interval)
// The run ends from outside (window closed, a signal): a "quit" step.
void opname_einde();
// Flush and close; `eind_us` is where the script of a headless run ended
// (the recording lasts as long), 0 else.  False when the file could not be
// written whole (opname_fout says why).
bool opname_sluit(int64_t eind_us);
// A run that ended before its recording was in place: close, and leave an
// old file as it was; one in place is closed as by opname_sluit.
void opname_weg();
// The first failure of the recording, "" when none.
const std::string& opname_fout();
