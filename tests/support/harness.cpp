// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <string>

#include "core/parm.h"
#include "host/kies.h"
#include "pc/bios.h"
#include "pc/graphics.h"
#include "pc/keys.h"
#include "runtime/run.h"
#include "runtime/runtime.h"

// Puts the program under a test's control: the runtime comes up first, then the graphics screen,
// and stopping undoes them in reverse. In between, a test feeds keys, reads pixels, moves the
// clock and issues BIOS calls. The state behind these calls is not held here.
void harness_start(const char* keys, bool vga, const host* gastheer)
{
    runtime_opties o;
    o.headless = true;
    o.vga = vga;
    o.lpt_gezet = true;
    o.keys = keys ? keys : "";
    std::string fout;
    // The fallback host is chosen from the options, so headless must be set before this.
    o.gastheer = gastheer ? gastheer : host_kies(o.headless, o.realtime);
    if (!runtime_start(o, fout)) {
        ADD_FAILURE() << "harness_start: " << fout;
        // ADD_FAILURE does not end the test, so its body still runs, without initgraph having been
        // called.
        return;
    }
    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, "");
    EXPECT_EQ(graphresult(), grOk) << "harness_start: initgraph failed";
    settextjustify(1, 1);
}

void harness_stop()
{
    closegraph();
    runtime_stop();
}

void harness_toets(int code, int scan)
{
    // A scan of zero or more wins and code is ignored: (0, 72) queues 0, 72.
    if (scan >= 0)
        toets_in_buffer(0, static_cast<uint8_t>(scan));
    else
        toets_in_buffer(static_cast<uint8_t>(code), 0);
}

std::vector<uint8_t> harness_pixels()
{
    const graph_screen& s = graph_scherm();
    if (!s.pixels) return {};
    return std::vector<uint8_t>(s.pixels, s.pixels + size_t(s.breedte) * s.hoogte);
}

bool harness_shot(const char* path)
{
    std::string fout;
    return runtime_screenshot(path, fout);
}

int64_t harness_klok_us() { return runtime_nu(); }
void harness_klok_zet(int64_t us) { headless_klok_zet(us); }

void harness_lpt(uint16_t lpt1, uint16_t lpt2, uint16_t lpt3, uint16_t lpt4)
{
    const uint16_t t[4] = {lpt1, lpt2, lpt3, lpt4};
    bios_lpt_zet(t);
}

struct parm harness_parm()
{
    struct parm parm;
    vul_standaard(&parm);
    parm.lpt = 4;
    parm.lpt_adres = 0;
    return parm;
}

void harness_interval(uint32_t micro)
{
    REGPACK r = {};
    r.r_ax = 0x8300;
    r.r_es = 0x0040;
    r.r_bx = 0x00A0;
    // CX:DX holds the microseconds: 100000 is 0x186A0, so CX gets 1 and DX 0x86A0.
    r.r_cx = static_cast<uint16_t>(micro >> 16);
    r.r_dx = static_cast<uint16_t>(micro);
    intr(0x15, &r);
}

void harness_interval_stop()
{
    REGPACK r = {};
    // AL 1 cancels the wait that AL 0 arms.
    r.r_ax = 0x8301;
    intr(0x15, &r);
}
