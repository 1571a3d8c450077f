// SPDX-License-Identifier: GPL-2.0-or-later
// Lines between normalised points and the bevelled panel.
#include "instruments/paneel.h"

#include "instruments/frame.h"
#include "pc/graphics.h"

void lijn(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    line(pixx(x1), pixy(y1), pixx(x2), pixy(y2));
}

// Pixel of a coordinate with a pixel offset added before truncation.
static int randx(int16_t x, double d)
{
    return static_cast<int>(x * static_cast<double>(schaal_x()) + d);
}

static int randy(int16_t y, double d)
{
    return static_cast<int>(y * static_cast<double>(schaal_y()) + d);
}

// A flat panel with a drop shadow 10 units right and 20 units down, a light
// edge left and top and a dark edge right and bottom, one pixel inside the
// face.  Only in write mode 0: the edges cross at the corners.
void Gwindow(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2,
             int16_t Wcol, int16_t Wsha, int16_t Lcol, int16_t Lsha)
{
    setfillstyle(SOLID_FILL, Wsha);
    bar(pixx(X1 + 10), pixy(Y1 + 20), pixx(X2 + 10), pixy(Y2 + 20));
    setfillstyle(SOLID_FILL, Wcol);
    bar(pixx(X1), pixy(Y1), pixx(X2), pixy(Y2));

    const int links = randx(X1, 1), rechts = randx(X2, -1);
    const int boven = randy(Y1, 1), onder = randy(Y2, -1);
    setcolor(Lsha);
    line(rechts, boven, rechts, onder);
    line(rechts, onder, links, onder);
    setcolor(Lcol);
    line(links, onder, links, boven);
    line(links, boven, rechts, boven);
}
