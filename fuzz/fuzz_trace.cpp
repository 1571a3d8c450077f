// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the trace reader.  Any bytes, in pieces of any size, give
// either rows or one short line of error with no control byte in it; the
// reader holds no more than a line of trace_tekstregel_max bytes, so what it
// keeps grows with the rows it found, never with the input around them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/aanhaling.h"
#include "core/trace_lezen.h"

namespace {

void eis(bool goed, const char* wat, const std::string& tekst)
{
    if (goed) return;
    std::fprintf(stderr, "fuzz_trace: %s: '%s'\n", wat, tekst.c_str());
    std::abort();
}

// One line, printable ASCII only, of bounded length.
void schoon(const std::string& tekst)
{
    eis(tekst.size() < 100 + 4 * aanhaling_max, "a message too long", tekst);
    for (unsigned char c : tekst) eis(c >= 0x20 && c <= 0x7E, "a control byte in a message", tekst);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    // The first byte chooses the size of the pieces, the rest is the trace.
    const size_t stuk = 1 + data[0] % 64;
    const char* tekst = reinterpret_cast<const char*>(data + 1);
    const size_t n = size - 1;
    std::vector<samplerij> rijen;
    trace_lezer l;
    trace_lezer_begin(&l, "t", 4096, &rijen);
    bool goed = true;
    for (size_t k = 0; k < n && goed; k += stuk) goed = trace_lezer_voer(&l, tekst + k, n - k < stuk ? n - k : stuk);
    if (goed) goed = trace_lezer_einde(&l);
    eis(l.lengte <= trace_tekstregel_max, "a line held beyond the bound", std::to_string(l.lengte));
    // The shortest row is 26 bytes ("0,regeling,1,0,0,0,0,0,0,\n").
    eis(rijen.size() * 26 <= n, "more rows than the input holds", std::to_string(rijen.size()));
    if (!goed) {
        eis(!l.fout.empty(), "a failure without a reason", "");
        schoon(l.fout);
    } else {
        eis(l.fout.empty(), "a reason without a failure", l.fout);
        schoon(l.waarschuwing);
        for (const samplerij& r : rijen) eis(r.positie < 4096 && r.setpositie < 4096, "a position beyond the turn", "");
    }
    return 0;
}
