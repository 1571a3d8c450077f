// SPDX-License-Identifier: GPL-2.0-or-later
// Key-storm soak: the whole program headless on the virtual clock, driven by
// seeded random key scripts through every screen for virtual hours.  Each
// time the main loop has handled a key, the position is inside the turn,
// the settings are those the script chose, the menu key is the one the
// script meant for the main loop, and the screen is pixel for pixel a freshly
// built main screen with menu and dial at the position: whatever a mode, the
// settings or the information screen drew by exclusive-or is undone exactly.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/demo.h"
#include "core/parm.h"
#include "host/kies.h"
#include "instruments/vizier.h"
#include "pc/graphics_intern.h"
#include "pc/png.h"
#include "runtime/run.h"
#include "screens/schermen.h"
#include "tests/app/storm.h"

namespace {

struct waarneming {
    const storm* s = nullptr;
    uint32_t zaad = 0;
    size_t toetsen = 0;            // keys the main loop handled
    size_t menu_gezien = 0;        // of them menu keys
    int64_t marge_ms = INT64_MAX;  // least time from a mode's end to the next menu key
    std::string fout;              // the first fault, where it was seen
};

waarneming* w = nullptr;

bool zelfde_parm(const struct parm& a, const struct parm& b)
{
    return a.lpt == b.lpt && a.lpt_adres == b.lpt_adres && a.aantalbits == b.aantalbits &&
           a.periode == b.periode && a.maxout == b.maxout && a.minout == b.minout && a.Kpr == b.Kpr &&
           a.Kpl == b.Kpl && a.Kpir == b.Kpir && a.Kpil == b.Kpil && a.Tpi == b.Tpi;
}

// The main screen with menu and dial at `positie`, built in the framebuffer
// like start-up builds it, copied, and the screen and graphics state that
// were there put back.
std::vector<uint8_t> vers_hoofdscherm(const struct parm* p, uint16_t positie, gfx::toestand& vers)
{
    const graph_screen& scherm = graph_scherm();
    const size_t n = size_t(scherm.breedte) * scherm.hoogte;
    std::vector<uint8_t> was(scherm.pixels, scherm.pixels + n);
    const gfx::toestand bewaard = gfx::g;

    struct parm kopie = *p;
    struct scherm sch;
    init_graphscreen(&sch);
    teken_menu(&kopie);
    tekenfirst(sch.vizier, resolutie_van(kopie.aantalbits), positie);

    vers = gfx::g;
    std::vector<uint8_t> verwacht(scherm.pixels, scherm.pixels + n);
    std::memcpy(gfx::g.scherm.pixels, was.data(), n);
    gfx::g = bewaard;
    return verwacht;
}

std::string plaats(int toets)
{
    return "main-loop key " + std::to_string(w->toetsen) + " (code " + std::to_string(toets) + ") at " +
           std::to_string(runtime_nu() / 1000) + " ms: ";
}

void kijk(const struct parm* p, uint16_t positie, int toets)
{
    w->toetsen++;
    if (!w->fout.empty())
        return;
    const std::vector<storm_menu>& menu = w->s->menu;
    if (storm_is_menutoets(toets)) {
        if (w->menu_gezien >= menu.size() || menu[w->menu_gezien].toets != toets) {
            w->fout = plaats(toets) + "menu key " + std::to_string(w->menu_gezien) + " should have been " +
                      (w->menu_gezien < menu.size() ? std::to_string(menu[w->menu_gezien].toets) + ", sent at " +
                                                          std::to_string(menu[w->menu_gezien].tijd_ms) + " ms"
                                                    : "none");
            return;
        }
        w->menu_gezien++;
        if (toets >= '1' && toets <= '3' && w->menu_gezien < menu.size())
            w->marge_ms = std::min(w->marge_ms, menu[w->menu_gezien].tijd_ms - runtime_nu() / 1000);
    }
    const struct parm& verwacht_parm = w->menu_gezien > 0 ? menu[w->menu_gezien - 1].parm : w->s->begin;
    if (!zelfde_parm(*p, verwacht_parm)) {
        w->fout = plaats(toets) + "the settings are not those the script entered";
        return;
    }
    if (positie >= (1u << p->aantalbits)) {
        w->fout = plaats(toets) + "position " + std::to_string(positie) + " outside the turn of " +
                  std::to_string(p->aantalbits) + " bits";
        return;
    }
    gfx::toestand vers;
    std::vector<uint8_t> verwacht = vers_hoofdscherm(p, positie, vers);
    const graph_screen& scherm = graph_scherm();
    size_t anders = 0, eerste = 0;
    for (size_t k = 0; k < verwacht.size(); k++)
        if (scherm.pixels[k] != verwacht[k] && anders++ == 0)
            eerste = k;
    if (anders > 0) {
        std::string pad = "/tmp/quintara-storm-" + std::to_string(getpid()) + "-" + std::to_string(w->zaad);
        graph_screen v = scherm;
        v.pixels = verwacht.data();
        schrijf_png((pad + "-expected.png").c_str(), v);
        schrijf_png((pad + "-actual.png").c_str(), scherm);
        w->fout = plaats(toets) + std::to_string(anders) + " pixels differ from a fresh main screen at position " +
                  std::to_string(positie) + ", the first at (" + std::to_string(eerste % scherm.breedte) + ", " +
                  std::to_string(eerste / scherm.breedte) + "); see " + pad + "-*.png";
        return;
    }
    const gfx::toestand& g = gfx::g;
    if (g.schrijfmodus != XOR_PUT || g.schrijfmodus != vers.schrijfmodus || g.kleur != vers.kleur ||
        g.just_h != vers.just_h || g.just_v != vers.just_v || g.tekstgrootte != vers.tekstgrootte) {
        w->fout = plaats(toets) + "graphics state: write mode " + std::to_string(g.schrijfmodus) + " colour " +
                  std::to_string(g.kleur) + " justification " + std::to_string(g.just_h) + "," +
                  std::to_string(g.just_v) + " text size " + std::to_string(g.tekstgrootte) +
                  "; a fresh main screen leaves " + std::to_string(vers.schrijfmodus) + ", " +
                  std::to_string(vers.kleur) + ", " + std::to_string(vers.just_h) + "," +
                  std::to_string(vers.just_v) + ", " + std::to_string(vers.tekstgrootte);
    }
}

// Standard output (the banner at the end) out of the way of the test log.
struct stil_stdout {
    int bewaard;
    stil_stdout()
    {
        std::fflush(stdout);
        bewaard = dup(STDOUT_FILENO);
        int leeg = open("/dev/null", O_WRONLY);
        dup2(leeg, STDOUT_FILENO);
        close(leeg);
    }
    ~stil_stdout()
    {
        std::fflush(stdout);
        dup2(bewaard, STDOUT_FILENO);
        close(bewaard);
    }
};

// Half an hour of script time per seed.
constexpr int64_t duur_ms = 30 * 60 * 1000;

class Toetsenstorm : public ::testing::TestWithParam<uint32_t> {};

TEST_P(Toetsenstorm, EveryReturnToTheMainLoopShowsAFreshMainScreen)
{
    const uint32_t zaad = GetParam();
    SCOPED_TRACE("key storm seed " + std::to_string(zaad));
    const storm s = storm_maak(zaad, duur_ms);

    waarneming waar;
    waar.s = &s;
    waar.zaad = zaad;
    w = &waar;

    runtime_opties o;
    o.headless = true;
    o.lpt_gezet = true;
    o.keys = s.script;
    std::string fout;
    o.gastheer = host_kies(o.headless, o.realtime);
    ASSERT_TRUE(runtime_start(o, fout)) << fout;
    hoofdlus_waarnemer = kijk;
    int status = -1;
    std::string reden;
    {
        stil_stdout stil;
        try {
            status = DEMO();
        } catch (const runtime_einde& e) {
            status = e.code;
            reden = e.reden;
        }
    }
    hoofdlus_waarnemer = nullptr;
    const int64_t eind_us = runtime_nu();
    runtime_stop();
    w = nullptr;

    EXPECT_EQ(waar.fout, "");
    EXPECT_EQ(status, 0) << reden;
    EXPECT_EQ(waar.menu_gezien, s.menu.size()) << "menu keys the main loop never saw";
    // The '5' was handled at its own time: the main loop was waiting for it.
    EXPECT_EQ(eind_us, (s.tijd_ms - 1) * 1000);
    std::printf(
        "seed %u: %.1f virtual minutes, %zu main-loop keys, %zu menu keys, the next menu key at least "
        "%.1f s after a mode ended\n",
        zaad, static_cast<double>(eind_us) / 6e7, waar.toetsen, s.menu.size(),
        static_cast<double>(waar.marge_ms) / 1000.0);
}

INSTANTIATE_TEST_SUITE_P(Zaden, Toetsenstorm, ::testing::Range(1u, 9u));

}  // namespace
