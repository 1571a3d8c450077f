// SPDX-License-Identifier: GPL-2.0-or-later
// The 8 x 8 glyphs of code page 437, one byte a row, most significant bit left.
// Generated at build time from the console fonts of the system.
#pragma once
#include <cstdint>

extern const uint8_t font8x8[256][8];
