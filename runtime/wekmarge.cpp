// SPDX-License-Identifier: GPL-2.0-or-later
#include "runtime/wekmarge.h"

#include <algorithm>
#include <functional>

void wekmarge_begin(wekmarge* m) { *m = wekmarge{}; }

void wekmarge_meet(wekmarge* m, int64_t laat_us)
{
    // Clamped before the cast, so the value fits 32 bits; a negative lateness counts as 0.
    m->laat[m->plek] = int32_t(std::clamp<int64_t>(laat_us, 0, wekmarge_max_us));
    m->plek = (m->plek + 1) % wekmarge_aantal;
    m->n = std::min(m->n + 1, wekmarge_aantal);
    int32_t hoogste[wekmarge_rang + 1];
    // Until three wake-ups are in, the least late one decides: a first of 200 us gives a margin of
    // 240.
    const int k = std::min(wekmarge_rang + 1, m->n);
    std::partial_sort_copy(m->laat, m->laat + m->n, hoogste, hoogste + k, std::greater<int32_t>());
    m->marge_us = std::clamp<int64_t>(hoogste[k - 1] + wekmarge_extra_us, wekmarge_min_us, wekmarge_max_us);
}
