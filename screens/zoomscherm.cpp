// SPDX-License-Identifier: GPL-2.0-or-later
// The mode screen: a narrow column for the mode's own panel, the speed bar,
// the emblem and the enlarged dial.
#include "instruments/paneel.h"
#include "screens/schermen.h"
#include "instruments/balk.h"
#include "instruments/vizier.h"
#include "instruments/embleem.h"
#include "pc/graphics.h"

void init_zoomscreen(struct scherm* s)
{
    cleardevice();
    setwritemode(COPY_PUT);
    setfillstyle(SOLID_FILL, 7);
    bar(pixx(0), pixy(0), pixx(1000), pixy(1000));

    setcolor(0);
    rectangle(pixx(10), pixy(15), pixx(990), pixy(985));
    lijn(260, 15, 260, 985);  // left columns / dial
    lijn(10, 800, 260, 800);  // columns / emblem
    lijn(140, 15, 140, 800);  // mode panel / bar

    setcolor(1);
    logo(20, 815, 250, 970);

    s->balk = kader{150, 30, 250, 785};
    init_balk(s->balk);

    s->vizier = kader{270, 30, 980, 970};
    init_vizier(s->vizier);
}
