// SPDX-License-Identifier: GPL-2.0-or-later
// Direction dial: a compass-like ring graduated in degrees, the pointer for
// the antenna position, the set-position marker and the read-outs below the
// centre.  Every call works out the same geometry from the frame and the
// screen scale; between calls the dial keeps only the sines and read-outs
// of the last two positions, which spares work and changes nothing drawn.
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

// The last two results of a function of a float.  Each sample draws the
// old pointer and read-out and the new ones, and the old ones are the new
// ones of the sample before: the last two are kept.
template <class T>
struct laatste_twee {
    float sleutel[2];
    T waarde[2];
    bool gezet[2] = {false, false};
    int recent = 0;

    template <class F>
    const T& van(float k, F maak)
    {
        for (int i = 0; i < 2; i++) {
            if (gezet[i] && std::memcmp(&sleutel[i], &k, sizeof k) == 0) {
                recent = i;
                return waarde[i];
            }
        }
        recent = 1 - recent;
        sleutel[recent] = k;
        gezet[recent] = true;
        maak(k, waarde[recent]);
        return waarde[recent];
    }
};

// Sine and cosine of a pointer's angle.
struct richting {
    double sin_t, cos_t;
};

richting richting_van(float t)
{
    static laatste_twee<richting> kort;
    return kort.van(t, [](float h, richting& r) {
        r = {std::sin(static_cast<double>(h)), std::cos(static_cast<double>(h))};
    });
}

// Pointer or marker: a line from the centre pixel to the ring.
void wijzer(const maten& m, float t)
{
    const richting r = richting_van(t);
    line(static_cast<int>(m.setX), static_cast<int>(m.setY), puntx(m, r.sin_t, 40), punty(m, r.cos_t, 40));
}

// The pointer at t drawn and the one at t_oud, as two calls of wijzer.
void wijzers(const maten& m, float t, float t_oud)
{
    const richting r = richting_van(t), r_oud = richting_van(t_oud);
    const int x = static_cast<int>(m.setX), y = static_cast<int>(m.setY);
    twee_lijnen(x, y, puntx(m, r.sin_t, 40), punty(m, r.cos_t, 40),
                x, y, puntx(m, r_oud.sin_t, 40), punty(m, r_oud.cos_t, 40));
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

// The padded read-out of a position in degrees: "            %7.3f  ".
struct uitlezing_tekst {
    char t[40];
};

const char* uitlezing(float graden)
{
    static laatste_twee<uitlezing_tekst> kort;
    return kort.van(graden, [](float g, uitlezing_tekst& uit) {
                   char* t = uit.t;
                   const std::size_t n = sizeof uit.t;
                   std::memset(t, ' ', 12);
                   std::size_t k = 12 + std::size_t(vast_getal(t + 12, n - 12, g, 7, 3));
                   for (int blank = 0; blank < 2 && k + 1 < n; ++blank) t[k++] = ' ';
                   t[k < n ? k : n - 1] = '\0';
               })
        .t;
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
    wijzers(m, positie, oldpositie);

    // The old read-out goes in black, the new one comes in grey.  Only the
    // digits change: the blanks of the padded text draw nothing, and where
    // both texts hold the same character in the same place the grey glyph
    // sets every pixel the black one would clear, so the black one is left
    // out.
    const char* oud = uitlezing(dec_oldpositie * resolutie);
    const char* nieuw = uitlezing(dec_positie * resolutie);
    char weg[sizeof(uitlezing_tekst::t)];
    std::memcpy(weg, oud, sizeof weg);
    if (std::strlen(oud) == std::strlen(nieuw))
        for (std::size_t k = 0; weg[k]; ++k)
            if (weg[k] == nieuw[k]) weg[k] = ' ';
    setcolor(0);
    outtextxy(tekstx(m), positie_tekstregel(m), weg);
    setcolor(7);
    outtextxy(tekstx(m), positie_tekstregel(m), nieuw);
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
