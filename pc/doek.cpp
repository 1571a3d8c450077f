// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/doek.h"

#include <cstddef>
#include <utility>

void doek_maak(struct doek* d, int breedte, int hoogte)
{
    d->pixels.assign(static_cast<size_t>(breedte) * hoogte, 0);
    d->staat = gfx::toestand{};
    d->staat.scherm.breedte = breedte;
    d->staat.scherm.hoogte = hoogte;
    // Borrowed from the vector, so a copied struct would still point at this one's pixels.
    d->staat.scherm.pixels = d->pixels.data();
    d->staat.scherm.open = true;
}

// Call outside a doek_in/doek_uit pair: inside one, staat holds the graphics screen's state, which
// the reset would wipe.
void doek_weg(struct doek* d)
{
    d->pixels.clear();
    d->pixels.shrink_to_fit();
    d->staat = gfx::toestand{};
}

// The canvas's state and the graphics screen's trade places.
void doek_in(struct doek* d) { std::swap(gfx::g, d->staat); }
void doek_uit(struct doek* d) { std::swap(gfx::g, d->staat); }

// Between doek_in and doek_uit this is the graphics screen, not the canvas.
const graph_screen& doek_scherm(const struct doek* d) { return d->staat.scherm; }
