// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/options.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "app/bode.h"
#include "core/aanhaling.h"
#include "core/elevatie.h"
#include "core/parm.h"
#include "core/uitvoer.h"
#include "runtime/script.h"

namespace {

// "378,278,0,0": up to four hexadecimal addresses, missing ones are 0.
bool lees_lpt(const std::string& tekst, uint16_t lpt[4])
{
    // All four are cleared first, so "378,278" leaves the last two at 0. On false the array may be
    // partly filled.
    for (int k = 0; k < 4; k++) lpt[k] = 0;
    size_t i = 0;
    int k = 0;
    while (true) {
        // Reached with k at 4 only when a comma followed the fourth address, so a fifth one is
        // refused before it could be stored past the array.
        if (k == 4) return false;
        size_t komma = tekst.find(',', i);
        std::string deel = tekst.substr(i, komma == std::string::npos ? std::string::npos : komma - i);
        // The prefix goes only when something follows it. A bare "0x" keeps its 'x', which then
        // fails as a digit.
        if (deel.size() > 2 && deel[0] == '0' && (deel[1] == 'x' || deel[1] == 'X')) deel = deel.substr(2);
        // At most four digits, so the value fits 16 bits. An empty part is refused too:
        // "378,,278", a comma at the end or no text at all.
        if (deel.empty() || deel.size() > 4) return false;
        unsigned w = 0;
        for (char c : deel) {
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return false;
            // "378" runs through 3, 3*16+7 = 55 and 55*16+8 = 888, which is 0x378.
            w = w * 16 + unsigned(d);
        }
        lpt[k++] = static_cast<uint16_t>(w);
        if (komma == std::string::npos) return true;
        // After a comma at the very end `i` equals the length; substr then gives an empty part
        // rather than throwing, and the test above refuses it.
        i = komma + 1;
    }
}

bool lees_bestand(const std::string& pad, std::string& inhoud, std::string& fout)
{
    // Asked before opening, since on some systems a directory opens as a stream and only the
    // reading fails, with a less clear message.
    struct stat st;
    if (stat(pad.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        fout = "cannot read the keys file " + pad + ": it is a directory";
        return false;
    }
    std::ifstream f(pad, std::ios::binary);
    if (!f) {
        fout = "cannot read the keys file " + pad + ": " + std::strerror(errno);
        return false;
    }
    // Read in blocks up to a bound, so that a device that never ends
    // (/dev/zero) is refused instead of filling the memory.
    inhoud.clear();
    char blok[65536];
    // The last block is usually short: read then reports failure although bytes arrived, and
    // gcount keeps them from being lost.
    while (f.read(blok, sizeof blok) || f.gcount() > 0) {
        inhoud.append(blok, static_cast<size_t>(f.gcount()));
        // Tested after each block, so no more than one block beyond the bound is ever held. A file
        // of exactly the bound is accepted.
        if (inhoud.size() > script_max_bytes) {
            fout = "the keys file " + pad + " is larger than " + std::to_string(script_max_bytes >> 20) + " MiB";
            return false;
        }
    }
    // The loop ends at the end of the file as well as on a read error; only bad() tells the error
    // from the normal end.
    if (f.bad()) {
        fout = "cannot read the keys file " + pad;
        return false;
    }
    return true;
}

// A whole number of decimal digits only, at most `max`.
bool heel_getal(const std::string& s, int32_t max, int32_t* w)
{
    // Ten digits at most, leading zeros counted, so stoll cannot overflow and has no reason to
    // throw. On false `*w` keeps its value, which --elevation uses for its default.
    if (s.empty() || s.size() > 10 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    const long long v = std::stoll(s);
    if (v > max) return false;
    *w = static_cast<int32_t>(v);
    return true;
}

// The protocol count itself, which is no protocol, stands for no serial line.
bool serieel_aan_in(const opdracht& o) { return o.serieel.protocol != serieel_aantal; }

// "--name" (a letter after the dashes): what the next option looks like.
bool is_optie(const char* arg) { return arg[0] == '-' && arg[1] == '-' && std::isalpha(static_cast<unsigned char>(arg[2])); }

}  // namespace

// The port of --rotctld [ADDR:]PORT, said plainly when it is wrong (the
// address itself is the server's to judge).
static std::string rotctld_poort_fout(const std::string& adres)
{
    // The last colon divides address and port, because an address in brackets has colons of its
    // own. In "[::1]:4533" a ']' stands before it and 4533 is the port; in "[::1]" it lies inside
    // the brackets, so there is no port to judge here and the text is left to the server.
    const size_t dp = adres.rfind(':');
    if (dp != std::string::npos && adres[0] == '[' && adres[dp - 1] != ']') return "";
    const std::string poort = dp == std::string::npos ? adres : adres.substr(dp + 1);
    const std::string bereik = ": a port is a number 0 to 65535 (0: any free port)";
    if (poort.empty() || poort.find_first_not_of("0123456789") != std::string::npos)
        return "option --rotctld " + adres + ": " + aanhaling(poort) + " is not a port" + bereik;
    // The length is tested first, so that stoul never gets a number too large for it.
    if (poort.size() > 5 || std::stoul(poort) > 65535)
        return "option --rotctld " + adres + ": the port " + poort + " is out of range" + bereik;
    return "";
}

// Works in two steps: the loop reads each option by itself and stops at the first error, then the
// combinations are checked. The options may therefore come in any order. On an error `o` is partly
// filled and not for use.
std::string lees_opties(int argc, const char* const* argv, opdracht& o)
{
    // Starts from a clean record, so nothing of an earlier call remains. The defaults must be in
    // before controleer_bode puts the --set values over them.
    o = opdracht{};
    vul_standaard(&o.instellingen);
    std::string script;
    // These remember that an option was given, which its value cannot tell: it may equal the
    // default.
    bool heeft_keys = false, heeft_bestand = false, heeft_scoopvenster = false, heeft_baud = false, heeft_stil = false, heeft_bits = false;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        std::string waarde;
        bool heeft_waarde = false;
        // Divided at the first '=', so a value may contain more of them: "--set=FIELD=5" gives the
        // option --set and the value "FIELD=5". Arguments without two dashes are left whole.
        size_t is = arg.find('=');
        if (arg.compare(0, 2, "--") == 0 && is != std::string::npos) {
            waarde = arg.substr(is + 1);
            arg = arg.substr(0, is);
            heeft_waarde = true;
        }
        // Takes the value after '=' or else the next argument, moving `i` past it, so call it once
        // for an option. A next argument such as "--vga" is taken for a forgotten value; one with
        // a single dash, like "-5", is accepted.
        auto neem_waarde = [&](std::string& uit) -> std::string {
            if (heeft_waarde) {
                uit = waarde;
            } else if (i + 1 < argc && !is_optie(argv[i + 1])) {
                uit = argv[++i];
            } else if (i + 1 < argc) {
                return "option " + arg + " needs a value after it, not the option " + argv[i + 1] + " (" + arg +
                       "=VALUE for a value that starts with --)";
            } else {
                return "option " + arg + " needs a value after it";
            }
            return "";
        };
        auto zonder_waarde = [&]() -> std::string {
            return heeft_waarde ? "option " + arg + " takes no value" : "";
        };
        std::string fout;
        if (arg == "--headless") {
            fout = zonder_waarde();
            o.runtime.headless = true;
        } else if (arg == "--realtime") {
            fout = zonder_waarde();
            o.runtime.realtime = true;
        } else if (arg == "--no-realtime-priority") {
            fout = zonder_waarde();
            o.runtime.geen_voorrang = true;
        } else if (arg == "--stats") {
            fout = zonder_waarde();
            o.stats = true;
        } else if (arg == "--vga") {
            fout = zonder_waarde();
            o.runtime.vga = true;
        } else if (arg == "--fullscreen") {
            fout = zonder_waarde();
            o.runtime.volledig = true;
        } else if (arg == "--help" || arg == "-h") {
            fout = zonder_waarde();
            o.hulp = true;
        } else if (arg == "--version") {
            fout = zonder_waarde();
            o.versie = true;
        } else if (arg == "--keys") {
            std::string s;
            fout = neem_waarde(s);
            if (fout.empty() && heeft_keys) fout = "option --keys given twice: one script a run";
            if (fout.empty()) {
                // The script is read here only to report its errors at once, with the option's
                // name. `t` is dropped; the text itself goes on in `script`.
                toetsscript t;
                if (!lees_script(s, t, fout)) fout = "--keys: " + fout;
            }
            heeft_keys = true;
            script += s + "\n";
        } else if (arg == "--keys-file") {
            std::string pad, inhoud;
            fout = neem_waarde(pad);
            if (fout.empty() && heeft_bestand) fout = "option --keys-file given twice: one script file a run";
            // lees_bestand sets `fout` itself when it fails, and the script is then not examined.
            // The file's name goes before a script error, as the error alone does not say where it
            // was found.
            if (fout.empty() && lees_bestand(pad, inhoud, fout)) {
                toetsscript t;
                if (!lees_script(inhoud, t, fout)) fout = pad + ": " + fout;
            }
            heeft_bestand = true;
            script += inhoud + "\n";
        } else if (arg == "--screenshot") {
            fout = neem_waarde(o.runtime.screenshot);
            // neem_waarde accepts an empty value, as in "--screenshot=". Refused here, because an
            // empty name later means that the option was not given.
            if (fout.empty() && o.runtime.screenshot.empty()) fout = "option --screenshot needs a file name";
        } else if (arg == "--record") {
            fout = neem_waarde(o.runtime.opname);
            if (fout.empty() && o.runtime.opname.empty()) fout = "option --record needs a file name";
        } else if (arg == "--trace") {
            fout = neem_waarde(o.trace);
            if (fout.empty() && o.trace.empty()) fout = "option --trace needs a file name";
        } else if (arg == "--rotctld") {
            fout = neem_waarde(o.rotctld);
            if (fout.empty() && o.rotctld.empty()) fout = "option --rotctld needs [ADDR:]PORT";
            if (fout.empty()) fout = rotctld_poort_fout(o.rotctld);
        } else if (arg == "--serial") {
            std::string s;
            fout = neem_waarde(s);
            // Must come before serieel_keuze, which fills in the protocol that this test looks at.
            if (fout.empty() && serieel_aan_in(o)) fout = "option --serial given twice";
            if (fout.empty()) serieel_keuze(s, o.serieel, fout);
        } else if (arg == "--serial-link") {
            fout = neem_waarde(o.serieel.link);
            if (fout.empty() && o.serieel.link.empty()) fout = "option --serial-link needs a path";
        } else if (arg == "--rotctld-idle") {
            std::string s;
            fout = neem_waarde(s);
            heeft_stil = true;
            int32_t sec = 0;
            if (fout.empty() && !heel_getal(s, 86400, &sec))
                fout = "bad value " + aanhaling(s) + " for --rotctld-idle: give whole seconds from 0 (never) to 86400";
            else if (fout.empty())
                o.rotctld_stil_s = sec;
        } else if (arg == "--serial-baud") {
            std::string s;
            fout = neem_waarde(s);
            heeft_baud = true;
            if (fout.empty()) {
                int32_t baud = 0;
                // The two tests have separate tasks: the first makes sure of a plain number, the
                // second that it is one of the speeds the line knows. `baud` is read only after
                // the first has succeeded.
                if (!heel_getal(s, 1000000, &baud) || !serieel_baud_geldig(baud))
                    fout = "bad value " + aanhaling(s) +
                           " for --serial-baud: give 300, 600, 1200, 2400, 4800, "
                           "9600, 19200, 38400, 57600 or 115200";
                else
                    o.serieel.baud = static_cast<int32_t>(baud);
            }
        } else if (arg == "--elevation") {
            // The value is optional: only as --elevation=MAX.
            int32_t max = 90;
            // A bare --elevation keeps 90. The next argument is not taken as its value, so
            // "--elevation 180" ends with 180 as an unexpected argument. The bound of 1000 only
            // keeps the number small; elevatie_max_geldig decides which heights are valid.
            if (heeft_waarde && (!heel_getal(waarde, 1000, &max) || !elevatie_max_geldig(max)))
                fout = "bad value " + aanhaling(waarde) + " for --elevation: the highest elevation is 90 or 180 (degrees)";
            o.elevatie = static_cast<uint16_t>(max);
        } else if (arg == "--lpt") {
            std::string s;
            fout = neem_waarde(s);
            if (fout.empty() && !lees_lpt(s, o.runtime.lpt))
                fout = "bad value " + aanhaling(s) + " for --lpt: give up to four hexadecimal addresses A,B,C,D";
            // Kept apart from the addresses, since "--lpt 0" gives the same four zeros as no
            // option.
            o.runtime.lpt_gezet = true;
            // --- the scope and the step-response figures ---
        } else if (arg == "--scope") {
            fout = zonder_waarde();
            o.runtime.scoop.aan = true;
            heeft_scoopvenster = true;
        } else if (arg == "--scope-seconds" || arg == "--bits") {
            std::string s;
            fout = neem_waarde(s);
            // Two options share one branch because both take a whole number between two bounds;
            // `sec` chooses the bounds and where the result goes.
            const bool sec = arg == "--scope-seconds";
            const long laag = sec ? scoop_min_seconden : 1, hoog = sec ? scoop_max_seconden : 14;
            char* eind = nullptr;
            // Without a value strtol is not called and `eind` stays null; the next test looks at
            // `fout` first and so never follows it. Text after the number, as in "12x", leaves
            // `eind` before the end and is refused, and a number too large for a long is cut to
            // the largest one, outside the bounds.
            const long w = fout.empty() ? std::strtol(s.c_str(), &eind, 10) : 0;
            if (fout.empty() && (s.empty() || *eind != 0 || w < laag || w > hoog))
                fout = "bad value " + aanhaling(s) + " for " + arg + ": give a whole number " +
                       std::to_string(laag) + ".." + std::to_string(hoog);
            if (sec) {
                o.runtime.scoop.seconden = static_cast<int>(w);
            } else {
                o.bits = static_cast<uint16_t>(w);
                heeft_bits = true;
            }
        } else if (arg == "--scope-screenshot") {
            fout = neem_waarde(o.runtime.scoop.screenshot);
            if (fout.empty() && o.runtime.scoop.screenshot.empty())
                fout = "option --scope-screenshot needs a file name";
            // Switches the scope on but leaves heeft_scoopvenster alone, so a picture of the scope
            // can be had headless, where the window of --scope is refused.
            o.runtime.scoop.aan = true;
        } else if (arg == "--trace-summary") {
            fout = neem_waarde(o.trace_summary);
            if (fout.empty() && o.trace_summary.empty()) fout = "option --trace-summary needs a file name";
            // --- the settings of the run, a loop's frequency response ---
        } else if (arg == "--set") {
            std::string s;
            fout = neem_waarde(s);
            // The value is stored, not yet applied: its range may depend on a --set that is still
            // to come.
            if (fout.empty()) fout = lees_zet(s, o.zettingen);
        } else if (arg == "--bode") {
            fout = neem_waarde(o.bode_tekst);
            // Must precede lees_bode, which overwrites the loop that shows an earlier --bode.
            if (fout.empty() && o.bode_lus >= 0) fout = "option --bode given twice: one loop a run";
            if (fout.empty()) fout = lees_bode(o.bode_tekst, o.bode_lus, o.bode_amplitude);
        } else if (arg == "--bode-out") {
            fout = neem_waarde(o.bode_out);
            if (fout.empty() && o.bode_out.empty()) fout = "option --bode-out needs a file name";
            // ---
        } else {
            // The message shows argv[i] and not `arg`, which has lost everything from the '=' on.
            fout = arg.compare(0, 1, "-") == 0
                       ? "unknown option " + aanhaling(argv[i])
                       : "unexpected argument " + aanhaling(argv[i]) + ": quintara takes options only";
        }
        // The one way out for an error in an option. The lines above may store a value or a mark
        // even when it was wrong, because nothing uses them after this return.
        if (!fout.empty()) return opdrachtfout(fout);
    }
    if (heeft_keys && heeft_bestand)
        return opdrachtfout("options --keys and --keys-file: one key script a run, give one of them");
    if (heeft_bits && o.trace_summary.empty())
        return opdrachtfout("option --bits needs --trace-summary: it is the resolution of that trace");
    if (o.runtime.realtime && !o.runtime.headless)
        return opdrachtfout("option --realtime needs --headless: it is the real clock of a run without a window");
    if (o.runtime.volledig && o.runtime.headless)
        return opdrachtfout("option --fullscreen needs the window (no --headless)");
    // Looks at the mark of --scope and not at scoop.aan, which --scope-screenshot sets too and
    // which is allowed headless.
    if (heeft_scoopvenster && o.runtime.headless)
        return opdrachtfout(
            "option --scope is the scope's window: headless, --scope-screenshot FILE.png or a "
            "scopeshot: step draws the scope");
    // Refused only for headless on the virtual clock; the window and --headless --realtime both
    // run on the real clock.
    if (o.runtime.geen_voorrang && o.runtime.headless && !o.runtime.realtime)
        return opdrachtfout(
            "option --no-realtime-priority is for the real clock (the window or --headless "
            "--realtime): the virtual clock never asks for real-time priority");
    if (heeft_stil && o.rotctld.empty())
        return opdrachtfout("option --rotctld-idle needs --rotctld");
    // On the virtual clock no time passes for a network client.
    if (!o.rotctld.empty() && o.runtime.headless && !o.runtime.realtime)
        return opdrachtfout("option --rotctld needs the real clock: with --headless add --realtime");
    // Either option by itself asks for --serial. When both are given without it, the message names
    // --serial-baud.
    if (!serieel_aan_in(o) && (heeft_baud || !o.serieel.link.empty()))
        return opdrachtfout(std::string("option ") + (heeft_baud ? "--serial-baud" : "--serial-link") + " needs --serial");
    // An empty `apparaat` stands for the pseudo-terminal. A link belongs to that case and a speed
    // to a real device, so this test and the next are each other's opposite.
    if (!o.serieel.link.empty() && !o.serieel.apparaat.empty())
        return opdrachtfout("option --serial-link is for the pseudo-terminal: give --serial without a DEVICE");
    if (heeft_baud && serieel_aan_in(o) && o.serieel.apparaat.empty())
        return opdrachtfout("option --serial-baud is for a DEVICE: give --serial PROTOCOL:DEVICE");
    // As with --rotctld, whatever is on the other end of the line needs real time to pass.
    if (serieel_aan_in(o) && o.runtime.headless && !o.runtime.realtime)
        return opdrachtfout("option --serial needs the real clock: with --headless add --realtime");
    // On the virtual clock nothing happens without a script: say so at once
    // rather than wait for a script that is not there.
    if (o.runtime.headless && !o.runtime.realtime && !heeft_keys && !heeft_bestand && o.trace_summary.empty() &&
        o.bode_lus < 0 && !o.hulp && !o.versie)
        return opdrachtfout(
            "option --headless needs a key script (--keys or --keys-file), or --realtime for a "
            "simulator on the real clock; for example: quintara --headless --keys \"+100 5\"");
    // Set before controleer_bode, which reads it to refuse keys next to --bode. Each script has a
    // newline after it, so it is not empty once a script option was given.
    o.runtime.keys = script;
    const std::string bode_fout = controleer_bode(o);
    if (!bode_fout.empty()) return opdrachtfout(bode_fout);
    // A scopeshot: step records the scope.
    if (script.find("scopeshot:") != std::string::npos) o.runtime.scoop.aan = true;
    return "";
}

// Adds the pointer to the help, once: texts from lees_opties and controleer_uitvoer already have
// it and must not pass through here again.
std::string opdrachtfout(const std::string& fout) { return fout + "; see --help"; }

// Meant for a command line that lees_opties accepted. --bode-out is not in the comparison because
// controleer_bode has already refused the other outputs beside it.
std::string controleer_uitvoer(const opdracht& o)
{
    // One file for two outputs would keep only the last one written.
    const std::pair<const char*, const std::string*> uitvoer[] = {{"--trace", &o.trace},
                                                                  {"--record", &o.runtime.opname},
                                                                  {"--screenshot", &o.runtime.screenshot},
                                                                  {"--scope-screenshot", &o.runtime.scoop.screenshot}};
    // One place for each output in the table. An option that was not given leaves its place empty.
    std::string sleutel[std::size(uitvoer)];
    for (size_t k = 0; k < std::size(uitvoer); k++) {
        if (uitvoer[k].second->empty()) continue;
        // Compared by key rather than by the text of the path, as two spellings can name one file.
        // An empty key matches nothing, so the places of absent options do no harm.
        sleutel[k] = uitvoer_sleutel(uitvoer[k].second->c_str());
        // Looks only at the outputs before this one, so each pair is compared once: the third with
        // the first and the second.
        for (size_t j = 0; j < k && !sleutel[k].empty(); j++)
            if (sleutel[j] == sleutel[k])
                return opdrachtfout(std::string("options ") + uitvoer[j].first + " and " + uitvoer[k].first +
                                    " name the same file (" + *uitvoer[j].second + ", " + *uitvoer[k].second +
                                    "): give each output a file of its own");
    }
    // Tried as they will be written at the end, without touching what is there.
    const std::pair<const char*, const std::string*> schoten[] = {{"--screenshot", &o.runtime.screenshot},
                                                                  {"--scope-screenshot", &o.runtime.scoop.screenshot}};
    for (const auto& [optie, pad] : schoten) {
        if (pad->empty()) continue;
        // The name is judged before the trial, so that a wrong kind of name gets its own message
        // and the disk is not touched for it.
        std::string fout = png_naam_fout(*pad);
        if (fout.empty()) fout = uitvoer_proef(pad->c_str());
        if (!fout.empty()) return opdrachtfout(std::string(optie) + ": " + fout);
    }
    // Tried before the measurement starts, so that a path that cannot be written is known at once
    // and not after all frequencies have been run.
    if (!o.bode_out.empty()) {
        const std::string fout = uitvoer_proef(o.bode_out.c_str());
        if (!fout.empty()) return opdrachtfout("--bode-out: " + fout);
    }
    return "";
}
