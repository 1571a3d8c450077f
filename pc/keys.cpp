// SPDX-License-Identifier: GPL-2.0-or-later
// Keyboard and text screen: the type-ahead buffer, kbhit, getch and clrscr.
#include "pc/keys.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "pc/console.h"
#include "pc/haken.h"

namespace {

struct toets {
    uint8_t code;
    uint8_t scan;
};

toets buffer[typeahead_grootte];
int kop = 0;  // oldest key
int aantal = 0;
int wachtende_scan = -1;  // second code of an extended key, still to hand out

#ifdef __EMSCRIPTEN__
// The browser has no terminal: as from a pipe, the key is Enter.
int tekst_getch() { return 13; }
#else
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
        if (const pc_haken* h = pc_verbonden()) h->toets_verloren(code, scan);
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
}

int toetsen_aantal() { return aantal; }

int kbhit()
{
    const pc_haken* h = pc_verbonden();
    if (h) h->pomp();
    if (wachtende_scan >= 0 || aantal > 0) return 1;
    if (h && !h->interval_loopt()) h->wacht_idle();
    return aantal > 0 ? 1 : 0;
}

int getch()
{
    if (wachtende_scan >= 0) {
        int s = wachtende_scan;
        wachtende_scan = -1;
        return s;
    }
    const pc_haken* h = pc_verbonden();
    if (h) h->pomp();
    while (aantal == 0) {
        // The graphics screen never came up: the window reads the terminal
        // instead.  Headless runs keep to the virtual clock.
        if (!h || h->toetsen_van_terminal()) return tekst_getch();
        h->wacht_idle();
    }
    toets t = buffer[kop];
    if (h) h->toets_genomen(t.code, t.scan);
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
