// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/setpunt.h"

#include <cmath>
#include <cstdlib>

#include "core/parm.h"

// Called by neem after the slot has been emptied, so a hook that posts a request of its own does
// not lose it again.
void (*setpunt_genomen)(const struct rot_aanvraag* a) = nullptr;

namespace {

struct rot_toestand toestand = {modus_menu, 0, 0, 0.0f, false, 0, 0, 0};
// At most one request of each kind waits; a newer one replaces it.
struct rot_aanvraag wacht_positie = {aanvraag_geen, 0.0, 0, 0, as_az, 0.0};
// The axes have a speed slot each, so an azimuth speed and an elevation speed can wait side by
// side.
struct rot_aanvraag wacht_snelheid = {aanvraag_geen, 0.0, 0, 0, as_az, 0.0};
struct rot_aanvraag wacht_el_snelheid = {aanvraag_geen, 0.0, 0, 0, as_az, 0.0};

void wis()
{
    // Clearing the kind is enough: neem looks at nothing else to see whether a slot is full, so
    // the other fields may keep old values.
    wacht_positie.soort = aanvraag_geen;
    wacht_snelheid.soort = aanvraag_geen;
    wacht_el_snelheid.soort = aanvraag_geen;
}

// Hands over the waiting request at most once. On false *a is left as it was.
bool neem(struct rot_aanvraag* wacht, struct rot_aanvraag* a)
{
    if (wacht->soort == aanvraag_geen)
        return false;
    *a = *wacht;
    wacht->soort = aanvraag_geen;
    if (setpunt_genomen)
        setpunt_genomen(a);
    return true;
}

}  // namespace

bool raakt_az(const struct rot_aanvraag* a)
{
    return a->as != as_el;
}

bool raakt_el(const struct rot_aanvraag* a)
{
    return a->as != as_az;
}

bool modus_neemt(int8_t modus, int8_t soort)
{
    switch (soort) {
    case aanvraag_positie:
    case aanvraag_stop:
    case aanvraag_park:
        return modus == modus_regel;
    case aanvraag_beweeg:
    case aanvraag_stilstand:
        return modus == modus_continu;
    default:
        return false;
    }
}

// Gives a kind that modus_neemt accepts in the same mode; the aanvraag_geen of the other modes is
// dropped by setpunt_vraag.
int8_t stop_in(int8_t modus)
{
    return modus == modus_regel ? aanvraag_stop : modus == modus_continu ? aanvraag_stilstand
                                                                         : aanvraag_geen;
}

void setpunt_modus(int8_t modus)
{
    toestand.modus = modus;
    // Also when the mode stays the same: every call empties all three slots.
    wis();
}

void setpunt_elevatie(bool aan, int16_t el_max)
{
    toestand.elevatie = aan;
    toestand.el_max = aan ? el_max : 0;
    toestand.el_positie = 0;
    toestand.el_snelheid = 0;
    wis();
}

void setpunt_meld(uint16_t positie, int16_t snelheid, float resolutie)
{
    toestand.resolutie = resolutie;
    toestand.positie = positie;
    toestand.snelheid = snelheid;
}

void setpunt_meld_el(uint16_t el_positie, int16_t el_snelheid)
{
    toestand.el_positie = el_positie;
    toestand.el_snelheid = el_snelheid;
}

struct rot_toestand setpunt_toestand()
{
    return toestand;
}

void setpunt_vraag(const struct rot_aanvraag* in)
{
    // A copy, because the axis may be changed below and the caller's request must stay as it is.
    struct rot_aanvraag a = *in;
    if (!toestand.elevatie) {
        // Without the elevation axis its requests go nowhere, and a stop or
        // park of the azimuth is one of every axis there is.
        if (!raakt_az(&a))
            return;
        if (a.soort != aanvraag_positie && a.soort != aanvraag_beweeg)
            a.as = as_beide;
    }
    // A stop or park shares the slot of the positions, so the last one asked wins: a position
    // followed by a stop within one sample leaves only the stop.
    switch (a.soort) {
    case aanvraag_positie:
    case aanvraag_stop:
    case aanvraag_park:
        wacht_positie = a;
        break;
    case aanvraag_beweeg:
    case aanvraag_stilstand:
        // Split over the two slots, as each is taken by a call of its own; in one slot the other
        // axis would never get its half.
        if (toestand.elevatie && a.as == as_beide) {
            wacht_snelheid = a;
            wacht_snelheid.as = as_az;
            wacht_el_snelheid = a;
            wacht_el_snelheid.as = as_el;
        } else {
            (raakt_az(&a) ? wacht_snelheid : wacht_el_snelheid) = a;
        }
        break;
    default:
        break;
    }
}

bool setpunt_neem_positie(struct rot_aanvraag* a)
{
    return neem(&wacht_positie, a);
}

bool setpunt_neem_snelheid(struct rot_aanvraag* a)
{
    return neem(&wacht_snelheid, a);
}

bool setpunt_neem_el_snelheid(struct rot_aanvraag* a)
{
    return neem(&wacht_el_snelheid, a);
}

uint16_t setpositie_van(const struct rot_aanvraag* a, uint16_t positie, uint16_t aantalpos,
                        float resolutie)
{
    switch (a->soort) {
    case aanvraag_positie: {
        // The nearest count; 0 to 360 degrees gives 0 to a full turn, and a
        // full turn is 0.  With 16 bits the turn of 65536 counts reads 0.
        // Any azimuth is a direction modulo a full turn: -45 degrees is 315.
        const long slag = aantalpos != 0 ? aantalpos : 65536L;
        // The remainder keeps the sign of the dividend, so a negative one gets a turn added. With
        // 4096 counts a turn, -45 degrees is -512 and becomes 3584 (315 degrees); 450 degrees is
        // 5120 and becomes 1024 (90 degrees). `resolutie` must not be 0.
        const long tel = std::lround(a->az / static_cast<double>(resolutie)) % slag;
        return static_cast<uint16_t>(tel < 0 ? tel + slag : tel);
    }
    case aanvraag_park:
        return 0;
    default:
        return positie;
    }
}

uint16_t el_setpositie_van(const struct rot_aanvraag* a, uint16_t el_positie, uint16_t el_setpositie,
                           int16_t el_max, float resolutie)
{
    if (!raakt_el(a))
        return el_setpositie;
    switch (a->soort) {
    case aanvraag_positie: {
        // The nearest count, held to the stops: 0 and el_max degrees' counts.
        const long boven = std::lround(el_max / static_cast<double>(resolutie));
        const long tel = std::lround(a->el / static_cast<double>(resolutie));
        // Clamped and not taken modulo a turn as the azimuth is. With 4096 counts a turn and
        // el_max 90, `boven` is 1024: 95 degrees (1081) becomes 1024 and -3 degrees (-34) becomes
        // 0.
        return static_cast<uint16_t>(tel < 0 ? 0 : tel > boven ? boven
                                                               : tel);
    }
    case aanvraag_park:
        return 0;
    case aanvraag_stop:
        return el_positie;
    default:
        return el_setpositie;
    }
}

int16_t setsnelheid_van(const struct rot_aanvraag* a, int16_t hoogste)
{
    if (a->soort != aanvraag_beweeg)
        return 0;
    // procent of the largest set speed, rounded half away from zero.
    const int32_t p = a->procent;
    // Rounded on the magnitude, with the sign put back after, so both directions get the same
    // speed: 50 % of 25 is (1250 + 50) / 100 = 13, and -50 % gives -13. At 1 % a `hoogste` below
    // 50 gives 0.
    const int32_t v = (std::abs(p) * static_cast<int32_t>(hoogste) + 50) / 100;
    return static_cast<int16_t>(p < 0 ? -v : v);
}
