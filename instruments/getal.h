// SPDX-License-Identifier: GPL-2.0-or-later
// Numbers in fixed notation for the read-outs.
#pragma once
#include <cstddef>

// `waarde` as printf's "%*.*f" writes it with `breedte` and `decimalen` in
// the C locale: correctly rounded, halves to even, blanks in front up to
// the width.  Like snprintf it writes at most n - 1 characters and a NUL
// into `uit` and returns the length of the whole text.  It is the
// read-out of every sample, where printf's general path would be most of
// the sample's cost.
int vast_getal(char* uit, std::size_t n, double waarde, int breedte, int decimalen);
