// SPDX-License-Identifier: GPL-2.0-or-later
// The scope's ring: the newest rows, oldest first, as one array also after
// it has wrapped; nothing kept while it is off.
#include <gtest/gtest.h>

#include "core/scoopring.h"

namespace {

void erbij(uint32_t sample)
{
    samplerij r{};
    r.sample = sample;
    scoopring_erbij(&r);
}

TEST(Scoopring, NewestRowsInOrderAcrossTheWrap)
{
    size_t n = 0;
    scoopring_uit();
    erbij(1);
    EXPECT_EQ(scoopring_rijen(&n), nullptr);
    EXPECT_EQ(n, 0u);

    scoopring_aan();
    for (uint32_t k = 1; k <= 3; k++) erbij(k);
    const samplerij* r = scoopring_rijen(&n);
    ASSERT_EQ(n, 3u);
    EXPECT_EQ(r[0].sample, 1u);
    EXPECT_EQ(r[2].sample, 3u);

    // Full, then 10 rows past the wrap, then exactly two turns.
    for (uint32_t totaal : {uint32_t(scoopring_plaatsen), uint32_t(scoopring_plaatsen + 10),
                            uint32_t(2 * scoopring_plaatsen)}) {
        for (uint32_t k = static_cast<uint32_t>(scoopring_teller()) + 1; k <= totaal; k++) erbij(k);
        r = scoopring_rijen(&n);
        ASSERT_EQ(n, scoopring_plaatsen);
        ASSERT_EQ(scoopring_teller(), totaal);
        for (size_t i = 0; i < n; i++)
            ASSERT_EQ(r[i].sample, totaal - scoopring_plaatsen + 1 + i) << "row " << i << " of " << totaal;
    }
    scoopring_uit();
    EXPECT_FALSE(scoopring_loopt());
}

}  // namespace
