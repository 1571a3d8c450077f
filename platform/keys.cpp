// SPDX-License-Identifier: GPL-2.0-or-later
// Keyboard and text screen: the type-ahead buffer, kbhit, getch and clrscr.
#include "platform/keys.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/opname.h"
#include "platform/runtime.h"
#include "platform/script.h"

namespace {

struct toets {
    uint8_t code;
    uint8_t scan;
};

toets buffer[typeahead_grootte];
int kop = 0;       // oldest key
int aantal = 0;
int wachtende_scan = -1;  // second code of an extended key, still to hand out

// A script that types ahead of the program loses keys as the PC did; unlike
// the PC's beep, a line on stderr names each one.  Headless every key is
// the script's; in the window a key dropped while a script plays is taken
// for one of its keys (the keyboard's own overflow stays silent, as when a
// held key repeats faster than a loop reads).  At most this many lines.
constexpr int max_meldingen = 20;
int meldingen = 0;

void meld_verloren(uint8_t code, uint8_t scan)
{
    const bool headless = actieve_backend == &backend_headless || actieve_backend == &backend_headless_echt;
    if (!actieve_backend || (!headless && !runtime_script_loopt())) return;
    if (meldingen >= max_meldingen) return;
    if (++meldingen == max_meldingen) {
        std::fprintf(stderr, "quintara: warning: key script: more keys dropped, not listed\n");
        return;
    }
    std::fprintf(stderr,
                 "quintara: warning: key script: the type-ahead buffer of %d keys is full at %lld ms; "
                 "the key '%s' is dropped\n",
                 typeahead_grootte, static_cast<long long>(runtime_nu() / 1000), script_token(code, scan).c_str());
}

#ifndef __EMSCRIPTEN__
// getch on the text screen: one key from the terminal, if there is one.
int tekst_getch()
{
    if (!isatty(STDIN_FILENO)) return 13;
    termios oud;
    if (tcgetattr(STDIN_FILENO, &oud) != 0) return 13;
    termios rauw = oud;
    rauw.c_lflag &= ~(ICANON | ECHO);  // Ctrl+C still raises SIGINT
    rauw.c_cc[VMIN] = 1;
    rauw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &rauw);
    unsigned char c = 13;
    for (;;) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        int r = poll(&p, 1, 50);
        if (r > 0) {
            if (read(STDIN_FILENO, &c, 1) != 1) c = 13;
            // The rest of an escape sequence (arrow keys) belongs to this key.
            unsigned char rest;
            while (poll(&p, 1, 10) > 0 && read(STDIN_FILENO, &rest, 1) == 1) {
            }
            break;
        }
        if (r < 0 && errno != EINTR) break;
        if (r < 0) {  // Ctrl+C or a termination request: counts as the key
            c = 3;
            break;
        }
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &oud);
    return c;
}
#endif

}  // namespace

bool toets_in_buffer(uint8_t code, uint8_t scan)
{
    if (aantal == typeahead_grootte) {
        meld_verloren(code, scan);
        return false;
    }
    buffer[(kop + aantal) % typeahead_grootte] = toets{code, scan};
    aantal++;
    return true;
}

void toetsen_leeg()
{
    kop = 0;
    aantal = 0;
    wachtende_scan = -1;
    meldingen = 0;
}

int toetsen_aantal() { return aantal; }

int kbhit()
{
    runtime_pomp();
    if (wachtende_scan >= 0 || aantal > 0) return 1;
    if (!runtime_interval_loopt()) runtime_wacht_idle();
    return aantal > 0 ? 1 : 0;
}

int getch()
{
    if (wachtende_scan >= 0) {
        int s = wachtende_scan;
        wachtende_scan = -1;
        return s;
    }
    runtime_pomp();
    while (aantal == 0) {
        // The graphics screen never came up: the window backend reads the
        // terminal instead.  Headless runs keep to the virtual clock.
#ifdef __EMSCRIPTEN__
        // The browser has no terminal: as from a pipe, the key is Enter.
        if (!actieve_backend ||
            (!graph_scherm().open && actieve_backend == &backend_web && !runtime_script_loopt()))
            return 13;
#else
        if (!actieve_backend ||
            (!graph_scherm().open && actieve_backend == &backend_sdl && !runtime_script_loopt()))
            return tekst_getch();
#endif
        runtime_wacht_idle();
    }
    toets t = buffer[kop];
    opname_toets(t.code, t.scan);
    kop = (kop + 1) % typeahead_grootte;
    aantal--;
    if (t.code == 0) wachtende_scan = t.scan;
    return t.code;
}

void clrscr()
{
    std::fflush(stdout);
    if (isatty(STDOUT_FILENO)) {
        std::fputs("\033[H\033[2J", stdout);
        std::fflush(stdout);
    }
}
