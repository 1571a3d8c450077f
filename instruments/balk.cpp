// SPDX-License-Identifier: GPL-2.0-or-later
// Speed bar: an open tube with a 0 to 30 rev/min scale on both sides, the
// level line of the current speed, the yellow set-speed line and two
// direction cells above the walls.  Like the dial it keeps nothing between
// calls; the caller holds the speed last drawn.
#include "instruments/balk.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "instruments/paneel.h"
#include "pc/graphics.h"

namespace {

// Pixels per twentieth of the frame width and per percent of its height,
// and the left and bottom edges of the frame.
struct maten {
    float ddX;
    float ddY;
    float setX;
    float setY;
};

maten bereken(struct kader b)
{
    maten m;
    m.ddX = static_cast<float>((b.X2 - b.X1) * static_cast<double>(schaal_x()) / 20.0);
    m.ddY = static_cast<float>((b.Y2 - b.Y1) * static_cast<double>(schaal_y()) / 100.0);
    m.setX = static_cast<float>(b.X1 * static_cast<double>(schaal_x()));
    m.setY = static_cast<float>(b.Y2 * static_cast<double>(schaal_y()));
    return m;
}

// Place (u, h): u twentieths from the left, h percent above the bottom.
int plekx(const maten& m, double u) { return static_cast<int>(m.setX + u * m.ddX); }
int pleky(const maten& m, double h) { return static_cast<int>(m.setY - h * m.ddY); }

const double muur_links = 7;
const double muur_rechts = 13;

// Sign of a speed or a distance: small square, right or left triangle.
int richtingteken(int waarde)
{
    if (waarde == 0) return 254;
    return waarde > 0 ? 16 : 17;
}

// A sign in the cell `u` twentieths from the left: on what is there, or on
// a field of colour `veld` (the whole character box set in one pass).
void teken_cel(const maten& m, double u, int teken, int veld = -1)
{
    const char tekst[2] = {static_cast<char>(teken), '\0'};
    const int x = plekx(m, u), y = pleky(m, 90);
    if (veld < 0)
        outtextxy(x, y, tekst);
    else
        tekst_op_veld(x, y, tekst, veld);
}

void bewegingscel(const maten& m, int snelheid) { teken_cel(m, muur_rechts, richtingteken(snelheid)); }

// The set-direction cell: the new sign in yellow on black, so that a cell
// that shows the sign already changes no pixel.
void zetcel(const maten& m, int waarde)
{
    setcolor(14);
    teken_cel(m, muur_links, richtingteken(waarde), 0);
}

// Height in pixels above the bottom edge of a speed's level line.
float hoogte(const maten& m, float permin, int v)
{
    return static_cast<float>((v * static_cast<double>(permin) * 80.0 / 30.0 + 5.0) * m.ddY);
}

// Magnitude of a speed, held at the top of the scale.
int afgetopt(float permin, int snelheid)
{
    int v = std::abs(snelheid);
    if (v * static_cast<double>(permin) > 30.0) v = static_cast<int>(30.0 / permin);
    return v;
}

void niveaulijn(const maten& m, float point)
{
    const int y = static_cast<int>(m.setY - point);
    line(plekx(m, muur_links), y, plekx(m, muur_rechts), y);
}

}  // namespace

void init_balk(struct kader b)
{
    const maten m = bereken(b);

    setfillstyle(SOLID_FILL, 0);
    bar(pixx(b.X1), pixy(b.Y1), pixx(b.X2), pixy(b.Y2));

    setcolor(3);
    line(plekx(m, 7), pleky(m, 85), plekx(m, 7), pleky(m, 5));
    line(plekx(m, 7), pleky(m, 5), plekx(m, 13), pleky(m, 5));
    line(plekx(m, 13), pleky(m, 5), plekx(m, 13), pleky(m, 85));

    // A tick for every rev/min, a longer one every 5.
    for (int stap : {1, 5}) {
        const double lengte = stap == 1 ? 1 : 2;
        for (int teller = 0; teller <= 30; teller += stap) {
            const float point = static_cast<float>((teller * 80) / 30.0 + 5);
            line(plekx(m, 7), pleky(m, point), plekx(m, 7 - lengte), pleky(m, point));
            line(plekx(m, 13), pleky(m, point), plekx(m, 13 + lengte), pleky(m, point));
        }
    }

    setcolor(2);
    for (int teller = 0; teller <= 30; teller += 5) {
        const float point = static_cast<float>((teller * 80) / 30.0 + 5);
        char tekst[8];
        std::snprintf(tekst, sizeof tekst, "%d", teller);
        settextjustify(RIGHT_TEXT, CENTER_TEXT);
        outtextxy(plekx(m, 5), pleky(m, point), tekst);
        settextjustify(LEFT_TEXT, CENTER_TEXT);
        outtextxy(plekx(m, 15.5), pleky(m, point), tekst);
    }

    settextjustify(CENTER_TEXT, CENTER_TEXT);
    setcolor(7);
    outtextxy(plekx(m, 10), pleky(m, 95), "omw/min");
}

void tekenfirstbalk(struct kader b, float permin, int snelheid)
{
    const maten m = bereken(b);
    bewegingscel(m, snelheid);
    niveaulijn(m, hoogte(m, permin, afgetopt(permin, snelheid)));
}

void tekenbalk(struct kader b, float permin, int snelheid, int oldsnelheid)
{
    if (snelheid == oldsnelheid) return;
    const maten m = bereken(b);

    // The old sign goes in black and the new one comes in red; the same
    // sign in red sets every pixel the black one would clear.
    if (richtingteken(oldsnelheid) != richtingteken(snelheid)) {
        setcolor(0);
        bewegingscel(m, oldsnelheid);
    }
    setcolor(12);
    bewegingscel(m, snelheid);

    // Exclusive-or: the new level shows, the old one goes.
    niveaulijn(m, hoogte(m, permin, afgetopt(permin, snelheid)));
    niveaulijn(m, hoogte(m, permin, afgetopt(permin, oldsnelheid)));
}

void tekensetbalk(struct kader b, float permin, int snelheid)
{
    const maten m = bereken(b);
    const float point = hoogte(m, permin, std::abs(snelheid));
    zetcel(m, snelheid);
    niveaulijn(m, point);  // still yellow
    setcolor(12);
}

void tekensetrichting(struct kader b, int richting)
{
    const maten m = bereken(b);
    zetcel(m, richting);
    setcolor(12);
}
