// SPDX-License-Identifier: GPL-2.0-or-later
#include "instruments/frame.h"

#include "pc/graphics.h"

float schaal_x()
{
    return static_cast<float>(getmaxx() / 1000.0);
}

float schaal_y()
{
    return static_cast<float>(getmaxy() / 1000.0);
}

// The product is formed in double from the coordinate and the float scale and
// truncated toward zero, never rounded.
int pixx(double x)
{
    return static_cast<int>(x * static_cast<double>(schaal_x()));
}

int pixy(double y)
{
    return static_cast<int>(y * static_cast<double>(schaal_y()));
}
