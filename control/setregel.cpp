// SPDX-License-Identifier: GPL-2.0-or-later
#include "control/setregel.h"

#include <cstdio>

#include "core/state.h"
#include "pc/graphics.h"

// Works out where the set position's line goes and prints it there, reading frame, scale and
// resolution from shared state.
struct setregel setregel_plaats()
{
    float ddY = static_cast<float>((vizier.Y2 - vizier.Y1) * dY / 100.0);
    float setX = static_cast<float>(((vizier.X1 + vizier.X2) / 2) * dX);
    float setY = static_cast<float>(((vizier.Y1 + vizier.Y2) / 2) * dY);
    struct setregel r;
    r.x = static_cast<int>(setX);
    r.y = static_cast<int>(setY + 14.0 * ddY);
    return r;
}

void setregel_schrijf(struct setregel r, uint16_t setpositie)
{
    char buffer[22];
    // The width of 7 keeps the number's columns fixed: 361 counts of 0.25 degrees give 90.250
    // after one blank.
    std::snprintf(buffer, sizeof buffer, "Setpositie: %7.3f \xF8",
                  setpositie * static_cast<double>(resolutie));
    outtextxy(r.x, r.y, buffer);
}

void setregel_cijfers(struct setregel r, uint16_t setpositie)
{
    char buffer[22];
    // Twelve blanks stand in for the label, so the digits keep their character columns.
    std::snprintf(buffer, sizeof buffer, "            %7.3f  ",
                  setpositie * static_cast<double>(resolutie));
    outtextxy(r.x, r.y, buffer);
}
