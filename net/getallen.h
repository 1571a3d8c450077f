// SPDX-License-Identifier: GPL-2.0-or-later
// The numbers of the peers' command lines, read without regard to the locale.
#pragma once
#include <cstdint>
#include <string_view>

// A decimal number without regard to the locale: [+-]digits[.digits][e[+-]digits],
// the whole text, finite; a comma between two digits is a decimal mark too
// ("180,25" is 180.25).  False for anything else ("90;5", ",5", "abc", "",
// "nan", "1e400").
bool lees_getal(std::string_view tekst, double* waarde);
// A whole number [+-]digits in -32768..32767, the whole text.
bool lees_geheel(std::string_view tekst, int16_t* waarde);
