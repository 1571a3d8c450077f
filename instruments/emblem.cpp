// The maker's emblem: the word mark of Dunselt, outlined capitals on two
// lines, "DUNSELT" running into a broad arrow and "B.V." below it.  Drawn
// on a 100 x 100 grid scaled into the box, in the colour and write mode in
// force; nothing is filled.
#include "instruments/emblem.h"

#include <cstdint>

#include "app/state.h"
#include "platform/graphics.h"

namespace {

// One stroke of the drawing: a line between two grid points, or an
// elliptical arc around a grid point (angles counter-clockwise from the
// right, radius in percent of the box on both axes).
struct stuk {
    char soort;          // 'l' line, 'e' arc
    int8_t a, b;         // line: start point; arc: centre
    int8_t a2, b2;       // line: end point
    int16_t begin, eind; // arc: start and end angle in degrees
    int8_t r;            // arc: radius in percent
};

constexpr stuk L(int a1, int b1, int a2, int b2)
{
    return {'l', int8_t(a1), int8_t(b1), int8_t(a2), int8_t(b2), 0, 0, 0};
}

constexpr stuk E(int a, int b, int begin, int eind, int r)
{
    return {'e', int8_t(a), int8_t(b), 0, 0, int16_t(begin), int16_t(eind), int8_t(r)};
}

constexpr stuk tekening[] = {
    // D
    L(0, 10, 7, 10), L(7, 10, 10, 16), L(10, 16, 10, 54), L(10, 54, 7, 60), L(7, 60, 0, 60),
    L(0, 60, 0, 10), L(3, 16, 7, 16), L(7, 16, 7, 54), L(7, 54, 3, 54), L(3, 54, 3, 16),
    // U
    L(12, 10, 15, 10), L(15, 10, 15, 54), L(15, 54, 19, 54), L(19, 54, 19, 10), L(19, 10, 22, 10),
    L(22, 10, 22, 56), L(22, 56, 20, 60), L(20, 60, 14, 60), L(14, 60, 12, 56), L(12, 56, 12, 10),
    // N
    L(24, 60, 24, 10), L(24, 10, 27, 10), L(27, 10, 31, 41), L(31, 41, 31, 10), L(31, 10, 34, 10),
    L(34, 10, 34, 60), L(34, 60, 31, 60), L(31, 60, 27, 29), L(27, 29, 27, 60), L(27, 60, 24, 60),
    // S
    L(46, 10, 38, 10), L(38, 10, 36, 14), L(36, 14, 36, 38), L(36, 38, 43, 38), L(43, 38, 43, 54),
    L(43, 54, 36, 54), L(36, 54, 36, 60), L(36, 60, 44, 60), L(44, 60, 46, 56), L(46, 56, 46, 32),
    L(46, 32, 39, 32), L(39, 32, 39, 16), L(39, 16, 46, 16), L(46, 16, 46, 10),
    // E
    L(48, 10, 56, 10), L(56, 10, 56, 16), L(56, 16, 51, 16), L(51, 16, 51, 32), L(51, 32, 55, 32),
    L(55, 32, 55, 38), L(55, 38, 51, 38), L(51, 38, 51, 54), L(51, 54, 56, 54), L(56, 54, 56, 60),
    L(56, 60, 48, 60), L(48, 60, 48, 10),
    // L
    L(58, 10, 61, 10), L(61, 10, 61, 54), L(61, 54, 66, 54), L(66, 54, 66, 60), L(66, 60, 58, 60),
    L(58, 60, 58, 10),
    // T running into the arrow
    L(68, 10, 77, 10), L(77, 10, 77, 16), L(77, 16, 74, 16), L(74, 16, 74, 26), L(74, 26, 88, 26),
    L(88, 26, 88, 0), L(88, 0, 100, 35), L(100, 35, 88, 70), L(88, 70, 88, 44), L(88, 44, 74, 44),
    L(74, 44, 74, 60), L(74, 60, 71, 60), L(71, 60, 71, 16), L(71, 16, 68, 16), L(68, 16, 68, 10),
    // B: two bowls, each counter closed by a line
    L(60, 80, 60, 100), L(60, 80, 64, 80), L(60, 100, 64, 100),
    E(64, 85, -90, 90, 5), E(64, 95, -90, 90, 5),
    E(64, 85, -90, 90, 3), L(64, 82, 64, 88),
    E(64, 95, -90, 90, 3), L(64, 92, 64, 98),
    // dots and V
    E(74, 97, 0, 360, 3), E(74, 97, 0, 360, 1),
    L(79, 80, 82, 80), L(82, 80, 85, 94), L(85, 94, 88, 80), L(88, 80, 91, 80), L(91, 80, 87, 100),
    L(87, 100, 83, 100), L(83, 100, 79, 80),
    E(97, 97, 0, 360, 3), E(97, 97, 0, 360, 1),
};

}  // namespace

void logo(int X1, int Y1, int X2, int Y2)
{
    const float ddX = static_cast<float>((X2 - X1) * static_cast<double>(dX) / 100.0);
    const float ddY = static_cast<float>((Y2 - Y1) * static_cast<double>(dY) / 100.0);
    const float setX = static_cast<float>(X1 * static_cast<double>(dX));
    const float setY = static_cast<float>(Y1 * static_cast<double>(dY));
    auto x = [&](int a) { return static_cast<int>(setX + a * static_cast<double>(ddX)); };
    auto y = [&](int b) { return static_cast<int>(setY + b * static_cast<double>(ddY)); };

    for (const stuk& s : tekening) {
        if (s.soort == 'l')
            line(x(s.a), y(s.b), x(s.a2), y(s.b2));
        else
            ellipse(x(s.a), y(s.b), s.begin, s.eind, static_cast<int>(s.r * static_cast<double>(ddX)),
                    static_cast<int>(s.r * static_cast<double>(ddY)));
    }
}
