// SPDX-License-Identifier: GPL-2.0-or-later
// The browser build's PNG writer: a page writes no files.
#include "pc/png.h"

bool schrijf_png(const char*, const graph_screen&, std::string* reden)
{
    if (reden) *reden = "a page writes no files";
    return false;
}
