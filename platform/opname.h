// Internal to the platform: the recording of a run (--record FILE) as a key
// script.  Each key is written for the read that took it and each request
// for the sample that took it, timed on the clock that its replay with
// --headless will run on (platform/opnameklok.h), one step a line.  In a run
// on the real clock the lines reach the file at least once a second and
// whenever the program goes idle (a mode ended), so a run cut short leaves
// a recording that replays up to the cut.
#pragma once
#include <cstdint>
#include <string>

// Open the recording; false with the reason.
bool opname_start(const std::string& pad, std::string& fout);
// The events it follows.
void opname_toets(uint8_t code, uint8_t scan);   // a key was taken from the buffer
void opname_interval_start(uint32_t micro);
void opname_interval_om();
void opname_interval_stop();
void opname_wacht();                             // a wait of any kind
void opname_idle();                              // the program idles (no interval)
// The run ends from outside (window closed, a signal): a "quit" step.
void opname_einde();
// The lines so far to the file.
void opname_flush();
// Flush and close; `eind_us` is where the script of a headless run ended
// (the recording lasts as long), 0 else.  False when the file could not be
// written whole (also said on stderr).
bool opname_sluit(int64_t eind_us);
// True once a write of the recording failed.
bool opname_fout();
