// SPDX-License-Identifier: GPL-2.0-or-later
// The settings screen, drawn over the dial area of the main screen like the
// information screen: a large blue panel, a title bar, nine rows with a
// value box each, two message lines and the line of keys.
#include "modes/instelscherm.h"

#include <cstdio>

#include "instruments/paneel.h"
#include "core/parm.h"
#include "pc/graphics.h"

namespace {

// Normalised layout.
constexpr int16_t rij_y0 = 145;   // centre of the first row
constexpr int16_t rij_stap = 46;  // rows apart
constexpr int16_t box_half = 17;  // half height of a value box
constexpr int16_t naam_x = 490;   // names, left-aligned
constexpr int16_t box_x1 = 680;
constexpr int16_t box_x2 = 840;
constexpr int16_t eenheid_x = 858;  // units, left-aligned
constexpr int16_t melding_y1 = 572;
constexpr int16_t melding_y2 = 597;
constexpr int16_t status_y = 627;
constexpr int16_t toetsen_y = 672;

int16_t rij_y(int16_t veld)
{
    return static_cast<int16_t>(rij_y0 + rij_stap * veld);
}

void tekst(int16_t x, int16_t y, const char* t)
{
    outtextxy(pixx(x), pixy(y), t);
}

void waarde_box(int16_t veld, bool gekozen)
{
    const int16_t y = rij_y(veld);
    if (gekozen)
        Gwindow(box_x1, static_cast<int16_t>(y - box_half), box_x2,
                static_cast<int16_t>(y + box_half), 2, 8, 10, 8);
    else
        Gwindow(box_x1, static_cast<int16_t>(y - box_half), box_x2,
                static_cast<int16_t>(y + box_half), 3, 0, 11, 8);
}

// The face of a value box inside its edge lines.
void waarde_wis(int16_t veld, int kleur)
{
    const int16_t y = rij_y(veld);
    const int links = static_cast<int16_t>(box_x1 * static_cast<double>(schaal_x()) + 1) + 1;
    const int rechts = static_cast<int16_t>(box_x2 * static_cast<double>(schaal_x()) - 1) - 1;
    const int boven = static_cast<int16_t>((y - box_half) * static_cast<double>(schaal_y()) + 1) + 1;
    const int onder = static_cast<int16_t>((y + box_half) * static_cast<double>(schaal_y()) - 1) - 1;
    setfillstyle(SOLID_FILL, kleur);
    bar(links, boven, rechts, onder);
}

}  // namespace

void teken_instelrijen(const struct parm* p, int16_t veld)
{
    char t[16];
    setfillstyle(SOLID_FILL, 1);
    bar(pixx(475), pixy(120), pixx(945), pixy(554));
    // Boxes first, top down: each face covers the shadow of the box above.
    for (int16_t k = 0; k < aantal_velden; ++k)
        waarde_box(k, k == veld);
    settextjustify(LEFT_TEXT, CENTER_TEXT);
    for (int16_t k = 0; k < aantal_velden; ++k) {
        setcolor(k == veld ? 14 : 15);
        tekst(naam_x, rij_y(k), instelvelden[k].naam);
        setcolor(15);
        tekst(eenheid_x, rij_y(k), instelvelden[k].eenheid);
    }
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    setcolor(15);
    for (int16_t k = 0; k < aantal_velden; ++k) {
        veld_tekst(p, k, t);
        tekst((box_x1 + box_x2) / 2, rij_y(k), t);
    }
}

void teken_instelscherm(const struct parm* p, int16_t veld)
{
    setwritemode(COPY_PUT);
    setfillstyle(SOLID_FILL, 7);
    bar(pixx(450), pixy(30), pixx(980), pixy(730));
    Gwindow(465, 45, 955, 705, 1, 8, 9, 8);
    Gwindow(560, 65, 860, 105, 5, 0, 13, 8);
    setcolor(15);
    tekst(710, 85, "Instellen");
    teken_instelrijen(p, veld);
    // The key names in yellow over the grey line, character on character.
    setcolor(7);
    tekst(710, toetsen_y, "\x18\x19 kies   Enter neem   Esc terug");
    setcolor(14);
    tekst(710, toetsen_y, "\x18\x19        Enter        Esc      ");
}

void teken_instelwaarde(int16_t veld, const char* t, bool invoer)
{
    char tekstregel[20];
    waarde_wis(veld, 2);
    std::snprintf(tekstregel, sizeof tekstregel, invoer ? "%s_" : "%s", t);
    setcolor(invoer ? 14 : 15);
    tekst((box_x1 + box_x2) / 2, rij_y(veld), tekstregel);
}

void teken_instelmelding(const struct instelmelding* m, int kleur)
{
    setfillstyle(SOLID_FILL, 1);
    bar(pixx(475), pixy(557), pixx(945), pixy(610));
    setcolor(kleur);
    tekst(710, melding_y1, m->tekstregel1);
    tekst(710, melding_y2, m->tekstregel2);
}

void teken_instelstatus(const char* t)
{
    setfillstyle(SOLID_FILL, 1);
    bar(pixx(475), pixy(613), pixx(945), pixy(642));
    setcolor(kleur_fout);
    tekst(710, status_y, t);
}
