// SPDX-License-Identifier: GPL-2.0-or-later
// Direction dial: a compass-like ring graduated in degrees, the pointer for
// the antenna position, the set-position marker and the read-outs below the
// centre.  The dial keeps nothing between calls: every call works out the
// same geometry from the frame and the screen scale.
#include "instruments/vizier.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "instruments/getal.h"
#include "instruments/paneel.h"
#include "pc/graphics.h"

namespace {

const double pi = 3.141592653589793;

// Pixels per percent of the frame and the centre of the dial, in pixels.
struct maten {
    float ddX;
    float ddY;
    float setX;
    float setY;
};

maten bereken(struct kader v)
{
    maten m;
    m.ddX = static_cast<float>((v.X2 - v.X1) * static_cast<double>(schaal_x()) / 100.0);
    m.ddY = static_cast<float>((v.Y2 - v.Y1) * static_cast<double>(schaal_y()) / 100.0);
    m.setX = static_cast<float>(((v.X1 + v.X2) / 2) * static_cast<double>(schaal_x()));
    m.setY = static_cast<float>(((v.Y1 + v.Y2) / 2) * static_cast<double>(schaal_y()));
    return m;
}

// Angle of an encoder count in radians, held in single precision.
float hoek(float resolutie, unsigned telling)
{
    return static_cast<float>(telling * static_cast<double>(resolutie) * pi / 180.0);
}

// The point at radius r percent at an angle of this sine and cosine; the
// whole sum is truncated.
int puntx(const maten& m, double sin_t, double r) { return static_cast<int>(m.setX + sin_t * r * m.ddX); }
int punty(const maten& m, double cos_t, double r) { return static_cast<int>(m.setY - cos_t * r * m.ddY); }

// Sine and cosine of a pointer's angle.  Each sample draws the old pointer
// and the new one, and the old one is the new one of the sample before:
// the last two are kept.
struct richting {
    double sin_t, cos_t;
};

richting richting_van(float t)
{
    static float hoek_[2];
    static richting waarde[2];
    static bool gezet[2] = {false, false};
    static int recent = 0;
    for (int k = 0; k < 2; k++) {
        if (gezet[k] && std::memcmp(&hoek_[k], &t, sizeof t) == 0) {
            recent = k;
            return waarde[k];
        }
    }
    recent = 1 - recent;
    hoek_[recent] = t;
    gezet[recent] = true;
    waarde[recent] = {std::sin(static_cast<double>(t)), std::cos(static_cast<double>(t))};
    return waarde[recent];
}

// Pointer or marker: a line from the centre pixel to the ring.
void wijzer(const maten& m, float t)
{
    const richting r = richting_van(t);
    line(static_cast<int>(m.setX), static_cast<int>(m.setY), puntx(m, r.sin_t, 40), punty(m, r.cos_t, 40));
}

int tekstx(const maten& m) { return static_cast<int>(m.setX); }
int positie_tekstregel(const maten& m) { return static_cast<int>(m.setY + 10.0 * m.ddY); }
int resolutie_tekstregel(const maten& m) { return static_cast<int>(m.setY + 21.0 * m.ddY); }

}  // namespace

void init_vizier(struct kader v)
{
    const maten m = bereken(v);

    setfillstyle(SOLID_FILL, 0);
    bar(pixx(v.X1), pixy(v.Y1), pixx(v.X2), pixy(v.Y2));

    setcolor(3);
    ellipse(static_cast<int>(m.setX), static_cast<int>(m.setY), 0, 360,
            static_cast<int>(40.0 * m.ddX), static_cast<int>(40.0 * m.ddY));

    // Every degree a short tick, every 5 a longer one, every 10 longer
    // still, the four main directions the longest.
    struct ronde {
        int stap;
        double buiten;
    };
    const ronde rondes[] = {{1, 41.0}, {5, 42.5}, {10, 44.0}, {90, 46.5}};
    for (const ronde& r : rondes) {
        for (int teller = 0; teller < 360; teller += r.stap) {
            const float point = static_cast<float>(teller * pi / 180.0);
            const double sin_t = std::sin(static_cast<double>(point)), cos_t = std::cos(static_cast<double>(point));
            line(puntx(m, sin_t, 40), punty(m, cos_t, 40), puntx(m, sin_t, r.buiten), punty(m, cos_t, r.buiten));
        }
    }

    // The labels stand inside the ring, each toward the centre.
    setcolor(2);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    outtextxy(static_cast<int>(m.setX), static_cast<int>(m.setY - 35.0 * m.ddY), "360/0");
    settextjustify(RIGHT_TEXT, CENTER_TEXT);
    outtextxy(static_cast<int>(m.setX + 35.0 * m.ddX), static_cast<int>(m.setY), "90");
    settextjustify(CENTER_TEXT, BOTTOM_TEXT);
    outtextxy(static_cast<int>(m.setX), static_cast<int>(m.setY + 35.0 * m.ddY), "180");
    settextjustify(LEFT_TEXT, CENTER_TEXT);
    outtextxy(static_cast<int>(m.setX - 35.0 * m.ddX), static_cast<int>(m.setY), "270");
    settextjustify(CENTER_TEXT, CENTER_TEXT);
}

void tekenfirst(struct kader v, float resolutie, unsigned dec_positie)
{
    const float positie = hoek(resolutie, dec_positie);
    const maten m = bereken(v);
    char tekst[40];

    setcolor(7);
    std::snprintf(tekst, sizeof tekst, "Positie   : %7.3f \xF8", dec_positie * resolutie);
    outtextxy(tekstx(m), positie_tekstregel(m), tekst);
    std::snprintf(tekst, sizeof tekst, "Resolutie : %7.3f \xF8", resolutie);
    outtextxy(tekstx(m), resolutie_tekstregel(m), tekst);

    setwritemode(XOR_PUT);
    setcolor(12);
    wijzer(m, positie);
}

namespace {

// The padded read-out of a position in degrees.  Each sample draws the old
// position's text and the new one's, and the old one's is the new one of the
// sample before: the last two are kept.
const char* uitlezing(float graden)
{
    static float waarde[2];
    static bool gezet[2] = {false, false};
    static char tekst[2][40];
    static int recent = 0;
    for (int k = 0; k < 2; k++) {
        if (gezet[k] && std::memcmp(&waarde[k], &graden, sizeof graden) == 0) {
            recent = k;
            return tekst[k];
        }
    }
    recent = 1 - recent;
    waarde[recent] = graden;
    gezet[recent] = true;
    // "            %7.3f  "
    char* t = tekst[recent];
    const std::size_t n = sizeof tekst[recent];
    std::memset(t, ' ', 12);
    std::size_t k = 12 + std::size_t(vast_getal(t + 12, n - 12, graden, 7, 3));
    for (int blank = 0; blank < 2 && k + 1 < n; ++blank) t[k++] = ' ';
    t[k < n ? k : n - 1] = '\0';
    return t;
}

}  // namespace

void teken(struct kader v, float resolutie, unsigned dec_positie, unsigned dec_oldpositie)
{
    if (dec_positie == dec_oldpositie) return;
    const float positie = hoek(resolutie, dec_positie);
    const float oldpositie = hoek(resolutie, dec_oldpositie);
    const maten m = bereken(v);

    // Exclusive-or: the first line shows the new pointer, the second removes
    // the old one.
    wijzer(m, positie);
    wijzer(m, oldpositie);

    // Only the digits change: the blanks of the padded text draw nothing.
    setcolor(0);
    outtextxy(tekstx(m), positie_tekstregel(m), uitlezing(dec_oldpositie * resolutie));
    setcolor(7);
    outtextxy(tekstx(m), positie_tekstregel(m), uitlezing(dec_positie * resolutie));
    setcolor(12);
}

void tekenset(struct kader v, float resolutie, unsigned dec_positie)
{
    const float positie = hoek(resolutie, dec_positie);
    const maten m = bereken(v);
    setcolor(14);
    wijzer(m, positie);
    setcolor(12);
}
