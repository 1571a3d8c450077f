// SPDX-License-Identifier: GPL-2.0-or-later
// The read-outs' numbers against printf itself: every position a dial can
// show, and the hard cases of rounding, width and cut-off.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "core/parm.h"
#include "instruments/getal.h"

namespace {

// Both texts and return values for one case, with the buffer's size.
void zoals_printf(double w, int breedte, int decimalen, std::size_t n = 64)
{
    char verwacht[400], eigen[400];
    std::memset(verwacht, 'x', sizeof verwacht);
    std::memset(eigen, 'x', sizeof eigen);
    const int rv = std::snprintf(verwacht, n, "%*.*f", breedte, decimalen, w);
    const int re = vast_getal(eigen, n, w, breedte, decimalen);
    ASSERT_EQ(re, rv) << w << " " << breedte << "." << decimalen << " n " << n;
    ASSERT_EQ(0, std::memcmp(eigen, verwacht, sizeof eigen)) << w << " " << breedte << "." << decimalen << " n " << n
                                                             << ": " << std::string(eigen, n ? n - 1 : 0);
}

TEST(VastGetal, ElkePositieVanElkeResolutie)
{
    // The read-out is a count times the resolution, in single precision.
    for (uint16_t bits = 1; bits <= 16; ++bits) {
        const float res = resolutie_van(bits);
        for (uint32_t telling = 0; telling < (1u << bits); ++telling) zoals_printf(double(float(telling * res)), 7, 3);
    }
}

TEST(VastGetal, AfrondingBreedteEnAfkappen)
{
    const double gevallen[] = {0.0, -0.0, 0.0625, 0.1875, 2.5, 3.5, 0.0005, 1.0005, 359.9995, -0.0004,
                               -12.3456, 1e-300, 5e-324, 123456789.0625, 1e22, 1e300, -1.7e308,
                               std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};
    for (double w : gevallen)
        for (int breedte : {0, 1, 7, 12})
            for (int decimalen : {0, 1, 3, 6}) zoals_printf(w, breedte, decimalen);
    // Cut to the buffer as snprintf cuts, down to no room at all.
    for (std::size_t n : {0, 1, 2, 5, 7, 8, 9}) {
        zoals_printf(359.912, 7, 3, n);
        zoals_printf(-1234.5678, 12, 3, n);
    }
    // Exact binary fractions: halves of the last decimal, rounded to even.
    for (int schaal : {2, 16, 32, 2048})
        for (int k = -20000; k <= 20000; k += 7)
            for (int decimalen : {0, 1, 2, 3}) zoals_printf(double(k) / schaal, 7, decimalen);
    for (double w : {0.5, 1.5, 2.5, -0.5, -2.5, 0.25, 0.75, 0.125, 0.375, 4503599627370495.5, 9007199254740993.0,
                     9223372036854775.0, 9223372036854776.0, 1e15 + 0.0625, 1.0 / 3, 2.0 / 3})
        for (int decimalen : {0, 1, 2, 3}) zoals_printf(w, 0, decimalen);
    std::mt19937_64 toeval(21);
    for (int i = 0; i < 200000; ++i) {
        double w;
        const uint64_t bits = toeval();
        std::memcpy(&w, &bits, sizeof w);
        if (std::fabs(w) > 1e30 || std::fabs(w) < 1e-30) w = std::ldexp(double(bits >> 11), -40) - 4096.0;
        zoals_printf(w, 7, int(bits % 4));
    }
}

}  // namespace
