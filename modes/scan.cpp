// SPDX-License-Identifier: GPL-2.0-or-later
// Scan mode: equally spaced directions around the turn, visited in falling (L)
// or rising (R) order with a dwell at each, until Esc.
#include <cctype>
#include <cmath>
#include <cstdio>

#include "instruments/paneel.h"
#include "screens/schermen.h"
#include "control/lussen.h"
#include "modes/modes.h"
#include "modes/modescherm.h"
#include "core/toetscodes.h"
#include "pc/bios.h"
#include "pc/console.h"
#include "pc/graphics.h"
#include "port/eventwait.h"

void mode1(struct scherm* s, struct parm* parm, uint16_t* hp, uint16_t* op)
{
    char richting;
    uint16_t aantalscanhoeken;
    uint16_t wachttijd;
    int16_t teller;
    int16_t stop = 0;
    uint16_t high;
    uint16_t low;
    far_ptr<uint8_t> flag = MK_FP<uint8_t>(0x40, 0xA0);
    char buffer[2];

    // The questions go where the port status was, inside its black border.
    setfillstyle(1, 7);
    bar(static_cast<int>(10 * static_cast<double>(schaal_x()) + 1),
        static_cast<int>(585 * static_cast<double>(schaal_y()) + 1),
        static_cast<int>(440 * static_cast<double>(schaal_x()) - 1),
        static_cast<int>(745 * static_cast<double>(schaal_y()) - 1));
    settextjustify(0, 1);
    setcolor(0);
    outtextxy(pixx(25), pixy(615), "Geef de richting [L]/R     : ");
    richting = std::toupper(getch()) == 'R' ? 'R' : 'L';
    std::snprintf(buffer, sizeof buffer, "%c", richting);
    outtextxy(pixx(375), pixy(615), buffer);
    outtextxy(pixx(25), pixy(652), "Geef het aantal scanhoeken : ");
    // A count of 0 would divide the turn by zero: the field wants 1 to 999.
    getugraphxy(static_cast<int16_t>(pixx(375)), static_cast<int16_t>(pixy(652)),
                &aantalscanhoeken, 1);
    outtextxy(pixx(25), pixy(690), "Geef de wachttijd [s]      : ");
    getugraphxy(static_cast<int16_t>(pixx(375)), static_cast<int16_t>(pixy(690)), &wachttijd);
    settextjustify(1, 1);

    init_zoomscreen(s);
    Gwindow(20, 30, 120, 205, 1, 8, 9, 8);
    Gwindow(30, 105, 100, 145, 5, 0, 13, 8);
    setcolor(15);
    outtextxy(pixx(70), pixy(50), "Scan");
    outtextxy(pixx(65), pixy(125), "<Esc>");
    modescherm_instrumenten(s, parm, *hp);

    // The first direction is the last one not above the current position (L),
    // or the one after it (R), taken from the unrounded directions.
    const double rond = std::pow(2.0, parm->aantalbits);
    teller = static_cast<int16_t>((aantalscanhoeken / rond) * *hp);
    if (richting == 'R')
        teller = static_cast<int16_t>(teller + 1);
    if (static_cast<uint16_t>(teller) >= aantalscanhoeken)
        teller = 0;

    uint32_t wacht = static_cast<uint32_t>(wachttijd) * 1000000u;
    high = static_cast<uint16_t>(wacht / 65536);
    low = static_cast<uint16_t>(wacht % 65536);

    while (!stop) {
        uint16_t setpositie = static_cast<uint16_t>(
            static_cast<int32_t>(rond * teller / aantalscanhoeken));
        if (regeling(s, parm, hp, op, setpositie) == 0)
            stop = 1;
        if (richting == 'L')
            teller = static_cast<int16_t>(teller - 1);
        else
            teller = static_cast<int16_t>(teller + 1);
        if (teller < 0)
            teller = static_cast<int16_t>(teller + aantalscanhoeken);
        if (static_cast<uint16_t>(teller) >= aantalscanhoeken)
            teller = 0;

        // The dwell; Esc cuts it short.  After an Esc in the move the keyboard
        // is still polled once, and no dwell follows.  stop is tested before
        // the flag: the wait for the interval comes with its read.
        eventwait_micro_max(high, low);
        do {
            if (kbhit() && getch() == toets_esc)
                stop = 1;
        } while (!stop && !eventwait_voorbij(flag));
        canceleventwait_micro();
    }

    modescherm_terug(s, parm, *hp);
}
