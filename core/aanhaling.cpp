// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/aanhaling.h"

#include <cstdio>

// Escapes byte by byte; the limit counts input bytes, not output, so 40 escaped bytes still yield
// 160 characters between the quotes.
std::string aanhaling(std::string_view tekst)
{
    std::string uit = "'";
    for (size_t k = 0; k < tekst.size() && k < aanhaling_max; k++) {
        // Unsigned, so that byte 0xE9 formats as \xE9 and is not sign-extended.
        const unsigned char c = static_cast<unsigned char>(tekst[k]);
        if (c < 0x20 || c > 0x7E || c == '\\' || c == '\'') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            uit += hex;
        } else {
            uit += static_cast<char>(c);
        }
    }
    uit += '\'';
    if (tekst.size() > aanhaling_max) uit += "...";
    return uit;
}
