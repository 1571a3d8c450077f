// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/beeld.h"

#include <cstring>

#include "pc/graphics.h"

void beeld_begin(getoond_beeld* b, const graph_screen* scherm, int64_t periode_us)
{
    b->scherm = scherm;
    b->pixels.clear();
    b->versie = b->scherm->versie - 1;
    b->vuil = true;
    b->laatste_us = INT64_MIN / 2;
    b->periode_us = periode_us > 0 ? periode_us : beeld_us;
}

// A changed version may still hold the same pixels (a line drawn and taken
// away again by exclusive-or): then there is nothing to present.
bool beeld_nieuw(getoond_beeld* b)
{
    if (!b->scherm) return false;  // not begun
    const graph_screen& s = *b->scherm;
    if (b->vuil) return true;
    if (s.versie == b->versie) return false;
    size_t n = size_t(s.breedte) * s.hoogte;
    if (s.pixels && b->pixels.size() == n && std::memcmp(b->pixels.data(), s.pixels, n) == 0) {
        b->versie = s.versie;
        return false;
    }
    return true;
}

int64_t beeld_volgend(getoond_beeld* b)
{
    if (!beeld_nieuw(b)) return INT64_MAX;
    return b->laatste_us + b->periode_us;
}

bool beeld_aan_de_beurt(getoond_beeld* b, int64_t nu)
{
    if (!beeld_nieuw(b) || nu < b->laatste_us + b->periode_us) return false;
    b->laatste_us = nu;
    return true;
}

void beeld_getoond(getoond_beeld* b)
{
    if (!b->scherm) return;
    const graph_screen& s = *b->scherm;
    if (s.pixels) b->pixels.assign(s.pixels, s.pixels + size_t(s.breedte) * s.hoogte);
    b->versie = s.versie;
    b->vuil = false;
}
