// SPDX-License-Identifier: GPL-2.0-or-later
// The helper that asks what OpenGL runs on, played by small programs: its
// first line is the answer only when it ends well and in time; one that
// hangs or says too much is killed and reaped, and none inherits the
// program's descriptors or its real-time scheduling.  Then the window with
// such a helper (the dummy video driver, SDL's software renderer standing in
// for the graphics card's): the first frame on the window's own surface,
// then the switch, the picture and the window as they were.
#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/kies.h"
#include "host/sdl/sdl.h"
#include "host/sdl/gpuproef.h"
#include "pc/console.h"
#include "pc/graphics.h"
#include "runtime/run.h"
#include "runtime/runtime.h"
#include "runtime/statistiek.h"
#include "tests/host/sdl/kind.h"

namespace {

struct uitkomst {
    bool klaar = false;
    std::string naam;
    int64_t duur_us = 0;
    pid_t pid = -1;
};

// Run the helper to its end (at most 3 s), waiting on its pipe.
uitkomst vraag(const std::vector<const char*>& argv, int64_t termijn_us)
{
    std::vector<const char*> a = argv;
    a.push_back(nullptr);
    gpu_proef p;
    std::string reden;
    uitkomst u;
    const int64_t begin = runtime_echte_klok_us();
    EXPECT_TRUE(gpu_proef_start(&p, a[0], a.data(), begin, termijn_us, reden)) << reden;
    u.pid = p.pid;
    while (!(u.klaar = gpu_proef_klaar(&p, runtime_echte_klok_us(), &u.naam)) && runtime_echte_klok_us() - begin < 3000000) {
        pollfd f{p.fd, POLLIN, 0};
        poll(&f, p.fd >= 0 ? 1 : 0, 5);
    }
    u.duur_us = runtime_echte_klok_us() - begin;
    gpu_proef_stop(&p);
    return u;
}

bool weg(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

TEST(GpuProefEchteTijd, TheAnswerIsTheFirstLineOfAHelperThatEndedWell)
{
    struct geval {
        std::vector<const char*> argv;
        const char* naam;
    };
    const geval gevallen[] = {
        {{"/bin/echo", "AMD Radeon RX 6600 (navi23)"}, "AMD Radeon RX 6600 (navi23)"},
        {{"/usr/bin/printf", "llvmpipe\\nmore\\n"}, "llvmpipe"},
        {{"/usr/bin/printf", "no end of line"}, ""},
        {{"/usr/bin/printf", "\\n"}, ""},
        {{"/bin/false"}, ""},
        {{"/usr/bin/yes", "AMD"}, ""},  // more than a name: killed
    };
    for (const geval& g : gevallen) {
        const uitkomst u = vraag(g.argv, 2000000);
        EXPECT_TRUE(u.klaar) << g.argv[0];
        EXPECT_EQ(u.naam, g.naam) << g.argv[0] << " " << (g.argv.size() > 1 ? g.argv[1] : "");
        EXPECT_TRUE(weg(u.pid)) << "not reaped: " << g.argv[0];
    }
}

TEST(GpuProefEchteTijd, AHelperThatHangsIsKilledAtItsTimeAndReaped)
{
    const uitkomst u = vraag({"/bin/sleep", "30"}, 100000);
    EXPECT_TRUE(u.klaar);
    EXPECT_EQ(u.naam, "");
    EXPECT_GE(u.duur_us, 100000);
    EXPECT_LT(u.duur_us, 2000000);
    EXPECT_TRUE(weg(u.pid));

    // Still running when the window closes: killed and reaped at once.
    gpu_proef p;
    std::string reden;
    const char* const argv[] = {"/bin/sleep", "30", nullptr};
    ASSERT_TRUE(gpu_proef_start(&p, argv[0], argv, runtime_echte_klok_us(), 5000000, reden));
    const pid_t pid = p.pid;
    gpu_proef_stop(&p);
    EXPECT_TRUE(weg(pid));
    EXPECT_EQ(p.fd, -1);
}

TEST(GpuProefEchteTijd, NoShellNoPathAndAMissingHelperIsAReason)
{
    gpu_proef p;
    std::string reden;
    const char* const argv[] = {"echo", "AMD", nullptr};
    EXPECT_FALSE(gpu_proef_start(&p, argv[0], argv, runtime_echte_klok_us(), 1000000, reden));
    EXPECT_NE(reden.find("cannot start echo"), std::string::npos) << reden;
    EXPECT_EQ(p.pid, -1);
}

TEST(GpuProefEchteTijd, TheHelperGetsNoDescriptorAndNoRealTimeOfTheProgram)
{
    const int lek = ::open("/dev/null", O_RDONLY);  // no close-on-exec
    ASSERT_GE(lek, 3);
    uitkomst u = vraag({"/bin/ls", "-m", "/proc/self/fd"}, 2000000);
    EXPECT_EQ(u.naam, "0, 1, 2, 3");  // 3: ls's own listing
    close(lek);

    sched_param rt{};
    rt.sched_priority = 1;
    if (sched_setscheduler(0, SCHED_FIFO, &rt) != 0) GTEST_SKIP() << "no real-time scheduling here";
    u = vraag({"/usr/bin/cut", "-d", " ", "-f", "41", "/proc/self/stat"}, 2000000);
    sched_param gewoon{};
    sched_setscheduler(0, SCHED_OTHER, &gewoon);
    EXPECT_EQ(u.naam, "0");  // SCHED_OTHER
}

// --- the window with a helper ----------------------------------------------

Uint32 hoofdvenster()
{
    for (Uint32 id = 1; id < 64; id++)
        if (SDL_Window* w = SDL_GetWindowFromID(id); w && std::strcmp(SDL_GetWindowTitle(w), "Quintara") == 0)
            return id;
    return 0;
}

// The window's pixels (0xRRGGBB) at the centres of the framebuffer's blocks.
std::vector<uint32_t> midden(SDL_Window* w, int blok)
{
    int b = 0, h = 0;
    SDL_GetWindowSize(w, &b, &h);
    std::vector<uint32_t> alles(size_t(b) * h);
    if (SDL_Renderer* r = SDL_GetRenderer(w)) {
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB888, alles.data(), b * 4);
    } else {
        SDL_Surface* s = SDL_GetWindowSurface(w);
        SDL_ConvertPixels(b, h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGB888, alles.data(), b * 4);
    }
    const graph_screen& g = graph_scherm();
    std::vector<uint32_t> uit;
    for (int y = blok / 2; y < g.hoogte; y += blok)
        for (int x = blok / 2; x < g.breedte; x += blok)
            uit.push_back(alles[size_t(y) * h / g.hoogte * b + size_t(x) * b / g.breedte] & 0xFFFFFF);
    return uit;
}

// In a child process (SDL's drivers stay out of the test program); the exit
// code names the step that went wrong.
int wissel_in_kind()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    unsetenv("QUINTARA_RENDERER");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    static const char* const helper[] = {"/bin/echo", "AMD Radeon RX 6600 (navi23)", nullptr};
    sdl_proef_programma(helper[0], helper);
    runtime_opties o;
    std::string fout;
    o.gastheer = &host_sdl;  // linked in: the window these tests look into
    if (!runtime_start(o, fout)) return 10;
    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, "");
    if (graphresult() != grOk) return 77;
    constexpr int blok = 40;
    for (int by = 0; by < getmaxy() / blok + 1; by++)
        for (int bx = 0; bx < getmaxx() / blok + 1; bx++) {
            setfillstyle(SOLID_FILL, (bx + by * 3) % 16);
            bar(bx * blok, by * blok, bx * blok + blok - 1, by * blok + blok - 1);
        }
    runtime_pomp();
    SDL_Window* w = SDL_GetWindowFromID(hoofdvenster());
    if (!w) return 11;
    if (statistiek_nu(0).tekenaar.rfind("software", 0) != 0 || SDL_GetRenderer(w)) return 12;
    int x0, y0, b0, h0;
    SDL_GetWindowPosition(w, &x0, &y0);
    SDL_GetWindowSize(w, &b0, &h0);
    const std::vector<uint32_t> voor = midden(w, blok);

    // The helper answers; the next pumps switch and present.
    for (int i = 0; i < 300 && statistiek_nu(0).tekenaar.rfind("gpu", 0) != 0; i++) runtime_wacht_tot(runtime_nu() + 10000);
    if (statistiek_nu(0).tekenaar.rfind("gpu", 0) != 0) return 13;
    runtime_wacht_tot(runtime_nu() + 50000);
    w = SDL_GetWindowFromID(hoofdvenster());
    if (!w || !SDL_GetRenderer(w)) return 14;
    int x1, y1, b1, h1;
    SDL_GetWindowPosition(w, &x1, &y1);
    SDL_GetWindowSize(w, &b1, &h1);
    if (x1 != x0 || y1 != y0 || b1 != b0 || h1 != h0) return 15;
    if (midden(w, blok) != voor) return 16;

    // Keys still come in, and closing the window still ends the run.
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "5");
    SDL_PushEvent(&e);
    runtime_pomp();
    if (!kbhit() || getch() != '5') return 17;
    e = SDL_Event{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = SDL_GetWindowID(w);
    SDL_PushEvent(&e);
    try {
        runtime_pomp();
        return 18;
    } catch (const runtime_einde& einde) {
        if (einde.code != 0) return 19;
    }
    closegraph();
    runtime_stop();
    return 0;
}

TEST(GpuProefEchteTijd, TheWindowSwitchesToTheGraphicsCardAfterItsFirstFrame)
{
    const int code = kind_uitkomst(wissel_in_kind);
    if (code == 77) GTEST_SKIP() << "no dummy video driver";
    EXPECT_EQ(code, 0);
}

}  // namespace
