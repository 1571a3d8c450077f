// SPDX-License-Identifier: GPL-2.0-or-later
// Regel mode: hold a set direction that the arrow keys move.
#include "core/elevatie.h"
#include "instruments/paneel.h"
#include "screens/schermen.h"
#include "control/lussen.h"
#include "modes/modes.h"
#include "modes/modescherm.h"
#include "pc/graphics.h"

// Runs the hold mode from entry to exit: lays out the zoom screen with a legend of the keys, draws
// the instruments at *hp, stays in regeling_continu until that returns, then restores the main
// screen. The loop gets hp as a pointer, so the closing redraw uses the value it left there.
void mode3(struct scherm* s, struct parm* parm, uint16_t* hp, uint16_t* op)
{
    init_zoomscreen(s);
    Gwindow(20, 30, 120, 565, 1, 8, 9, 8);
    Gwindow(30, 105, 100, 145, 5, 0, 13, 8);
    Gwindow(30, 185, 100, 225, 3, 0, 11, 8);
    Gwindow(30, 265, 100, 305, 3, 0, 11, 8);
    Gwindow(30, 345, 100, 405, 3, 0, 11, 8);
    Gwindow(30, 445, 100, 505, 3, 0, 11, 8);
    setcolor(15);
    outtextxy(pixx(70), pixy(50), "Regel");
    outtextxy(pixx(65), pixy(125), "<Esc>");
    outtextxy(pixx(65), pixy(205), "Left");
    outtextxy(pixx(65), pixy(285), "Right");
    outtextxy(pixx(65), pixy(365), "Alt");
    outtextxy(pixx(65), pixy(385), "Left");
    outtextxy(pixx(65), pixy(465), "Alt");
    outtextxy(pixx(65), pixy(485), "Right");
    // With max_graden 0 the Up and Down legend is left out; its panel starts at 590, clear of the
    // one above that ends at 565.
    if (elevatie.max_graden != 0) {
        // The elevation's keys, in the column below the legend.
        Gwindow(20, 590, 120, 785, 1, 8, 9, 8);
        Gwindow(30, 650, 100, 690, 3, 0, 11, 8);
        Gwindow(30, 720, 100, 760, 3, 0, 11, 8);
        setcolor(15);
        outtextxy(pixx(70), pixy(615), "Elev.");
        outtextxy(pixx(65), pixy(670), "Up");
        outtextxy(pixx(65), pixy(740), "Down");
    }
    // Has to come right before the loop, whose first exclusive-or would otherwise draw these
    // figures instead of erasing them.
    modescherm_instrumenten(s, parm, *hp);
    regeling_continu(s, parm, hp, op);
    modescherm_terug(s, parm, *hp);
}
