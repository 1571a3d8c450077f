// SPDX-License-Identifier: GPL-2.0-or-later
// The scope's window of the SDL host (the offscreen video driver): it
// opens beside the main window, closing it leaves the program running, and
// closing the main window still ends the run.
#include <gtest/gtest.h>

#include <SDL.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "host/kies.h"
#include "pc/graphics.h"
#include "runtime/platform.h"
#include "runtime/runtime.h"

namespace {

Uint32 venster_met_titel(const char* titel)
{
    for (Uint32 id = 1; id < 64; id++) {
        SDL_Window* w = SDL_GetWindowFromID(id);
        if (w && std::strcmp(SDL_GetWindowTitle(w), titel) == 0) return id;
    }
    return 0;
}

void sluit_venster(Uint32 id)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = id;
    SDL_PushEvent(&e);
}

// The run in a child process: SDL's video drivers stay out of the test
// program, and what their libraries keep at exit is not reported as ours.
// The exit code names the step that went wrong.
int in_kind()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform_opties o;
    o.scoop.aan = true;
    std::string fout;
    o.gastheer = host_kies(o.headless, o.realtime);
    if (!platform_start(o, fout)) return 10;
    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, "");
    if (graphresult() != grOk) return 77;
    const Uint32 hoofd = venster_met_titel("Quintara"), scoop = venster_met_titel("Quintara scoop");
    if (!hoofd || !scoop) return 11;
    sluit_venster(scoop);
    try {
        runtime_pomp();
        runtime_pomp();
    } catch (const platform_einde&) {
        return 12;  // closing the scope ended the run
    }
    if (SDL_GetWindowFromID(scoop) || !SDL_GetWindowFromID(hoofd)) return 13;
    sluit_venster(hoofd);
    try {
        runtime_pomp();
        return 14;  // closing the main window did not end the run
    } catch (const platform_einde& e) {
        if (e.code != 0) return 15;
    }
    closegraph();
    platform_stop();
    return 0;
}

TEST(ScoopVenster, ClosingItLeavesTheProgramRunning)
{
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) _exit(in_kind());
    int st = 0;
    ASSERT_EQ(waitpid(kind, &st, 0), kind);
    ASSERT_TRUE(WIFEXITED(st));
    if (WEXITSTATUS(st) == 77) GTEST_SKIP() << "no offscreen video driver";
    const char* wat[] = {"", "the platform did not start", "no main window or no scope window",
                         "closing the scope's window ended the run",
                         "the scope's window is still there, or the main window went with it",
                         "closing the main window did not end the run", "the run ended with a code other than 0"};
    const int code = WEXITSTATUS(st);
    EXPECT_EQ(code, 0) << (code >= 10 && code <= 15 ? wat[code - 9] : "the child failed");
}

}  // namespace
