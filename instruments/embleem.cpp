// SPDX-License-Identifier: GPL-2.0-or-later
// The maker's emblem: the word mark of Dunselt, outlined capitals on two
// lines.  Above, "DUNSELT" in straight strokes, its T running into a broad
// arrow that points to the right; below, "ROTOR" spaced out to the width of
// the letters above, its O's pairs of concentric rings and the bowls of its
// R's pairs of concentric half ellipses.  Drawn on a 100 x 100 grid scaled
// into the box, in the colour and write mode in force; nothing is filled.
#include "instruments/embleem.h"

#include <cstddef>
#include <cstdint>
#include <span>

#include "instruments/frame.h"
#include "pc/graphics.h"

namespace {

// A grid point: percent of the box width from the left, percent of its
// height from the top.
struct punt {
    int8_t a, b;
};

// Outlines, each a chain of straight lines from point to point; a chain
// that ends where it began is closed.
//
// Upper line: the letters stand from row 6 to row 66, the arrow head from
// row 0 to row 72 around the shaft (rows 27 to 45).  Strokes are 3 across
// and 6 down, which look about equally thick: the boxes are about twice as
// wide as high on the screen, so a percent across looks about twice as long
// as a percent down.
constexpr punt D_buiten[] = {{0, 6}, {7, 6}, {10, 12}, {10, 60}, {7, 66}, {0, 66}, {0, 6}};
constexpr punt D_binnen[] = {{3, 12}, {7, 12}, {7, 60}, {3, 60}, {3, 12}};
constexpr punt U[] = {{12, 6}, {15, 6}, {15, 60}, {19, 60}, {19, 6}, {22, 6}, {22, 66}, {12, 66}, {12, 6}};
constexpr punt N[] = {{24, 66}, {24, 6}, {27, 6}, {31, 43}, {31, 6}, {34, 6}, {34, 66}, {31, 66}, {27, 29}, {27, 66}, {24, 66}};
constexpr punt S[] = {{46, 6}, {39, 6}, {36, 12}, {36, 39}, {43, 39}, {43, 60}, {36, 60}, {36, 66}, {43, 66}, {46, 60}, {46, 33}, {39, 33}, {39, 12}, {46, 12}, {46, 6}};
constexpr punt E[] = {{48, 6}, {56, 6}, {56, 12}, {51, 12}, {51, 33}, {55, 33}, {55, 39}, {51, 39}, {51, 60}, {56, 60}, {56, 66}, {48, 66}, {48, 6}};
constexpr punt L[] = {{58, 6}, {61, 6}, {61, 60}, {66, 60}, {66, 66}, {58, 66}, {58, 6}};
constexpr punt T_pijl[] = {{68, 6}, {77, 6}, {77, 12}, {74, 12}, {74, 27}, {88, 27}, {88, 0}, {100, 36}, {88, 72}, {88, 45}, {74, 45}, {74, 66}, {71, 66}, {71, 12}, {68, 12}, {68, 6}};

// Lower line, rows 81 to 100, stems 3 across.  The rings' radii are cut to
// whole pixels, so their tops land about a pixel below row 80 of the grid;
// the straight letters start at row 81 to stand level with them.  An R is its stem and
// leg in lines and its bowl in arcs, which run round on the right from the
// stem's edge at row 90 (88 for the counter) up to row 80 (82); the leg
// springs from the foot of the bowl, and the short line on the stem closes
// the counter.
constexpr punt R1_buiten[] = {{3, 81}, {0, 81}, {0, 100}, {3, 100}, {3, 95}, {6, 100}, {9, 100}, {3, 90}};
constexpr punt R1_binnen[] = {{3, 82}, {3, 88}};
constexpr punt T[] = {{34, 81}, {43, 81}, {43, 85}, {40, 85}, {40, 100}, {37, 100}, {37, 85}, {34, 85}, {34, 81}};
constexpr punt R2_buiten[] = {{71, 81}, {68, 81}, {68, 100}, {71, 100}, {71, 95}, {74, 100}, {77, 100}, {71, 90}};
constexpr punt R2_binnen[] = {{71, 82}, {71, 88}};

constexpr std::span<const punt> ketens[] = {
    D_buiten,
    D_binnen,
    U,
    N,
    S,
    E,
    L,
    T_pijl,
    R1_buiten,
    R1_binnen,
    T,
    R2_buiten,
    R2_binnen,
};

// An elliptical arc around a grid point: angles in degrees counter-clockwise
// from the right (90 is up), radii in percent of the box width (across) and
// of its height (down).  A radius of 5 across and 10 down looks round.
struct boog {
    punt m;
    int16_t begin, eind;
    int8_t ra, rb;
};

constexpr boog bogen[] = {
    {{3, 85}, -90, 90, 5, 5},   // bowl of the first R
    {{3, 85}, -90, 90, 3, 3},   //   and its counter
    {{21, 90}, 0, 360, 5, 10},  // first O
    {{21, 90}, 0, 360, 3, 5},   //   and its counter
    {{56, 90}, 0, 360, 5, 10},  // second O
    {{56, 90}, 0, 360, 3, 5},   //   and its counter
    {{71, 85}, -90, 90, 5, 5},  // bowl of the last R
    {{71, 85}, -90, 90, 3, 3},  //   and its counter
};

}  // namespace

void logo(int X1, int Y1, int X2, int Y2)
{
    const float ddX = static_cast<float>((X2 - X1) * static_cast<double>(schaal_x()) / 100.0);
    const float ddY = static_cast<float>((Y2 - Y1) * static_cast<double>(schaal_y()) / 100.0);
    const float setX = static_cast<float>(X1 * static_cast<double>(schaal_x()));
    const float setY = static_cast<float>(Y1 * static_cast<double>(schaal_y()));
    auto x = [&](int a) { return static_cast<int>(setX + a * static_cast<double>(ddX)); };
    auto y = [&](int b) { return static_cast<int>(setY + b * static_cast<double>(ddY)); };

    for (std::span<const punt> keten : ketens)
        for (std::size_t i = 1; i < keten.size(); ++i)
            line(x(keten[i - 1].a), y(keten[i - 1].b), x(keten[i].a), y(keten[i].b));
    for (const boog& o : bogen)
        ellipse(x(o.m.a), y(o.m.b), o.begin, o.eind, static_cast<int>(o.ra * static_cast<double>(ddX)),
                static_cast<int>(o.rb * static_cast<double>(ddY)));
}
