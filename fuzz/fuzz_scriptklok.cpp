// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the key script's clock.  The clock's step adds a pause exactly
// or refuses it, never overflowing; and a script of pauses and keys plays on
// the virtual clock with each key at its own time, the end of the run 60 s
// after the script's, each pause costing one wait whatever its length.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/kies.h"
#include "pc/console.h"
#include "runtime/run.h"
#include "runtime/script.h"

namespace {

void eis(bool goed, const char* wat)
{
    if (goed) return;
    std::fprintf(stderr, "fuzz_scriptklok: %s\n", wat);
    std::abort();
}

int64_t neem64(const uint8_t* data)
{
    uint64_t w = 0;
    std::memcpy(&w, data, sizeof w);
    return static_cast<int64_t>(w);
}

// The step over any values: a start and pauses of eight bytes each.
void stap(const uint8_t* data, size_t size)
{
    if (size < 8) return;
    int64_t klok = neem64(data);
    for (size_t i = 8; i + 8 <= size; i += 8) {
        const int64_t n = neem64(data + i);
        const __int128 som = static_cast<__int128>(klok) + n;
        const bool past = klok >= 0 && n >= 0 && som <= script_max_us;
        const int64_t was = klok;
        eis(script_klok_verder(klok, n) == past, "a pause refused that fits, or taken that passes the limit");
        eis(klok == (past ? static_cast<int64_t>(som) : was), "the clock moved on by another amount");
    }
}

// A script of four bytes a token: a pause of 1 to 10^9 ms and a key.
void speel(const uint8_t* data, size_t size)
{
    std::string tekst;
    std::vector<int64_t> tijden;
    std::vector<int> toetsen;
    int64_t klok = 0;
    for (size_t i = 0; i + 4 <= size && tijden.size() < 64; i += 4) {
        uint32_t w = 0;
        std::memcpy(&w, data + i, sizeof w);
        const int64_t pauze = 1 + w % 1000000000;
        klok += pauze;
        tijden.push_back(klok * 1000);
        toetsen.push_back('a' + w % 26);
        tekst += "+" + std::to_string(pauze) + " " + static_cast<char>(toetsen.back()) + " ";
    }
    runtime_opties o;
    o.headless = true;
    o.lpt_gezet = true;
    o.keys = tekst;
    std::string fout;
    o.gastheer = host_kies(o.headless, o.realtime);
    eis(runtime_start(o, fout), "a script of pauses and keys is refused");
    size_t k = 0;
    try {
        for (;; k++) {
            const int toets = getch();
            eis(k < toetsen.size() && toets == toetsen[k], "another key than the script's");
            eis(runtime_nu() == tijden[k], "a key at another time than its own");
        }
    } catch (const runtime_einde& e) {
        eis(e.code == 3, "the run ended otherwise than by the end of the script's time");
    }
    eis(k == toetsen.size(), "a key of the script never came");
    eis(runtime_nu() == klok * 1000 + 60000000, "the run did not end 60 s after the script");
    runtime_stop();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    stap(data, size);
    speel(data, size);
    return 0;
}
