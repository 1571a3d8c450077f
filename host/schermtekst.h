// SPDX-License-Identifier: GPL-2.0-or-later
// The words on the graphics screen, kept from the program's text drawing
// (pc/tekstmelder.h) rather than read from its pixels: each character where
// it was drawn, until a text in the colour of the background under it, a
// filled area or a cleared screen takes it away.  The screen's lines, panel
// by panel, are what a screen reader is given.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct schermteken {
    long x, y;  // the character's box, 8 s square
    int s;
    unsigned char teken;
};

struct schermvlak {
    int x1, y1, x2, y2, kleur;
};

struct schermtekst {
    std::vector<schermteken> tekens;
    std::vector<schermvlak> vlakken;  // the filled areas since the screen was cleared, newest last
    uint32_t versie = 0;              // raised by every change of the words
};

// The most areas and characters kept: a screen of 80 x 43 characters, and
// the areas of one screen's frames and fields.
constexpr std::size_t schermtekst_max_tekens = 80 * 44;
constexpr std::size_t schermtekst_max_vlakken = 256;

void schermtekst_tekst(schermtekst* t, long x0, long y0, int s, const char* tekst, int kleur, int veld);
void schermtekst_vlak(schermtekst* t, int x1, int y1, int x2, int y2, int kleur);
// The lines in UTF-8, separated by '\n': panel by panel (the filled areas
// smaller than half of the screen of `scherm_oppervlak` pixels, by their top
// left corner; first the words in none), in each one per row of characters.
// Within a line a gap of a character or more is one blank.
std::string schermtekst_regels(const schermtekst& t, long scherm_oppervlak = 640L * 350);
