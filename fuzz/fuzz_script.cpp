// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the key-script parser.  Any text is either a script or one
// clear line naming the bad token, never a crash; a script written back in
// plain tokens reads as the same script.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/script.h"
#include "runtime/script_aanvraag.h"

namespace {

void eis(bool goed, const char* wat, const std::string& tekst)
{
    if (goed) return;
    std::fprintf(stderr, "fuzz_script: %s: '%s'\n", wat, tekst.c_str());
    std::abort();
}

// A pause in tokens of at most the longest that one may ask for.
void pauze(std::string& t, int64_t us)
{
    constexpr int64_t langst = max_pauze_ms * 1000;
    for (; us > 0; us -= langst) t += pauze_token(us < langst ? us : langst) + " ";
}

// The script in the plainest tokens: pauses, code:N, scan:N and shot:.
std::string schrijf(const toetsscript& s)
{
    std::string t;
    int64_t klok = 0;
    for (const script_stap& stap : s.stappen) {
        pauze(t, stap.tijd_us - klok);
        klok = stap.tijd_us;
        if (stap.is_shot)
            t += (stap.scoop ? "scopeshot:" : "shot:") + s.paden[stap.pad] + " ";
        else if (stap.is_aanvraag)
            t += aanvraag_token(stap.aanvraag) + " ";
        else if (stap.is_einde)
            t += "quit ";
        else if (stap.code != 0)
            t += "code:" + std::to_string(stap.code) + " ";
        else
            t += "scan:" + std::to_string(stap.scan) + " ";
    }
    pauze(t, s.eind_us - klok);
    return t;
}

bool zelfde(const toetsscript& a, const toetsscript& b)
{
    if (a.eind_us != b.eind_us || a.stappen.size() != b.stappen.size()) return false;
    for (size_t k = 0; k < a.stappen.size(); k++) {
        const script_stap& x = a.stappen[k];
        const script_stap& y = b.stappen[k];
        if (x.tijd_us != y.tijd_us || x.is_shot != y.is_shot || x.scoop != y.scoop || x.pad != y.pad || x.code != y.code ||
            (x.code == 0 && !x.is_shot && x.scan != y.scan) || x.is_aanvraag != y.is_aanvraag ||
            x.is_einde != y.is_einde || (x.is_aanvraag && aanvraag_token(x.aanvraag) != aanvraag_token(y.aanvraag)))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string tekst(reinterpret_cast<const char*>(data), size);
    toetsscript s;
    std::string fout;
    if (!lees_script(tekst, s, fout)) {
        eis(fout.rfind("bad key script token '", 0) == 0, "an error that names no token", tekst);
        eis(fout.find('\n') == std::string::npos, "an error of more than one line", tekst);
        return 0;
    }
    int64_t klok = 0;
    for (const script_stap& stap : s.stappen) {
        eis(stap.tijd_us >= klok, "steps out of order", tekst);
        eis(!stap.is_shot || (stap.pad < s.paden.size() && !s.paden[stap.pad].empty()), "a shot without a file name", tekst);
        klok = stap.tijd_us;
    }
    eis(s.eind_us >= klok, "the script ends before its last step", tekst);

    toetsscript terug;
    std::string fout2;
    const std::string geschreven = schrijf(s);
    eis(lees_script(geschreven, terug, fout2), "a script written back does not read", geschreven);
    eis(zelfde(s, terug), "a script written back reads differently", geschreven);
    return 0;
}
