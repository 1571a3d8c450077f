// SPDX-License-Identifier: GPL-2.0-or-later
// Graphics layer: text in the 8 x 8 bitmap font of code page 437.
//
// A text of n characters at size s is a box w = 8 s n wide and h = 8 s high,
// placed by the justification in force:
//   horizontal  left: first column x     centre: x - w/2    right: last column x
//   vertical    top:  first row y        centre: y - h/2    bottom: last row y
// Only the glyph pixels are set, in the drawing colour, whatever the write
// mode; the rest of the box is left as it was (tekst_op_veld sets it in the
// colour of its field).
#include <cstring>

#include "pc/font.h"
#include "pc/graphics.h"
#include "pc/graphics_intern.h"
#include "pc/tekstmelder.h"

using gfx::g;

void settextstyle(int /*font*/, int /*direction*/, int charsize)
{
    // Only the bitmap font, horizontal, is available; sizes 1 to 10 scale it.
    if (charsize < 1) charsize = 1;
    if (charsize > 10) charsize = 10;
    g.tekstgrootte = charsize;
}

void settextjustify(int horiz, int vert)
{
    if (horiz >= LEFT_TEXT && horiz <= RIGHT_TEXT) g.just_h = horiz;
    if (vert >= BOTTOM_TEXT && vert <= TOP_TEXT) g.just_v = vert;
}

namespace {

// For each row of a glyph at size 1, the bytes of its eight pixels: 0xFF
// where the row's bit is set (bit 7 the left column), else 0.
struct rijmaskers {
    uint8_t masker[256][8];
    constexpr rijmaskers() : masker{}
    {
        for (int bits = 0; bits < 256; ++bits)
            for (int b = 0; b < 8; ++b) masker[bits][b] = (bits & (0x80 >> b)) ? 0xFF : 0;
    }
};
constexpr rijmaskers maskers;

// A glyph whose box lies wholly on the screen: its set pixels row by row,
// with no clipping; at size 1 a row of eight pixels at once.
void glyf_binnen(const uint8_t* glyph, long x0, long y0, int s, uint8_t c, int veld)
{
    const long W = g.scherm.breedte;
    uint8_t* const pixels = g.scherm.pixels;
    bool gewijzigd = false;
    if (s == 1) {
        uint64_t kleur, achter = 0;
        std::memset(&kleur, c, sizeof kleur);
        if (veld >= 0) std::memset(&achter, veld, sizeof achter);
        // Every row, blank or not: a blank row writes back what it read.
        for (int r = 0; r < 8; ++r) {
            uint8_t* rij = pixels + (y0 + r) * W + x0;
            uint64_t masker, oud;
            std::memcpy(&masker, maskers.masker[glyph[r]], sizeof masker);
            std::memcpy(&oud, rij, sizeof oud);
            const uint64_t nieuw = ((veld >= 0 ? achter : oud) & ~masker) | (kleur & masker);
            gewijzigd |= nieuw != oud;
            std::memcpy(rij, &nieuw, sizeof nieuw);
        }
        if (gewijzigd) g.gewijzigd = true;
        return;
    }
    for (int r = 0; r < 8; ++r) {
        const unsigned bits = glyph[r];
        if (!bits && veld < 0) continue;
        for (int dy = 0; dy < s; ++dy) {
            uint8_t* rij = pixels + (y0 + long(r) * s + dy) * W + x0;
            for (int b = 0; b < 8; ++b) {
                const bool aan = bits & (0x80u >> b);  // bit 7 is the left column
                if (!aan && veld < 0) continue;
                const uint8_t k = aan ? c : uint8_t(veld);
                for (int dx = 0; dx < s; ++dx) {
                    uint8_t& p = rij[b * s + dx];
                    gewijzigd |= p != k;
                    p = k;
                }
            }
        }
    }
    if (gewijzigd) g.gewijzigd = true;
}

// The text at (x, y) as the justification in force places it; `veld` the
// colour of the rest of each character's box, or -1 to leave it.
void tekst(int x, int y, const char* textstring, int veld)
{
    if (!gfx::actief() || !textstring) return;
    const int s = g.tekstgrootte;
    const long n = long(std::strlen(textstring));
    if (n == 0) return;
    const long w = 8L * s * n, h = 8L * s;
    long x0 = x, y0 = y;
    switch (g.just_h) {
    case CENTER_TEXT: x0 = x - w / 2; break;
    case RIGHT_TEXT: x0 = x - w + 1; break;
    default: break;
    }
    switch (g.just_v) {
    case 1: y0 = y - h / 2; break;  // centre
    case BOTTOM_TEXT: y0 = y - h + 1; break;
    default: break;  // top
    }
    const long W = g.scherm.breedte, H = g.scherm.hoogte;
    if (y0 >= H || y0 + h <= 0 || x0 >= W || x0 + w <= 0) return;
    const int c = g.kleur;
    if (gfx::tekstmelder) gfx::tekstmelder->tekst(x0, y0, s, textstring, c, veld);
    for (long k = 0; k < n; ++k) {
        long cx = x0 + 8L * s * k;
        if (cx >= W) break;
        if (cx + 8L * s <= 0) continue;
        const uint8_t* glyph = font8x8[static_cast<unsigned char>(textstring[k])];
        uint64_t leeg;  // a blank sets no pixel
        std::memcpy(&leeg, glyph, sizeof leeg);
        if (leeg == 0 && veld < 0) continue;
        if (cx >= 0 && cx + 8L * s <= W && y0 >= 0 && y0 + h <= H) {
            glyf_binnen(glyph, cx, y0, s, uint8_t(c), veld);
            continue;
        }
        for (int r = 0; r < 8; ++r) {
            uint8_t bits = glyph[r];
            for (int b = 0; b < 8; ++b) {
                const bool aan = bits & (0x80 >> b);
                if (!aan && veld < 0) continue;
                for (int dy = 0; dy < s; ++dy)
                    for (int dx = 0; dx < s; ++dx)
                        gfx::zet(int(cx + b * s + dx), int(y0 + r * s + dy), aan ? c : veld);
            }
        }
    }
    gfx::klaar();
}

}  // namespace

void outtextxy(int x, int y, const char* textstring) { tekst(x, y, textstring, -1); }

void tekst_op_veld(int x, int y, const char* textstring, int veld) { tekst(x, y, textstring, veld & 15); }
