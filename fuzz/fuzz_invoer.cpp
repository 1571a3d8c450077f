// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the numeric entry field of the Scan questions (getugraphxy),
// fed random keys through a key script on the virtual clock.  Whatever the
// keys, the field ends only on Enter with one to three digits worth at least
// its minimum, returns their value, and leaves on its grey background just
// the digits it holds, in black, and nothing anywhere else: every echo it
// drew was wiped exactly.
//
// Input: two bytes minimum, two bytes x, two bytes y, one byte of text
// justification, then keys: a byte 0 and the byte after it are an extended
// key, any other byte is that plain code.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/parm.h"
#include "host/kies.h"
#include "modes/modes.h"
#include "pc/graphics.h"
#include "runtime/run.h"

namespace {

void eis(bool goed, const char* wat)
{
    if (goed) return;
    std::fprintf(stderr, "fuzz_invoer: %s\n", wat);
    std::abort();
}

// What the field holds after each code, told apart from the code under test.
struct veld {
    char buffer[4] = {0, 0, 0, 0};
    int n = 0;
    bool klaar = false;
};

void veld_code(veld& v, int code, uint16_t minimum)
{
    if (v.klaar) return;
    const signed char c = static_cast<signed char>(code);
    if (c >= '0' && c <= '9' && v.n < 3) v.buffer[v.n++] = c;
    if (c == 8 && v.n > 0) v.n--;
    v.buffer[v.n] = 0;
    if (c == 13 && v.n > 0 && std::atoi(v.buffer) >= minimum) v.klaar = true;
}

int16_t woord(const uint8_t* d) { return static_cast<int16_t>(d[0] | (d[1] << 8)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 7 || size > 600) return -1;
    const uint16_t minimum = static_cast<uint16_t>(woord(data));
    // Mostly on the screen, now and then far off it.
    int16_t x = woord(data + 2), y = woord(data + 4);
    if ((data[3] & 0xF0) != 0xF0) x = static_cast<int16_t>(x % 700);
    if ((data[5] & 0xF0) != 0xF0) y = static_cast<int16_t>(y % 400);
    const int just_h = data[6] % 3, just_v = (data[6] / 3) % 3;

    std::string script;
    veld verwacht;
    for (size_t k = 7; k < size; k++) {
        if (data[k] == 0 && k + 1 < size) {
            script += "scan:" + std::to_string(data[k + 1]) + " +1 ";
            veld_code(verwacht, 0, minimum);
            veld_code(verwacht, data[++k], minimum);
        } else if (data[k] != 0) {
            script += "code:" + std::to_string(data[k]) + " +1 ";
            veld_code(verwacht, data[k], minimum);
        }
    }

    runtime_opties o;
    o.headless = true;
    o.lpt_gezet = true;
    o.keys = script;
    std::string fout;
    o.gastheer = host_kies(o.headless, o.realtime);
    eis(runtime_start(o, fout), "the key script was refused");
    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, "");
    // The field's grey area, wider than three digits in any justification;
    // the rest of the screen stays black.
    setfillstyle(SOLID_FILL, 7);
    bar(x - 40, y - 20, x + 40, y + 20);
    settextjustify(just_h, just_v);

    uint16_t getal = 0xFFFF;
    bool geeindigd = true;
    try {
        getugraphxy(x, y, &getal, minimum);
    } catch (const runtime_einde&) {
        geeindigd = false;  // the keys ran out before an Enter was taken
    }
    // The field ends at the first Enter it takes, and only then.
    eis(geeindigd == verwacht.klaar, "the field ended at the wrong key");
    if (geeindigd) {
        eis(getal == std::atoi(verwacht.buffer), "the value is not that of the digits");
        eis(getal >= minimum && getal <= 999, "the value is outside the field's range");
    }

    const graph_screen& s = graph_scherm();
    const size_t n = size_t(s.breedte) * s.hoogte;
    std::vector<uint8_t> na(s.pixels, s.pixels + n);
    cleardevice();
    bar(x - 40, y - 20, x + 40, y + 20);
    setcolor(0);
    outtextxy(x, y, verwacht.buffer);
    eis(std::memcmp(na.data(), s.pixels, n) == 0, "the screen is not the background with the digits held");

    closegraph();
    runtime_stop();
    return 0;
}
