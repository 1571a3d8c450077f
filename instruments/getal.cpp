// SPDX-License-Identifier: GPL-2.0-or-later
#include "instruments/getal.h"

#include <charconv>
#include <cstdio>
#include <cstring>

int vast_getal(char* uit, std::size_t n, double waarde, int breedte, int decimalen)
{
#if __cpp_lib_to_chars >= 201611L
    // The longest fixed text of a double: 309 digits, a sign, a point and
    // the decimals.
    char tekst[320 + 64];
    if (decimalen >= 0 && decimalen <= 64 && breedte >= 0 && breedte < 64) {
        auto r = std::to_chars(tekst, tekst + sizeof tekst, waarde, std::chars_format::fixed, decimalen);
        if (r.ec == std::errc()) {
            const std::size_t lengte = std::size_t(r.ptr - tekst);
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
