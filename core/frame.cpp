// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/frame.h"

#include "core/state.h"

// The product is formed in double from the coordinate and the float scale and
// truncated toward zero, never rounded.
int pixx(double x)
{
    return static_cast<int>(x * static_cast<double>(dX));
}

int pixy(double y)
{
    return static_cast<int>(y * static_cast<double>(dY));
}
