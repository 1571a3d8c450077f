// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/sdl/xverbinding.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <cstring>
#include <ctime>

#include "host/host.h"

namespace {

// The window's display and its socket, borrowed from SDL: set and cleared together, and not closed
// here. A null display means there is no X11 connection.
Display* scherm = nullptr;
int fd = -1;

// A window manager that follows the desktop conventions names its check
// window on the root and on itself.
bool wm_op(Display* d)
{
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    auto lees = [&](Window w, Window* uit) {
        Atom soort;
        int formaat;
        unsigned long n = 0, over = 0;
        unsigned char* data = nullptr;
        bool goed = XGetWindowProperty(d, w, check, 0, 1, False, XA_WINDOW, &soort, &formaat, &n, &over, &data) ==
                        Success &&
                    soort == XA_WINDOW && n == 1 && data;
        if (goed) *uit = *reinterpret_cast<Window*>(data);
        if (data) XFree(data);
        return goed;
    };
    Window wm = 0, zelf = 0;
    // An id left on the root may since belong to another window, so the window must name itself
    // too.
    return lees(DefaultRootWindow(d), &wm) && lees(wm, &zelf) && zelf == wm;
}

}  // namespace

bool x_window_manager(SDL_Window* venster)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return true;
    if (venster) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(venster, &info) && info.subsystem == SDL_SYSWM_X11)
            return wm_op(info.info.x11.display);
    }
    // Without an X11 window to ask through, a short connection of its own; when that fails the
    // answer is true.
    Display* d = XOpenDisplay(nullptr);
    if (!d) return true;
    const bool wm = wm_op(d);
    XCloseDisplay(d);
    return wm;
}

bool x_verbinding_open(SDL_Window* venster)
{
    // An earlier connection is forgotten first, so a false return leaves none open.
    x_verbinding_sluit();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!venster || !SDL_GetWindowWMInfo(venster, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    scherm = info.info.x11.display;
    fd = ConnectionNumber(scherm);
    return true;
}

void x_verbinding_sluit()
{
    scherm = nullptr;
    fd = -1;
}

bool x_verbinding_open() { return scherm != nullptr; }

bool x_stil() { return !scherm || XEventsQueued(scherm, QueuedAfterReading) == 0; }

void x_slaap(const host_diensten& d, pollfd* fds, int n, int64_t tot_us)
{
    if (!scherm) return;
    XFlush(scherm);
    // Events already read into a queue no longer make the socket readable: poll would sleep on
    // past them.
    if (!x_stil() || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    // The caller's array needs room for n + 1 entries; the connection takes the last.
    fds[n] = pollfd{fd, POLLIN, 0};
    const int64_t rest = tot_us - d.klok_us();
    if (rest <= 0) return;
    timespec t;
    // Microseconds split in two: a rest of 2500000 gives 2 s and 500000000 ns.
    t.tv_sec = static_cast<time_t>(rest / 1000000);
    t.tv_nsec = static_cast<long>(rest % 1000000) * 1000;
    ppoll(fds, static_cast<nfds_t>(n + 1), &t, nullptr);
}
