// SPDX-License-Identifier: GPL-2.0-or-later
// The information screen, drawn over the dial area of the main screen.
#include "instruments/paneel.h"
#include "screens/schermen.h"
#include "pc/graphics.h"

namespace {

struct tekstregel {
    int y;
    const char* tekst;
};

const tekstregel grijs[] = {
    {115, "Quintarasprogramma"},
    {140, "om richtantennes en schotels"},
    {165, "te besturen,"},
    {205, "in drie verschillende modes:"},
    {230, "Scan, continu en regel."},
    {300, "Hardware specificaties:"},
    {350, "minimaal AT 286"},
    {375, "EGA (16 kleuren)"},
    {400, "1 vrije LPT-poort"},
    {470, "Meer informatie verkrijgbaar bij:"},
    {520, "Dunselt"},
    {545, "Kanaalweg 17"},
    {570, "7391 SX  Wijkerbroek"},
    {595, "Postbus 160"},
    {620, "7390 AD  Wijkerbroek"},
    {645, "Tel. 0570 - 01 23 45"},
};

// Each highlight has the length of the line under it, so that every
// character lands on its grey twin; the blanks draw nothing.
const tekstregel geel[] = {
    {115, "Q                 "},
    {140, "   richtantennes    schotels"},
    {300, "Hardware specificaties:"},
    {470, "Meer informatie verkrijgbaar bij:"},
};

}  // namespace

void teken_informatie()
{
    setwritemode(COPY_PUT);
    setfillstyle(SOLID_FILL, 7);
    bar(pixx(450), pixy(30), pixx(980), pixy(730));
    Gwindow(465, 55, 955, 685, 1, 8, 9, 8);

    setcolor(7);
    for (const tekstregel& r : grijs) outtextxy(pixx(710), pixy(r.y), r.tekst);
    setcolor(14);
    for (const tekstregel& r : geel) outtextxy(pixx(710), pixy(r.y), r.tekst);
}
