// SPDX-License-Identifier: GPL-2.0-or-later
#include "instruments/getal.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

#if __cpp_lib_to_chars >= 201611L  // without to_chars (the browser's library) printf does it all
// The text of `waarde` with 0 to 3 decimals into t (at least 24 bytes),
// worked out from its exact binary value m 2^e: m 10^d 2^e rounded to a
// whole number, halves to even, as printf rounds.  0 where the value is not
// finite or too large for 63 bits of that number.
std::size_t vast_exact(char* t, double waarde, int decimalen)
{
    static const uint64_t tien[] = {1, 10, 100, 1000};
    if (!std::isfinite(waarde)) return 0;
    uint64_t bits;
    std::memcpy(&bits, &waarde, sizeof bits);
    const bool negatief = bits >> 63;
    const int exponent = int((bits >> 52) & 0x7FF);
    uint64_t m = bits & ((uint64_t(1) << 52) - 1);
    int e = -1074;
    if (exponent != 0) {
        m |= uint64_t(1) << 52;
        e = exponent - 1075;
    }
    const uint64_t n = m * tien[decimalen];  // below 2^63
    uint64_t q = 0;
    if (e >= 0) {
        if (e > 10 || (n >> (63 - e)) != 0) return 0;
        q = n << e;
    } else if (e > -64) {
        const int s = -e;
        q = n >> s;
        const uint64_t rest = n & ((uint64_t(1) << s) - 1), half = uint64_t(1) << (s - 1);
        if (rest > half || (rest == half && (q & 1))) ++q;
    }  // else n < 2^63 <= half of 2^-e: it rounds to 0
    char omgekeerd[24];
    std::size_t k = 0;
    for (int i = 0; i < decimalen; ++i, q /= 10) omgekeerd[k++] = char('0' + q % 10);
    if (decimalen > 0) omgekeerd[k++] = '.';
    do {
        omgekeerd[k++] = char('0' + q % 10);
        q /= 10;
    } while (q);
    std::size_t lengte = 0;
    if (negatief) t[lengte++] = '-';
    while (k) t[lengte++] = omgekeerd[--k];
    return lengte;
}
#endif

}  // namespace

int vast_getal(char* uit, std::size_t n, double waarde, int breedte, int decimalen)
{
#if __cpp_lib_to_chars >= 201611L
    // The longest fixed text of a double: 309 digits, a sign, a point and
    // the decimals.
    char tekst[320 + 64];
    if (decimalen >= 0 && decimalen <= 64 && breedte >= 0 && breedte < 64) {
        std::size_t lengte = decimalen <= 3 ? vast_exact(tekst, waarde, decimalen) : 0;
        if (lengte == 0) {
            auto r = std::to_chars(tekst, tekst + sizeof tekst, waarde, std::chars_format::fixed, decimalen);
            lengte = r.ec == std::errc() ? std::size_t(r.ptr - tekst) : 0;
        }
        if (lengte > 0) {
            const std::size_t vul = lengte < std::size_t(breedte) ? std::size_t(breedte) - lengte : 0;
            std::size_t k = 0;
            for (; k < vul && k + 1 < n; ++k) uit[k] = ' ';
            const std::size_t rest = k + 1 < n ? n - 1 - k : 0;
            const std::size_t deel = lengte < rest ? lengte : rest;
            if (n > 0) {
                std::memcpy(uit + k, tekst, deel);
                uit[k + deel] = '\0';
            }
            return int(vul + lengte);
        }
    }
#endif
    return std::snprintf(uit, n, "%*.*f", breedte, decimalen, waarde);
}
