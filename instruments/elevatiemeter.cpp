// SPDX-License-Identifier: GPL-2.0-or-later
#include "instruments/elevatiemeter.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/elevatie.h"
#include "instruments/getal.h"
#include "pc/graphics.h"

namespace {

const double pi = 3.141592653589793;

// The centre and the pixels per hundredth of the radius across and down.
struct maten {
    float cx, cy;
    float rx, ry;
};

maten bereken(struct kader k, uint16_t max_graden)
{
    const float w = static_cast<float>((k.X2 - k.X1) * static_cast<double>(schaal_x()));
    const float h = static_cast<float>((k.Y2 - k.Y1) * static_cast<double>(schaal_y()));
    const float x1 = static_cast<float>(k.X1 * static_cast<double>(schaal_x()));
    const float y2 = static_cast<float>(k.Y2 * static_cast<double>(schaal_y()));
    maten m;
    // The quarter dial stands in the corner, the half dial in the middle.
    const bool half = max_graden > 90;
    m.cx = half ? x1 + w / 2.0f : x1 + 0.06f * w;
    m.cy = y2 - 0.08f * h;
    m.rx = (half ? w / 2.0f : w) / 100.0f;
    m.ry = h / 100.0f;
    return m;
}

// The ring, and the radii of the ticks and the labels, in hundredths.
constexpr double ring = 78.0;
constexpr double labels = 66.0;

int px(const maten& m, double graden, double r)
{
    return static_cast<int>(m.cx + std::cos(graden * pi / 180.0) * r * m.rx);
}
int py(const maten& m, double graden, double r)
{
    return static_cast<int>(m.cy - std::sin(graden * pi / 180.0) * r * m.ry);
}

void wijzer(const maten& m, float resolutie, unsigned telling)
{
    const double graden = telling * static_cast<double>(resolutie);
    line(static_cast<int>(m.cx), static_cast<int>(m.cy), px(m, graden, ring), py(m, graden, ring));
}

// The row's anchor: 23 characters whose colon and digits stand under those
// of the dial's 21-character rows, the label two characters further left.
void rij(struct kader vizier, double procent, const char* tekst)
{
    const float ddY = static_cast<float>((vizier.Y2 - vizier.Y1) * static_cast<double>(schaal_y()) / 100.0);
    const float setX = static_cast<float>(((vizier.X1 + vizier.X2) / 2) * static_cast<double>(schaal_x()));
    const float setY = static_cast<float>(((vizier.Y1 + vizier.Y2) / 2) * static_cast<double>(schaal_y()));
    outtextxy(static_cast<int>(setX) - 8, static_cast<int>(setY + procent * ddY), tekst);
}

// The digits of a read-out, blank-padded to the full row's 23 characters.
void cijfers(char tekst[32], float resolutie, unsigned telling)
{
    std::memset(tekst, ' ', 14);
    const int n = vast_getal(tekst + 14, 32 - 14, telling * static_cast<double>(resolutie), 7, 3);
    std::memcpy(tekst + 14 + n, "  ", 3);
}

void uitlezing(struct kader vizier, double procent, const char* label, float resolutie, unsigned telling)
{
    char tekst[40];
    std::snprintf(tekst, sizeof tekst, "%-12s: %7.3f \xF8", label, telling * static_cast<double>(resolutie));
    rij(vizier, procent, tekst);
}

// The old digits in black and the new in grey, as the dial's read-out: a
// character both hold in the same place is left as it is.
void verplaats(struct kader vizier, double procent, float resolutie, unsigned oud, unsigned nieuw)
{
    char weg[32], komt[32];
    cijfers(weg, resolutie, oud);
    cijfers(komt, resolutie, nieuw);
    if (std::strlen(weg) == std::strlen(komt))
        for (std::size_t k = 0; weg[k]; ++k)
            if (weg[k] == komt[k]) weg[k] = ' ';
    setcolor(0);
    rij(vizier, procent, weg);
    setcolor(7);
    rij(vizier, procent, komt);
    setcolor(12);
}

double positie_procent(bool met_set) { return met_set ? 25.0 : 15.5; }
constexpr double set_procent = 29.0;

void elevatie_uitlezing(struct kader vizier, bool met_set, float resolutie, unsigned positie)
{
    // On the main screen the row between the position and the resolution;
    // on the mode screens, whose row there is the set position's, below
    // the resolution.
    uitlezing(vizier, positie_procent(met_set), "Elevatie", resolutie, positie);
}

void set_elevatie_uitlezing(struct kader vizier, float resolutie, unsigned setpositie)
{
    uitlezing(vizier, set_procent, "Set elevatie", resolutie, setpositie);
}

}  // namespace

struct kader elevatiemeter_kader(struct kader v)
{
    const int w = v.X2 - v.X1, h = v.Y2 - v.Y1;
    return kader{static_cast<int16_t>(v.X1 + 2), static_cast<int16_t>(v.Y2 - h * 20 / 100),
                 static_cast<int16_t>(v.X1 + w * 23 / 100), static_cast<int16_t>(v.Y2 - 5)};
}

void init_elevatiemeter(struct kader k, uint16_t max_graden)
{
    // On the dial's black face, which is drawn afresh before it.
    const maten m = bereken(k, max_graden);

    setcolor(3);
    ellipse(static_cast<int>(m.cx), static_cast<int>(m.cy), 0, max_graden, static_cast<int>(ring * m.rx),
            static_cast<int>(ring * m.ry));
    // Every 5 degrees a short tick, every 10 a longer one, the horizon and
    // the zenith (and the far horizon) the longest.
    struct ronde {
        int stap;
        double buiten;
    };
    const ronde rondes[] = {{5, 82.0}, {10, 86.0}, {90, 92.0}};
    for (const ronde& r : rondes)
        for (int teller = 0; teller <= max_graden; teller += r.stap)
            line(px(m, teller, ring), py(m, teller, ring), px(m, teller, r.buiten), py(m, teller, r.buiten));

    setcolor(2);
    settextjustify(RIGHT_TEXT, BOTTOM_TEXT);
    outtextxy(px(m, 0, labels), static_cast<int>(m.cy), "0");
    settextjustify(max_graden > 90 ? CENTER_TEXT : LEFT_TEXT, TOP_TEXT);
    outtextxy(static_cast<int>(m.cx) + (max_graden > 90 ? 0 : 2), py(m, 90, labels), "90");
    if (max_graden > 90) {
        settextjustify(LEFT_TEXT, BOTTOM_TEXT);
        outtextxy(px(m, 180, labels), static_cast<int>(m.cy), "180");
    }
    settextjustify(CENTER_TEXT, CENTER_TEXT);
}

void tekenfirst_elevatiemeter(struct kader k, uint16_t max_graden, float resolutie, unsigned positie)
{
    setwritemode(XOR_PUT);
    setcolor(12);
    wijzer(bereken(k, max_graden), resolutie, positie);
}

void teken_elevatiemeter(struct kader k, uint16_t max_graden, float resolutie, unsigned positie,
                         unsigned oldpositie)
{
    if (positie == oldpositie) return;
    const maten m = bereken(k, max_graden);
    wijzer(m, resolutie, positie);
    wijzer(m, resolutie, oldpositie);
}

void tekenset_elevatiemeter(struct kader k, uint16_t max_graden, float resolutie, unsigned setpositie)
{
    setcolor(14);
    wijzer(bereken(k, max_graden), resolutie, setpositie);
    setcolor(12);
}

void teken_elevatie_uitlezing(struct kader vizier, bool met_set, float resolutie, unsigned positie,
                              unsigned oldpositie)
{
    if (positie != oldpositie) verplaats(vizier, positie_procent(met_set), resolutie, oldpositie, positie);
}

void teken_set_elevatie_uitlezing(struct kader vizier, float resolutie, unsigned setpositie,
                                  unsigned oude_setpositie)
{
    if (setpositie != oude_setpositie) verplaats(vizier, set_procent, resolutie, oude_setpositie, setpositie);
}

void elevatie_first(struct kader vizier, float resolutie, bool met_set)
{
    if (elevatie.max_graden == 0) return;
    const struct kader k = elevatiemeter_kader(vizier);
    setwritemode(COPY_PUT);
    init_elevatiemeter(k, elevatie.max_graden);
    setcolor(7);
    elevatie_uitlezing(vizier, met_set, resolutie, elevatie.positie);
    if (met_set) set_elevatie_uitlezing(vizier, resolutie, elevatie.setpositie);
    tekenfirst_elevatiemeter(k, elevatie.max_graden, resolutie, elevatie.positie);
}
