// SPDX-License-Identifier: GPL-2.0-or-later
// The window's keys into the type-ahead buffer: characters from text input
// (any keyboard layout), special keys as 0 and their PC scan code.
#include "host/sdl/toetsen.h"

#include "host/host.h"
#include "pc/scancodes.h"

namespace {

// The special keys, and the same keys on the keypad with Num Lock off.
struct sdl_toets {
    SDL_Keycode sym, kp;
    speciale_toets toets;
};
const sdl_toets speciaal[] = {
    {SDLK_UP, SDLK_KP_8, speciaal_omhoog},
    {SDLK_DOWN, SDLK_KP_2, speciaal_omlaag},
    {SDLK_LEFT, SDLK_KP_4, speciaal_links},
    {SDLK_RIGHT, SDLK_KP_6, speciaal_rechts},
    {SDLK_HOME, SDLK_KP_7, speciaal_home},
    {SDLK_END, SDLK_KP_1, speciaal_end},
    {SDLK_PAGEUP, SDLK_KP_9, speciaal_pgup},
    {SDLK_PAGEDOWN, SDLK_KP_3, speciaal_pgdn},
    {SDLK_INSERT, SDLK_KP_0, speciaal_ins},
    {SDLK_DELETE, SDLK_KP_PERIOD, speciaal_del},
};

void geef(const host_diensten& d, pc_toets t)
{
    if (t.code || t.scan) d.toets(t.code, t.scan);
}

}  // namespace

bool sdl_toets_neer(const host_diensten& d, const SDL_KeyboardEvent& k)
{
    SDL_Keycode sym = k.keysym.sym;
    Uint16 mod = k.keysym.mod;
    bool alt = (mod & KMOD_ALT) != 0;
    bool ctrl = (mod & KMOD_CTRL) != 0;
    bool shift = (mod & KMOD_SHIFT) != 0;

    if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) return !k.repeat;
    switch (sym) {
    case SDLK_ESCAPE: geef(d, esc_toets); return false;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: geef(d, enter_toets); return false;
    case SDLK_BACKSPACE: geef(d, bksp_toets); return false;
    case SDLK_TAB: geef(d, tab_toets(shift)); return false;
    default: break;
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F10) {
        geef(d, functietoets(static_cast<int>(sym - SDLK_F1) + 1, alt, ctrl, shift));
        return false;
    }
    bool numlock = (mod & KMOD_NUM) != 0;
    for (const sdl_toets& s : speciaal) {
        if (sym == s.sym || (!numlock && sym == s.kp)) {
            geef(d, speciale_toets_paar(s.toets, alt, ctrl));
            return false;
        }
    }
    // Ctrl with a letter gives its control code, as on the PC.
    if (ctrl && !alt && sym >= SDLK_a && sym <= SDLK_z) geef(d, ctrl_letter(static_cast<char>(sym)));
    return false;
}

void sdl_tekst(const host_diensten& d, const SDL_TextInputEvent& t)
{
    // Alt with a key is no character on the PC; AltGr (right Alt) is.
    SDL_Keymod mod = SDL_GetModState();
    if ((mod & KMOD_LALT) || ((mod & KMOD_CTRL) && !(mod & KMOD_ALT))) return;
    for (const char* p = t.text; *p; p++) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c < 0x7F) d.toets(c, 0);
    }
}
