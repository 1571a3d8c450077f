// SPDX-License-Identifier: GPL-2.0-or-later
// The ranges of what a tracking program may ask for, in one place: the
// rotctld server, the serial protocols and the key script hold requests to
// them, and the rotctld server reports them.
#pragma once
#include <cstdint>

// A full turn in azimuth, and an elevation range so that trackers that steer
// both axes accept it (the elevation itself moves nothing).
constexpr double aanvraag_min_az = 0.0;
constexpr double aanvraag_max_az = 360.0;
constexpr double aanvraag_min_el = 0.0;
constexpr double aanvraag_max_el = 90.0;
// A move request's share of the largest set speed, in percent, either sign.
constexpr int16_t aanvraag_max_procent = 100;

inline bool az_in_bereik(double az) { return az >= aanvraag_min_az && az <= aanvraag_max_az; }
inline bool el_in_bereik(double el) { return el >= aanvraag_min_el && el <= aanvraag_max_el; }
inline bool procent_in_bereik(int16_t procent)
{
    return procent != 0 && procent >= -aanvraag_max_procent && procent <= aanvraag_max_procent;
}
