// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/sdl/wachter.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "host/host.h"

namespace {

struct bronwachter {
    std::thread draad;
    std::mutex slot;
    std::condition_variable wek_draad;
    pollfd fds[host_max_descriptors + 1];
    int n = 0;
    bool gewapend = false;  // the main thread waits and wants a wake-up
    bool stoppen = false;
    int pijp[2] = {-1, -1};  // ends a poll of the thread early
    Uint32 soort = 0;        // the SDL event type of a wake-up
} wachter;

void wachter_lus()
{
    std::unique_lock<std::mutex> l(wachter.slot);
    for (;;) {
        wachter.wek_draad.wait(l, [] { return wachter.gewapend || wachter.stoppen; });
        if (wachter.stoppen) return;
        pollfd fds[host_max_descriptors + 1];
        const int n = wachter.n;
        std::copy(wachter.fds, wachter.fds + n, fds);
        fds[n] = pollfd{wachter.pijp[0], POLLIN, 0};
        l.unlock();
        poll(fds, static_cast<nfds_t>(n + 1), -1);
        l.lock();
        if (fds[n].revents & POLLIN) {
            char weg[64];
            while (read(wachter.pijp[0], weg, sizeof weg) > 0) {
            }
        }
        bool klaar = false;
        for (int k = 0; k < n; k++) klaar = klaar || fds[k].revents != 0;
        if (klaar && wachter.gewapend) {
            wachter.gewapend = false;
            SDL_Event e{};
            e.type = wachter.soort;
            SDL_PushEvent(&e);
        }
    }
}

}  // namespace

// The thread and its pipe, at the first wait with a source.
bool wachter_start(const host_diensten& d)
{
    if (wachter.draad.joinable()) return true;
    if (wachter.soort == 0) wachter.soort = SDL_RegisterEvents(1);
    if (wachter.soort == static_cast<Uint32>(-1) || pipe(wachter.pijp) != 0) return false;
    for (int fd : wachter.pijp) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    wachter.stoppen = false;
    wachter.draad = std::thread(wachter_lus);
    d.voorrang_deel(wachter.draad.native_handle());
    return true;
}

void wachter_stop()
{
    if (!wachter.draad.joinable()) return;
    {
        std::lock_guard<std::mutex> l(wachter.slot);
        wachter.stoppen = true;
    }
    wachter.wek_draad.notify_all();
    if (write(wachter.pijp[1], "x", 1) < 0) {
    }
    wachter.draad.join();
    for (int& fd : wachter.pijp) {
        close(fd);
        fd = -1;
    }
}

// Arm the thread on these descriptors (before the wait) or disarm it (after).
void wachter_wapen(const pollfd* fds, int n)
{
    {
        std::lock_guard<std::mutex> l(wachter.slot);
        std::copy(fds, fds + n, wachter.fds);
        wachter.n = n;
        wachter.gewapend = true;
    }
    wachter.wek_draad.notify_all();
}

void wachter_ontwapen()
{
    std::lock_guard<std::mutex> l(wachter.slot);
    if (!wachter.gewapend) return;
    wachter.gewapend = false;
    // Out of its poll: the descriptors may close before the next wait.
    if (write(wachter.pijp[1], "x", 1) < 0) {
    }
}

Uint32 wachter_soort() { return wachter.soort; }
