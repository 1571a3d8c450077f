// SPDX-License-Identifier: GPL-2.0-or-later
// The scope's chart, drawn into a canvas of its own with the graphics
// layer's calls.  Time runs left to right over the last `seconden`; the
// right edge is the end of the newest sample while a loop runs, and the
// clock while none does, so that an idle stretch in the menu scrolls in as
// a gap.  Rows more than one and a half periods apart are not joined.  A
// frame moves on from the last one on the canvas (scope/kaart.h).
#include "scope/scoop.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/aandrijving.h"
#include "core/scoopring.h"
#include "core/stapresponsie.h"
#include "core/parm.h"
#include "scope/kaart.h"
#include "scope/kaart_vorm.h"
#include "pc/doek.h"
#include "pc/png.h"

namespace {

constexpr int64_t beeld_us = 16667;    // at most 60 frames a second
constexpr int64_t scroll_us = 250000;  // four while the chart only scrolls

scoop_opties opties;
bool aan = false;
// Two canvases in turn: a frame moves on from the last one, on the other.
doek kaart[2];
int huidig = 0;       // the canvas of the last frame
uint64_t frames = 0;  // frames drawn since the program started
kaart_vorig vorig;    // the last frame, for the next one to move on from

uint64_t getekend_teller = UINT64_MAX;  // the ring's count at the last frame
int64_t getekend_us = INT64_MIN / 2;
int64_t getekend_rechts = 0;  // the right edge then
samplerij getekend_rij{};     // the newest row then

// The newest step and where to look for the next one (a row number of the ring).
std::vector<stapresponsie> stappen;
stapresponsie laatste_stap{};
bool heeft_stap = false;
uint64_t zoek_vanaf = 0;

// The units of the newest row's settings (the last ones seen while the ring
// is empty).
float resolutie_nu = 1.0f;
float permin_nu = 1.0f;

void eenheden(const samplerij* rijen, size_t n)
{
    if (n == 0) return;
    resolutie_nu = resolutie_van(rijen[n - 1].aantalbits);
    permin_nu = permin_van(rijen[n - 1].periode, resolutie_nu);
}

// The newest step of the ring's rows, looked for from the last one found on.
void zoek_stap(const samplerij* rijen, size_t n, bool loopt)
{
    const uint64_t eerste = scoopring_teller() - n;
    const uint64_t vanaf = std::max(zoek_vanaf, eerste);
    const size_t k0 = static_cast<size_t>(vanaf - eerste);
    if (k0 >= n) return;
    stapresponsies(rijen + k0, n - k0, kaart_aantalpos(resolutie_nu), loopt, stappen);
    if (stappen.empty()) {
        // No step begins before the last row.
        zoek_vanaf = eerste + n - 1;
        return;
    }
    laatste_stap = stappen.back();
    heeft_stap = true;
    // The step's rows are kept from one before its first, where it is seen begin.
    const size_t begin = laatste_stap.begin;
    zoek_vanaf = vanaf + (begin > 0 ? begin - 1 : 0);
}

void teken_kaart(int64_t nu)
{
    size_t n = 0;
    const samplerij* rijen = scoopring_rijen(&n);
    eenheden(rijen, n);
    bool loopt = false;
    kaart_rechts(rijen, n, nu, &loopt);
    zoek_stap(rijen, n, loopt);
    kaart_invoer in;
    in.rijen = rijen;
    in.n = n;
    in.nu = nu;
    in.seconden = opties.seconden;
    in.resolutie = resolutie_nu;
    in.permin = permin_nu;
    in.stap = heeft_stap ? &laatste_stap : nullptr;
    getekend_rechts = kaart_teken(in, &vorig);
}

// A frame while samples come: at most one per display frame and one per
// pixel column the chart scrolls (a frame sooner moves nothing).
int64_t kolom_us()
{
    const int64_t kolom = int64_t(opties.seconden) * 1000000 / (kaart_vorm::rechts_x - kaart_vorm::links_x);
    return std::max(beeld_us, kolom);
}

// Whether two rows show the same values: between them the chart only scrolls.
bool zelfde_waarden(const samplerij& a, const samplerij& r)
{
    return a.lus == r.lus && a.state == r.state && a.positie == r.positie && a.snelheid == r.snelheid &&
           a.out == r.out && a.setpositie == r.setpositie && a.setsnelheid == r.setsnelheid;
}

}  // namespace

void scoop_start(const scoop_opties& o)
{
    opties = o;
    opties.seconden = std::clamp(o.seconden, scoop_min_seconden, scoop_max_seconden);
    aan = o.aan || !o.screenshot.empty();
    getekend_teller = UINT64_MAX;
    getekend_us = INT64_MIN / 2;
    heeft_stap = false;
    zoek_vanaf = 0;
    vorig = kaart_vorig{};
    if (!aan) return;
    scoopring_aan();
    for (doek& d : kaart) doek_maak(&d, scoop_breedte, scoop_hoogte);
}

void scoop_stop()
{
    if (!aan) return;
    aan = false;
    scoopring_uit();
    for (doek& d : kaart) doek_weg(&d);
    stappen.clear();
}

bool scoop_aan() { return aan; }

int64_t scoop_volgend()
{
    if (!aan) return INT64_MAX;
    size_t n = 0;
    const samplerij* rijen = scoopring_rijen(&n);
    // New samples: a frame each while the values change, four a second
    // while the loop holds still (a standby, a held position).
    if (scoopring_teller() != getekend_teller)
        return getekend_us + (getekend_teller != UINT64_MAX && n > 0 && zelfde_waarden(rijen[n - 1], getekend_rij)
                                  ? scroll_us
                                  : kolom_us());
    // Idle: the rows scroll out to the left.
    if (n > 0 && getekend_rechts < rijen[n - 1].t_us + static_cast<int64_t>(opties.seconden) * 1000000)
        return getekend_us + scroll_us;
    return INT64_MAX;
}

bool scoop_teken(int64_t nu, bool altijd)
{
    if (!aan || (!altijd && nu < scoop_volgend())) return false;
    getekend_teller = scoopring_teller();
    getekend_us = nu;
    size_t n = 0;
    const samplerij* rijen = scoopring_rijen(&n);
    if (n > 0) getekend_rij = rijen[n - 1];
    vorig.beeld = doek_scherm(&kaart[huidig]).pixels;
    huidig ^= 1;
    doek_in(&kaart[huidig]);
    teken_kaart(nu);
    doek_uit(&kaart[huidig]);
    frames++;
    return true;
}

const graph_screen& scoop_scherm() { return doek_scherm(&kaart[huidig]); }
const graph_screen& scoop_vorig_scherm() { return doek_scherm(&kaart[huidig ^ 1]); }
uint64_t scoop_frames() { return frames; }

bool scoop_screenshot(int64_t nu, const char* pad, std::string* reden)
{
    if (!aan) {
        if (reden) *reden = std::string("cannot write ") + pad + ": the scope is off";
        return false;
    }
    scoop_teken(nu, true);
    return schrijf_png(pad, scoop_scherm(), reden);
}

bool scoop_voor_einde(int64_t nu, std::string* reden)
{
    if (!aan || opties.screenshot.empty()) return true;
    return scoop_screenshot(nu, opties.screenshot.c_str(), reden);
}
