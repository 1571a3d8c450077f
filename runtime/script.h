// SPDX-License-Identifier: GPL-2.0-or-later
// Key scripts: a text of whitespace-separated tokens read into a list of
// timed steps.  "+N" moves the script's clock on by N milliseconds; a single
// character is that key; a key name (esc, enter, up, alt+left, f1 ...) is that
// key; "code:N" is the plain key of code N (1 to 255) and "scan:N" the
// extended key of scan code N (0 to 255); "shot:FILE.png" saves the graphics
// screen, "scopeshot:FILE.png" the scope's chart.  The requests of tracking
// programs and "quit" are in runtime/script_aanvraag.h; a request waits for
// the next sample that a loop starts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/setpunt.h"

// The script's clock never passes 2^62 microseconds (some 146 000 years): its
// times, and the virtual clock a little past its end, fit in 64 bits.
constexpr int64_t script_max_us = INT64_C(1) << 62;

// The script's clock `klok_us` moved on by `n_us` (0 or more); false, and
// `klok_us` as it was, when that would pass script_max_us.
bool script_klok_verder(int64_t& klok_us, int64_t n_us);

// A key script's text is at most 16 MiB: a keys file beyond it is refused,
// and a recording stops before it.  That holds 16 hours of a request taken
// in every sample of 50 ms, days at the rate a tracking program sends.
constexpr size_t script_max_bytes = size_t(16) << 20;
// And at most this many steps (keys, requests, shots, quit), some 100 MiB
// in memory: a script with more is refused, and a recording stops before
// it.  That holds 29 hours of a request taken in every sample of 50 ms.
constexpr size_t script_max_stappen = size_t(1) << 21;

struct script_stap {
    int64_t tijd_us = 0;       // script clock at which the step takes effect
    bool is_shot = false;      // true: save the screen to `pad`
    bool is_aanvraag = false;  // true: the request `aanvraag`
    bool is_einde = false;     // true: the run ends ("quit")
    rot_aanvraag aanvraag{};
    bool scoop = false;  // with is_shot: the scope's chart instead
    uint8_t code = 0;    // key code; 0 for an extended key
    uint8_t scan = 0;    // scan code of an extended key
    uint32_t pad = 0;    // with is_shot: the file, in toetsscript::paden
};

struct toetsscript {
    std::vector<script_stap> stappen;
    std::vector<std::string> paden;  // the files of the shots
    int64_t eind_us = 0;             // the script's clock after its last token
    uint16_t elevatie = 0;           // "elevation:MAX" as its first token: made with --elevation=MAX
};

// The first token of a recording made with --elevation=MAX.
std::string script_elevatie_token(uint16_t max);
// Whether a run with --elevation=`elevatie` (0 without) may replay `script`:
// one recorded with the option needs it, with the same upper stop.
bool script_past(const toetsscript& script, uint16_t elevatie, std::string& fout);

// Read `tekst`; false with a one-line error naming the bad token and why.
bool lees_script(const std::string& tekst, toetsscript& script, std::string& fout);

// Why PATH cannot take a screenshot, or "": a screenshot is a PNG, so a
// name with another extension is refused (one without, such as
// /dev/stdout, is taken).
std::string png_naam_fout(const std::string& pad);

// The key a name or single character stands for; false if it names none.
bool script_toets(const std::string& token, uint8_t& code, uint8_t& scan);
// The token that stands for a key: its name, its character, or code:N / scan:N.
std::string script_token(uint8_t code, uint8_t scan);
