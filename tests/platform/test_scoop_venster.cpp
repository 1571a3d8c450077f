// The scope's window in the SDL backend (the offscreen video driver): it
// opens beside the main window, closing it leaves the program running, and
// closing the main window still ends the run.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/runtime.h"

namespace {

// Returns 0 when no window has the title, which SDL never uses as a window id. The whole title is
// compared, so "Quintara" does not match "Quintara scoop".
Uint32 venster_met_titel(const char* titel)
{
    for (Uint32 id = 1; id < 64; id++) {
        SDL_Window* w = SDL_GetWindowFromID(id);
        if (w && std::strcmp(SDL_GetWindowTitle(w), titel) == 0) return id;
    }
    return 0;
}

// Only queues the close request; nothing happens to the window until runtime_pomp handles the
// event.
void sluit_venster(Uint32 id)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = id;
    SDL_PushEvent(&e);
}

TEST(ScoopVenster, ClosingItLeavesTheProgramRunning)
{
    const char* was = std::getenv("SDL_VIDEODRIVER");
    // Copied because setenv may invalidate the pointer from getenv; after this, `was` only tells
    // whether the variable was set.
    const std::string oud = was ? was : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform_opties o;
    o.scoop.aan = true;
    std::string fout;
    ASSERT_TRUE(platform_start(o, fout)) << fout;
    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, "");
    if (graphresult() != grOk) {
        // GTEST_SKIP returns from the test at once, so the platform is stopped first.
        platform_stop();
        GTEST_SKIP() << "no offscreen video driver";
    }
    const Uint32 hoofd = venster_met_titel("Quintara"), scoop = venster_met_titel("Quintara scoop");
    ASSERT_NE(hoofd, 0u);
    ASSERT_NE(scoop, 0u);

    sluit_venster(scoop);
    EXPECT_NO_THROW(runtime_pomp());
    // SDL no longer knows the id, so the window is really destroyed and not just hidden.
    EXPECT_EQ(SDL_GetWindowFromID(scoop), nullptr);
    EXPECT_NE(SDL_GetWindowFromID(hoofd), nullptr);
    EXPECT_NO_THROW(runtime_pomp());

    sluit_venster(hoofd);
    try {
        runtime_pomp();
        // Reached only when runtime_pomp returns normally. The failure is not fatal, so the
        // cleanup below still runs.
        ADD_FAILURE() << "closing the main window did not end the run";
    } catch (const platform_einde& e) {
        EXPECT_EQ(e.code, 0);
    }
    closegraph();
    platform_stop();
    if (was) setenv("SDL_VIDEODRIVER", oud.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
