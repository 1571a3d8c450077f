// SPDX-License-Identifier: GPL-2.0-or-later
// Numeric entry on the graphics screen: the echo is rewritten after every key,
// first in the field's grey to wipe it, then in black.
#include <cstdlib>

#include "core/toetscodes.h"
#include "modes/modes.h"
#include "pc/console.h"
#include "pc/graphics.h"

int16_t getugraphxy(int16_t X, int16_t Y, uint16_t* getal, uint16_t minimum)
{
    char buffer[5] = {0, 0, 0, 0, 0};
    int16_t n = 0;
    signed char toets;

    for (;;) {
        toets = static_cast<signed char>(getch());
        setcolor(7);
        outtextxy(X, Y, buffer);
        if (toets >= '0' && toets <= '9' && n < 3) {
            buffer[n] = toets;
            n = static_cast<int16_t>(n + 1);
        }
        if (toets == toets_bksp && n > 0)
            n = static_cast<int16_t>(n - 1);
        buffer[n] = 0;
        setcolor(0);
        outtextxy(X, Y, buffer);
        if (toets == toets_enter && n > 0 && std::atoi(buffer) >= minimum)
            break;
    }
    *getal = static_cast<uint16_t>(std::atoi(buffer));
    return 0;
}
