// SPDX-License-Identifier: GPL-2.0-or-later
// The ranges of what a tracking program may ask for, in one place: the
// rotctld server, the serial protocols and the key script hold requests to
// them, and the rotctld server reports them.
#pragma once
#include <cstdint>

// Azimuths as tracking programs send them: -180 to 450 degrees, each the
// direction it names modulo a full turn (a -180..180 tracker's west is -90,
// a controller's overlap once round and on is 360 to 450).  The elevation
// from 0 up to the axis's upper stop; without the axis, up to 90 degrees so
// that trackers that steer both axes are accepted (the elevation then moves
// nothing).
constexpr double aanvraag_min_az = -180.0;
constexpr double aanvraag_max_az = 450.0;
constexpr double aanvraag_min_el = 0.0;
constexpr double aanvraag_max_el = 90.0;
// A move request's share of the largest set speed, in percent, either sign.
constexpr int16_t aanvraag_max_procent = 100;

inline bool az_in_bereik(double az) { return az >= aanvraag_min_az && az <= aanvraag_max_az; }
// The elevation's upper limit: the axis's stop, 90 degrees without it.
inline double el_bovengrens(bool elevatie, int16_t el_max) { return elevatie ? el_max : aanvraag_max_el; }
inline bool el_in_bereik(double el, double bovengrens) { return el >= aanvraag_min_el && el <= bovengrens; }
inline bool procent_in_bereik(int16_t procent)
{
    return procent != 0 && procent >= -aanvraag_max_procent && procent <= aanvraag_max_procent;
}
