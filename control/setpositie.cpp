// SPDX-License-Identifier: GPL-2.0-or-later
#include "control/setpositie.h"

#include <cstdio>

#include "pc/graphics.h"

// Places and prints the set position's text line; both writers start at the point computed here
// from the frame.
struct tekstregel setpositie_plaats(struct kader vizier)
{
    // With Y1 200, Y2 600 and scale 0.48 this is 1.92, so r.y is 192 + 26.88, cut to 218.
    float ddY = static_cast<float>((vizier.Y2 - vizier.Y1) * schaal_y() / 100.0);
    float setX = static_cast<float>(((vizier.X1 + vizier.X2) / 2) * schaal_x());
    float setY = static_cast<float>(((vizier.Y1 + vizier.Y2) / 2) * schaal_y());
    struct tekstregel r;
    r.x = static_cast<int>(setX);
    r.y = static_cast<int>(setY + 14.0 * ddY);
    return r;
}

void setpositie_schrijf(struct tekstregel r, float resolutie, uint16_t setpositie)
{
    // 12 label characters, 7 for the number, a blank, the sign and the terminator fill the 22
    // bytes, up to 999.999.
    char buffer[22];
    std::snprintf(buffer, sizeof buffer, "Setpositie: %7.3f \xF8",
                  setpositie * static_cast<double>(resolutie));
    outtextxy(r.x, r.y, buffer);
}

void setpositie_cijfers(struct tekstregel r, float resolutie, uint16_t setpositie)
{
    char buffer[22];
    std::snprintf(buffer, sizeof buffer, "            %7.3f  ",
                  setpositie * static_cast<double>(resolutie));
    outtextxy(r.x, r.y, buffer);
}
