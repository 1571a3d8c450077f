// SPDX-License-Identifier: GPL-2.0-or-later
// Each row is written twice, at its place and at that place plus the
// capacity, so that the newest rows always lie one after another in memory
// and the reader needs no second piece.
#include "core/scoopring.h"

#include <vector>

namespace {

std::vector<struct samplerij> rijen;  // twice the capacity while recording
uint64_t teller = 0;

}  // namespace

void scoopring_aan()
{
    rijen.assign(2 * scoopring_plaatsen, samplerij{});
    teller = 0;
}

void scoopring_uit()
{
    rijen.clear();
    rijen.shrink_to_fit();
    teller = 0;
}

bool scoopring_loopt() { return !rijen.empty(); }

void scoopring_erbij(const struct samplerij* r)
{
    if (rijen.empty())
        return;
    const size_t plek = static_cast<size_t>(teller % scoopring_plaatsen);
    rijen[plek] = *r;
    rijen[plek + scoopring_plaatsen] = *r;
    ++teller;
}

const struct samplerij* scoopring_rijen(size_t* n)
{
    if (rijen.empty() || teller == 0) {
        *n = 0;
        return nullptr;
    }
    if (teller <= scoopring_plaatsen) {
        *n = static_cast<size_t>(teller);
        return rijen.data();
    }
    *n = scoopring_plaatsen;
    return rijen.data() + static_cast<size_t>(teller % scoopring_plaatsen);
}

uint64_t scoopring_teller() { return teller; }
