// SPDX-License-Identifier: GPL-2.0-or-later
#include "runtime/script.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "core/aanhaling.h"
#include "core/toetscodes.h"
#include "runtime/script_aanvraag.h"

namespace {

// Reads the text of a key script in one pass into steps stamped with a time, and turns single keys
// back into tokens. lees_script cuts the text at whitespace and keeps a running clock: a pause
// only moves that clock, while a key, request, shot or quit becomes a step at its current value.
// Pauses and requests are tried before keys, which are looked up in one table that serves both
// reading and writing. The first bad token ends the read with an error line. script_past needs the
// elevation found by that read, so it comes after a successful lees_script.
struct naam_toets {
    // Must be lower case: script_toets lowers a token before it compares.
    const char* naam;
    uint8_t code;
    // Stored with a named plain key when it is read, but script_token ignores it unless the code
    // is 0.
    uint8_t scan;
};

// Plain keys carry their character code; extended keys code 0 and the scan
// code that the keyboard BIOS reports for them.
const naam_toets namen[] = {
    {"esc", toets_esc, scan_esc},
    {"enter", toets_enter, scan_enter},
    {"bksp", toets_bksp, scan_bksp},
    {"tab", toets_tab, scan_tab},
    {"space", ' ', 57},
    {"plus", '+', 13},
    {"up", 0, scan_omhoog},
    {"down", 0, scan_omlaag},
    {"left", 0, scan_links},
    {"right", 0, scan_rechts},
    {"alt+left", 0, scan_alt_links},
    {"alt+right", 0, scan_alt_rechts},
    {"alt+up", 0, scan_alt_omhoog},
    {"alt+down", 0, scan_alt_omlaag},
    {"home", 0, scan_home},
    {"end", 0, scan_end},
    {"pgup", 0, scan_pgup},
    {"pgdn", 0, scan_pgdn},
    {"ins", 0, scan_ins},
    {"del", 0, scan_del},
    {"f1", 0, scan_f1},
    {"f2", 0, scan_f1 + 1},
    {"f3", 0, scan_f1 + 2},
    {"f4", 0, scan_f1 + 3},
    {"f5", 0, scan_f1 + 4},
    {"f6", 0, scan_f1 + 5},
    {"f7", 0, scan_f1 + 6},
    {"f8", 0, scan_f1 + 7},
    {"f9", 0, scan_f1 + 8},
    {"f10", 0, scan_f1 + 9},
};

// The cast matters: tolower is undefined for a negative char, which a byte above 0x7F can be.
std::string klein(const std::string& s)
{
    std::string r = s;
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// "code:N" (a plain key of code N, 1 to 255) or "scan:N" (an extended key:
// code 0, then scan code N, 0 to 255); N in decimal, at most three digits.
bool ruwe_toets(const std::string& k, uint8_t& code, uint8_t& scan)
{
    const bool is_code = k.compare(0, 5, "code:") == 0;
    if (!is_code && k.compare(0, 5, "scan:") != 0) return false;
    // One to three digits after the five-character prefix, so n stays at or below 999 and cannot
    // overflow.
    if (k.size() < 6 || k.size() > 8) return false;
    int n = 0;
    for (size_t j = 5; j < k.size(); j++) {
        if (!std::isdigit(static_cast<unsigned char>(k[j]))) return false;
        n = n * 10 + (k[j] - '0');
    }
    // Code 0 marks an extended key, so code:0 is refused while scan:0 is taken. "code:065" gives
    // code 65, scan 0; "scan:59" gives code 0, scan 59.
    if (n > 255 || (is_code && n == 0)) return false;
    code = is_code ? static_cast<uint8_t>(n) : 0;
    scan = is_code ? 0 : static_cast<uint8_t>(n);
    return true;
}

// Why `token` is no key, for the error line.
std::string geen_toets_reden(const std::string& token)
{
    const std::string k = klein(token);
    if (token == "+") return "write plus for the + key";
    if (k.compare(0, 5, "code:") == 0) return "code:N takes a key code N of 1 to 255, in decimal";
    if (k.compare(0, 5, "scan:") == 0) return "scan:N takes a scan code N of 0 to 255, in decimal";
    if (k == "code" || k == "scan") return "write " + k + ":N with the number N";
    // Reached only for tokens that are no key, so f1 to f10 never get here; "f12" and "f1x" do.
    if (k.size() >= 2 && k[0] == 'f' && std::isdigit(static_cast<unsigned char>(k[1])))
        return "the function keys are f1 to f10 (F11 and F12 belong to the window)";
    if (k.compare(0, 4, "alt+") == 0)
        return "the Alt keys are alt+left, alt+right, alt+up and alt+down (scan:N for others)";
    // A letter outside ASCII arrives as several UTF-8 bytes above 0x7E, so it gets this reason
    // rather than the one about unknown names.
    for (char c : token)
        if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7E)
            return "a key is one printable ASCII character or a name (code:N for any code)";
    return "no key has this name (one character, a name such as esc or alt+left, code:N or scan:N)";
}

}  // namespace

// The table goes first, so space and + come out as "space" and "plus", which script_toets can read
// back; a bare + it refuses. A nonzero code decides alone, whatever the scan code: 65 gives "A".
// With code 0 an unnamed scan code such as 200 gives "scan:200". The warning about dropped keys
// uses these tokens too.
std::string script_token(uint8_t code, uint8_t scan)
{
    for (const naam_toets& n : namen)
        if (code != 0 ? n.code == code : n.code == 0 && n.scan == scan) return n.naam;
    if (code > 0x20 && code < 0x7F) return std::string(1, static_cast<char>(code));
    return code != 0 ? "code:" + std::to_string(code) : "scan:" + std::to_string(scan);
}

// A single character keeps its case, so "a" and "A" are different keys; names and the code: and
// scan: prefixes are matched in any case. On false, code and scan are left as they were.
bool script_toets(const std::string& token, uint8_t& code, uint8_t& scan)
{
    if (token.size() == 1) {
        unsigned char c = static_cast<unsigned char>(token[0]);
        if (c < 0x21 || c > 0x7E || c == '+') return false;
        code = c;
        scan = 0;
        return true;
    }
    std::string k = klein(token);
    for (const naam_toets& n : namen) {
        if (k == n.naam) {
            code = n.code;
            scan = n.scan;
            return true;
        }
    }
    return ruwe_toets(k, code, scan);
}

bool script_klok_verder(int64_t& klok_us, int64_t n_us)
{
    // Compares with the room that is left instead of adding first, so the sum cannot overflow.
    // With 5 us left, a step of 5 is taken and one of 6 is refused.
    if (n_us < 0 || klok_us < 0 || klok_us > script_max_us || n_us > script_max_us - klok_us) return false;
    klok_us += n_us;
    return true;
}

std::string script_elevatie_token(uint16_t max) { return "elevation:" + std::to_string(max); }

// A script without an elevation token fits any run. One made with 90 is refused in a run with 180
// as well as in a run without the option; fout is written only on refusal.
bool script_past(const toetsscript& script, uint16_t elevatie, std::string& fout)
{
    if (script.elevatie == 0 || script.elevatie == elevatie) return true;
    fout = "the key script was recorded with --elevation=" + std::to_string(script.elevatie) +
           ": replay it with that option";
    return false;
}

// The old contents of script are dropped at once, and after a failure it may hold the steps read
// before the bad token, so use it only when this returns true.
bool lees_script(const std::string& tekst, toetsscript& script, std::string& fout)
{
    script = toetsscript{};
    // Room for every token at once (pauses too, up to the bound): no copy
    // of the steps while they grow.
    size_t tokens = 0;
    // Counts the starts of tokens: a character that is not a space, at the beginning or after a
    // space. Counting stops once it passes the bound, as the reservation is capped there anyway.
    for (size_t k = 0; k < tekst.size() && tokens <= script_max_stappen; k++)
        tokens += !std::isspace(static_cast<unsigned char>(tekst[k])) &&
                  (k == 0 || std::isspace(static_cast<unsigned char>(tekst[k - 1])));
    script.stappen.reserve(std::min(tokens, script_max_stappen));
    int64_t klok = 0;
    size_t i = 0;
    // Pauses and the elevation token count too, so this number can be higher than that of the
    // step.
    size_t nummer = 0;  // of the token, from 1
    while (i < tekst.size()) {
        while (i < tekst.size() && std::isspace(static_cast<unsigned char>(tekst[i]))) i++;
        if (i >= tekst.size()) break;
        size_t begin = i;
        while (i < tekst.size() && !std::isspace(static_cast<unsigned char>(tekst[i]))) i++;
        std::string token = tekst.substr(begin, i - begin);
        nummer++;

        int64_t pauze = 0;
        std::string reden;
        // There are three outcomes: true for a pause, false with an empty reden for a token that
        // is no pause, and false with a reason for a malformed one. A lone "+" is of the second
        // kind and ends in the key error that says to write plus.
        if (lees_pauze(token, pauze, reden)) {
            if (!script_klok_verder(klok, pauze)) {
                fout = "bad key script token " + aanhaling(token) + ": the script's time passes 2^62 us (" +
                       std::to_string(script_max_us) + " us, some 146 000 years) at token " +
                       std::to_string(nummer);
                return false;
            }
            continue;
        }
        if (!reden.empty()) {
            fout = "bad key script token " + aanhaling(token) + ": " + reden;
            return false;
        }
        script_stap stap;
        // Steps with no pause between them share a time and keep their order in the list: "a +50 b
        // c" puts a at 0 and both b and c at 50000 us.
        stap.tijd_us = klok;
        const bool scoop = token.compare(0, 10, "scopeshot:") == 0;
        if (scoop || token.compare(0, 5, "shot:") == 0) {
            const size_t lengte = scoop ? 10 : 5;
            if (token.size() == lengte) {
                fout = "bad key script token " + aanhaling(token) + ": " + token + " needs a file name";
                return false;
            }
            stap.is_shot = true;
            stap.scoop = scoop;
            // The index is taken before the push, so it is that of the name added next. Keeping
            // names in a list of their own keeps strings out of the steps.
            stap.pad = static_cast<uint32_t>(script.paden.size());
            script.paden.push_back(token.substr(lengte));
            if (const std::string png = png_naam_fout(script.paden.back()); !png.empty()) {
                fout = "bad key script token " + aanhaling(token) + ": " + png;
                return false;
            }
        } else if (token.compare(0, 10, "elevation:") == 0) {
            // Comparing with the exact tokens refuses forms such as elevation:090, and means that
            // atoi below sees only 90 or 180. The token adds no step and leaves the clock alone.
            if (nummer != 1 || (token != script_elevatie_token(90) && token != script_elevatie_token(180))) {
                fout = "bad key script token " + aanhaling(token) +
                       ": elevation:90 or elevation:180 comes first in a recording made with --elevation";
                return false;
            }
            script.elevatie = static_cast<uint16_t>(std::atoi(token.c_str() + 10));
            continue;
        } else if (token == "quit") {
            stap.is_einde = true;
        } else if (const int a = lees_aanvraag_token(token, stap.aanvraag, reden); a != 0) {
            // Negative is a malformed request with its reason in reden; positive is a complete
            // one. Zero goes on to the key lookup, the last resort.
            if (a < 0) {
                fout = "bad key script token " + aanhaling(token) + ": " + reden;
                return false;
            }
            stap.is_aanvraag = true;
        } else if (!script_toets(token, stap.code, stap.scan)) {
            fout = "bad key script token " + aanhaling(token) + ": " + geen_toets_reden(token);
            return false;
        }
        // Tested only for tokens that make a step, so pauses may still follow when the list is
        // full. It also keeps the list within the reserved room.
        if (script.stappen.size() == script_max_stappen) {
            fout = "bad key script token " + aanhaling(token) + ": a key script holds at most " +
                   std::to_string(script_max_stappen) + " steps (keys, requests, shots), and this is token " +
                   std::to_string(nummer);
            return false;
        }
        script.stappen.push_back(stap);
    }
    // Includes a pause at the end: "a +500" ends at 500000 us, though its only step is at 0. On
    // the virtual clock runtime_start derives the time limit of the run from this.
    script.eind_us = klok;
    return true;
}

// Looks only at the part after the last slash, so the dot in "run.1/shot" starts no extension.
// "a.PNG" is accepted, "a.png.jpg" is refused.
std::string png_naam_fout(const std::string& pad)
{
    const size_t schuin = pad.rfind('/');
    const std::string naam = schuin == std::string::npos ? pad : pad.substr(schuin + 1);
    const size_t punt = naam.rfind('.');
    // A name whose only dot comes first, such as ".png", counts as having no extension and is
    // accepted.
    if (punt == std::string::npos || punt == 0) return "";
    std::string ext = naam.substr(punt + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "png") return "";
    return "a screenshot is a PNG: give a name that ends in .png, not ." + naam.substr(punt + 1);
}
