// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/sdl/wijzigingen.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int woord = 8;  // bytes compared at a time

uint64_t lees(const uint8_t* p)
{
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The first and last changed column of row `y` between `van` and `tot`
// (exclusive); false when the row is unchanged there.
bool rij_grenzen(const uint8_t* oud, const uint8_t* nieuw, int van, int tot, int& eerste, int& laatste)
{
    int x = van;
    while (x < tot && oud[x] == nieuw[x]) x++;
    if (x == tot) return false;
    int y = tot - 1;
    while (oud[y] == nieuw[y]) y--;
    eerste = x;
    laatste = y;
    return true;
}

}  // namespace

void wijzigingen_zoek(const uint8_t* oud, const uint8_t* nieuw, int breedte, int hoogte,
                      std::vector<rechthoek>& uit)
{
    if (breedte <= 0 || hoogte <= 0) return;
    const int woorden = (breedte + woord - 1) / woord;
    const int kier = (wijziging_kier + woord - 1) / woord;
    std::vector<uint8_t> vuil(static_cast<size_t>(woorden));
    // The rectangles (places in `uit`) that reach the bottom of the band
    // above: a rectangle of this band over the same columns goes on in one.
    std::vector<size_t> open, nog_open;

    for (int y0 = 0; y0 < hoogte; y0 += wijziging_band) {
        const int y1 = std::min(hoogte, y0 + wijziging_band);
        // Which words of the band changed in any of its rows.
        std::fill(vuil.begin(), vuil.end(), 0);
        for (int y = y0; y < y1; y++) {
            const uint8_t* a = oud + size_t(y) * breedte;
            const uint8_t* n = nieuw + size_t(y) * breedte;
            if (std::memcmp(a, n, size_t(breedte)) == 0) continue;
            int w = 0;
            for (; (w + 1) * woord <= breedte; w++)
                if (lees(a + w * woord) != lees(n + w * woord)) vuil[size_t(w)] = 1;
            if (w < woorden && std::memcmp(a + w * woord, n + w * woord, size_t(breedte - w * woord)) != 0)
                vuil[size_t(w)] = 1;
        }
        // Runs of changed words, short gaps bridged; each shrunk to its pixels.
        nog_open.clear();
        for (int w = 0; w < woorden;) {
            if (!vuil[size_t(w)]) {
                w++;
                continue;
            }
            int eind = w;  // the last changed word of the run
            for (int v = w + 1; v < woorden && v <= eind + kier; v++)
                if (vuil[size_t(v)]) eind = v;
            const int van = w * woord, tot = std::min(breedte, (eind + 1) * woord);
            w = eind + 1;
            int links = breedte, rechts = -1, boven = -1, onder = -1;
            for (int y = y0; y < y1; y++) {
                int e, l;
                if (!rij_grenzen(oud + size_t(y) * breedte, nieuw + size_t(y) * breedte, van, tot, e, l)) continue;
                links = std::min(links, e);
                rechts = std::max(rechts, l);
                if (boven < 0) boven = y;
                onder = y;
            }
            const rechthoek r{links, boven, rechts - links + 1, onder - boven + 1};
            size_t plek = uit.size();
            for (size_t k : open) {
                rechthoek& o = uit[k];
                if (o.x == r.x && o.b == r.b && o.y + o.h == r.y) {
                    o.h += r.h;
                    plek = k;
                    break;
                }
            }
            if (plek == uit.size()) uit.push_back(r);
            if (r.y + r.h == y1) nog_open.push_back(plek);
        }
        open.swap(nog_open);
    }
}
