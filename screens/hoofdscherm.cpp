// SPDX-License-Identifier: GPL-2.0-or-later
// The main screen: menu column, port status area, the dial, the emblem and
// the title block; the menu and the port status are drawn on it separately
// once the port is known.
#include <cstdio>

#include "instruments/paneel.h"
#include "screens/schermen.h"
#include "instruments/vizier.h"
#include "instruments/embleem.h"
#include "pc/graphics.h"

static void schrijf(int x, int y, const char* tekst)
{
    outtextxy(pixx(x), pixy(y), tekst);
}

void init_graphscreen(struct scherm* s)
{
    char data[12];

    cleardevice();
    setwritemode(COPY_PUT);
    setfillstyle(SOLID_FILL, 7);
    bar(pixx(0), pixy(0), pixx(1000), pixy(1000));

    setcolor(0);
    rectangle(pixx(10), pixy(15), pixx(990), pixy(985));
    lijn(10, 745, 990, 745);   // upper part / bottom strip
    lijn(365, 745, 365, 985);  // emblem / title block
    lijn(440, 15, 440, 745);   // menu column / dial
    lijn(10, 585, 440, 585);   // menu / status area

    settextstyle(0, 0, 2);
    schrijf(675, 800, "Quintara");
    settextstyle(0, 0, 1);
    datum_dag_eerst(data);
    schrijf(800, 850, data);
    schrijf(550, 850, versietekst);
    schrijf(675, 910, "door");
    schrijf(675, 950, "Pelmark");

    setcolor(1);
    logo(20, 760, 355, 970);

    s->vizier = kader{450, 30, 980, 730};
    init_vizier(s->vizier);
}

void teken_menu(struct parm* parm)
{
    static const char* const invoer[5] = {"Scan", "Continu", "Regel", "Instellen", "Stoppen"};
    char buffer[24];

    Gwindow(20, 30, 420, 550, 1, 8, 9, 8);
    Gwindow(125, 60, 390, 100, 5, 0, 13, 8);
    for (int n = 1; n <= 5; n++) {
        const int16_t boven = static_cast<int16_t>(70 + 80 * n);
        const int16_t onder = static_cast<int16_t>(110 + 80 * n);
        Gwindow(125, boven, 390, onder, 3, 0, 11, 8);
        Gwindow(45, boven, 95, onder, 1, 0, 9, 8);
    }
    Gwindow(145, 625, 405, 685, 1, 8, 9, 8);
    Gwindow(35, 625, 85, 685, 2, 8, 10, 8);

    setcolor(0);
    lijn(120, 585, 120, 745);

    setcolor(15);
    std::snprintf(buffer, sizeof buffer, "LPT %d : & %4X", parm->lpt, parm->lpt_adres);
    schrijf(275, 655, buffer);
    schrijf(60, 655, "?");
    schrijf(255, 80, "Menu");
    for (int n = 1; n <= 5; n++) {
        const char toets[2] = {static_cast<char>('0' + n), 0};
        schrijf(70, 90 + 80 * n, toets);
        schrijf(255, 90 + 80 * n, invoer[n - 1]);
    }
}
