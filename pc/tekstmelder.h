// SPDX-License-Identifier: GPL-2.0-or-later
// What the graphics screen's drawing tells a listener of its texts (the
// browser page reads the screen's words from it for a screen reader): each
// text as drawn, each filled area and each wipe of the screen.  It only
// reads: with no listener, or with one, the pixels are the same.
#pragma once

struct pc_tekstmelder {
    // A text of n characters at size s, its first character's box at
    // (x0, y0), 8 s wide and high each; `veld` the colour of the boxes'
    // background it set, or -1 where it left the background as it was.
    void (*tekst)(long x0, long y0, int s, const char* tekst, int kleur, int veld);
    // The area from (x1, y1) to (x2, y2), corners included, filled in
    // colour `kleur`: a bar, or the whole screen as it is cleared or opens.
    void (*vlak)(int x1, int y1, int x2, int y2, int kleur);
};

// Listen (nullptr: no longer).  The record must outlive the listening.
void pc_meld_tekst(const pc_tekstmelder* melder);

namespace gfx {
extern const pc_tekstmelder* tekstmelder;
}
