// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/schermtekst.h"

#include <algorithm>
#include <cstring>

namespace {

// Code page 437 above 0x7F, in UTF-8.
const char* const cp437_hoog[128] = {
    "Ç",
    "ü",
    "é",
    "â",
    "ä",
    "à",
    "å",
    "ç",
    "ê",
    "ë",
    "è",
    "ï",
    "î",
    "ì",
    "Ä",
    "Å",
    "É",
    "æ",
    "Æ",
    "ô",
    "ö",
    "ò",
    "û",
    "ù",
    "ÿ",
    "Ö",
    "Ü",
    "¢",
    "£",
    "¥",
    "₧",
    "ƒ",
    "á",
    "í",
    "ó",
    "ú",
    "ñ",
    "Ñ",
    "ª",
    "º",
    "¿",
    "⌐",
    "¬",
    "½",
    "¼",
    "¡",
    "«",
    "»",
    "░",
    "▒",
    "▓",
    "│",
    "┤",
    "╡",
    "╢",
    "╖",
    "╕",
    "╣",
    "║",
    "╗",
    "╝",
    "╜",
    "╛",
    "┐",
    "└",
    "┴",
    "┬",
    "├",
    "─",
    "┼",
    "╞",
    "╟",
    "╚",
    "╔",
    "╩",
    "╦",
    "╠",
    "═",
    "╬",
    "╧",
    "╨",
    "╤",
    "╥",
    "╙",
    "╘",
    "╒",
    "╓",
    "╫",
    "╪",
    "┘",
    "┌",
    "█",
    "▄",
    "▌",
    "▐",
    "▀",
    "α",
    "ß",
    "Γ",
    "π",
    "Σ",
    "σ",
    "µ",
    "τ",
    "Φ",
    "Θ",
    "Ω",
    "δ",
    "∞",
    "φ",
    "ε",
    "∩",
    "≡",
    "±",
    "≥",
    "≤",
    "⌠",
    "⌡",
    "÷",
    "≈",
    "°",
    "∙",
    "·",
    "√",
    "ⁿ",
    "²",
    "■",
    " ",
};

// Two squares, given by their top left corner and side. The comparisons are strict, so squares
// that only touch do not overlap: at side 8 the boxes at x 0 and x 8 are neighbours, and drawing
// one leaves the other in place.
bool overlapt(long ax, long ay, long ab, long bx, long by, long bb)
{
    return ax < bx + bb && bx < ax + ab && ay < by + bb && by < ay + ab;
}

// The colour under the point: the newest area holding it, else black.
int achtergrond(const schermtekst& t, long x, long y)
{
    // Areas are kept newest last, so the search runs backwards and stops at the one painted on
    // top. Both corners belong to the area.
    for (auto v = t.vlakken.rbegin(); v != t.vlakken.rend(); ++v)
        if (x >= v->x1 && x <= v->x2 && y >= v->y1 && y <= v->y2) return v->kleur;
    return 0;
}

// Takes away every character whose box overlaps the square of side b at x, y, whatever its own
// size, and tells whether there was one.
bool weg(schermtekst* t, long x, long y, long b)
{
    const auto n = t->tekens.size();
    std::erase_if(t->tekens, [&](const schermteken& k) { return overlapt(k.x, k.y, 8L * k.s, x, y, b); });
    return t->tekens.size() != n;
}

}  // namespace

// A `veld` of 0 or more is the colour of a field painted behind the text; a negative one means the
// text goes on whatever is there. All of the string's changes together raise the version at most
// once.
void schermtekst_tekst(schermtekst* t, long x0, long y0, int s, const char* tekst, int kleur, int veld)
{
    bool anders = false;
    const long b = 8L * s;
    for (long k = 0; tekst[k]; ++k) {
        const unsigned char c = static_cast<unsigned char>(tekst[k]);
        const long x = x0 + b * k;
        // A blank on its own background draws nothing; on a field it wipes the box.
        if (c == ' ' || c == 0xFF) {
            if (veld >= 0) anders |= weg(t, x, y0, b);
            continue;
        }
        // Without a field, the background is judged at the middle of the character's box, so an
        // area that covers just its edge does not count.
        const int onder = veld >= 0 ? veld : achtergrond(*t, x + b / 2, y0 + b / 2);
        // Text in the colour of what lies under it cannot be seen: drawing it wipes the words that
        // were there.
        if (kleur == onder) {
            anders |= weg(t, x, y0, b);
            continue;
        }
        // The same character drawn again at the same place and size is no change, so a program
        // that keeps redrawing its screen does not raise the version.
        const auto zelfde = std::find_if(t->tekens.begin(), t->tekens.end(), [&](const schermteken& o) {
            return o.x == x && o.y == y0 && o.s == s;
        });
        if (zelfde != t->tekens.end() && zelfde->teken == c) continue;
        // Clearing the box before adding keeps the stored boxes from overlapping one another. When
        // the list is full the new character is left out.
        anders |= weg(t, x, y0, b);
        if (t->tekens.size() < schermtekst_max_tekens) t->tekens.push_back({x, y0, s, c});
        anders = true;
    }
    if (anders) ++t->versie;
}

// A character goes when its middle lies in the area, edges included. At size 1 a character at x 0
// has its middle at x 4, so an area starting at x 5 leaves it.
void schermtekst_vlak(schermtekst* t, int x1, int y1, int x2, int y2, int kleur)
{
    const auto n = t->tekens.size();
    std::erase_if(t->tekens, [&](const schermteken& k) {
        const long mx = k.x + 4L * k.s, my = k.y + 4L * k.s;
        return mx >= x1 && mx <= x2 && my >= y1 && my <= y2;
    });
    // An area over all the others makes them needless.
    std::erase_if(t->vlakken, [&](const schermvlak& v) {
        return v.x1 >= x1 && v.x2 <= x2 && v.y1 >= y1 && v.y2 <= y2;
    });
    // The list grows by one area at a time, here only, so testing for equality is enough. The
    // oldest area makes room.
    if (t->vlakken.size() == schermtekst_max_vlakken) t->vlakken.erase(t->vlakken.begin());
    t->vlakken.push_back({x1, y1, x2, y2, kleur});
    // The version counts changes of the words, so an area that took no character away leaves it
    // alone.
    if (t->tekens.size() != n) ++t->versie;
}

namespace {

// The frame a character is in: the largest filled area under its middle
// that is less than half the screen (a panel, not the background), as the
// index in the areas, or -1.
int paneel(const schermtekst& t, const schermteken& k, long scherm)
{
    const long mx = k.x + 4L * k.s, my = k.y + 4L * k.s;
    int beste = -1;
    long grootste = 0;
    for (std::size_t i = 0; i < t.vlakken.size(); ++i) {
        const schermvlak& v = t.vlakken[i];
        // Both corners are part of the area, hence the + 1.
        const long opp = long(v.x2 - v.x1 + 1) * (v.y2 - v.y1 + 1);
        // Twice the area is compared to avoid a division: on 640 x 350, 224000 pixels, a panel has
        // fewer than 112000. Taking the largest puts the words of a small field inside a panel
        // with that panel; of equal areas the oldest stays.
        if (mx >= v.x1 && mx <= v.x2 && my >= v.y1 && my <= v.y2 && opp * 2 < scherm && opp > grootste) {
            beste = int(i);
            grootste = opp;
        }
    }
    return beste;
}

}  // namespace

std::string schermtekst_regels(const schermtekst& t, long scherm_oppervlak)
{
    // Panel by panel (each by its top left corner), so that the lines of
    // panels side by side do not interleave; in a panel top to bottom.
    struct plek {
        long py, px;
        schermteken k;
    };
    std::vector<plek> tekens;
    tekens.reserve(t.tekens.size());
    for (const schermteken& k : t.tekens) {
        const int p = paneel(t, k, scherm_oppervlak);
        // Corner -1, -1 sorts the words in no panel before those of panels on the screen.
        if (p < 0) tekens.push_back({-1, -1, k});
        else tekens.push_back({t.vlakken[std::size_t(p)].y1, t.vlakken[std::size_t(p)].x1, k});
    }
    std::sort(tekens.begin(), tekens.end(), [](const plek& a, const plek& b) {
        // The order is panel top, panel left, character row, character column. The loop below
        // relies on it, as it compares each character with the one before only.
        if (a.py != b.py || a.px != b.px) return a.py != b.py ? a.py < b.py : a.px < b.px;
        return a.k.y != b.k.y ? a.k.y < b.k.y : a.k.x < b.k.x;
    });
    std::string uit;
    for (std::size_t i = 0; i < tekens.size(); ++i) {
        const schermteken& k = tekens[i].k;
        if (i > 0) {
            const schermteken& v = tekens[i - 1].k;
            // A new row or another panel starts a new line. Otherwise the previous box ends at v.x
            // + 8 s, and a blank needs a further 8 s free: at size 1, after a character at x 0,
            // one at x 8 follows directly and one at x 16 or beyond gets a single blank.
            if (v.y != k.y || tekens[i - 1].px != tekens[i].px || tekens[i - 1].py != tekens[i].py) uit += '\n';
            else if (k.x >= v.x + 16L * v.s) uit += ' ';
        }
        // The table starts at 0x80; control codes and 0x7F come out as blanks.
        if (k.teken >= 0x80) uit += cp437_hoog[k.teken - 0x80];
        else if (k.teken >= 0x20 && k.teken < 0x7F) uit += static_cast<char>(k.teken);
        else uit += ' ';
    }
    return uit;
}
