// The screen: what one control sample draws, and presenting one frame in a
// window (the offscreen video driver unless SDL_VIDEODRIVER names another).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/runtime.h"

// About what one control sample draws: pointer out and in, bar level out and
// in, a read-out in black and in grey.
static void BM_tekenen_van_een_sample(benchmark::State& st)
{
    platform_opties opties;
    opties.headless = true;
    opties.keys = "+999999999";
    std::string fout;
    platform_start(opties, fout);
    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, "");
    setwritemode(XOR_PUT);
    settextjustify(CENTER_TEXT, 1);
    int k = 0;
    for (auto _ : st) {
        setcolor(12);
        line(399, 174, 399 + (k % 181), 43);
        line(399, 174, 399 + ((k + 1) % 181), 43);
        line(118, 260 - (k % 200), 137, 260 - (k % 200));
        line(118, 260 - (k % 200), 137, 260 - (k % 200));
        setcolor(0);
        outtextxy(399, 207, "Positie   :  45.000 \xF8");
        setcolor(7);
        outtextxy(399, 207, "Positie   :  45.088 \xF8");
        k++;
    }
    closegraph();
    platform_stop();
}
BENCHMARK(BM_tekenen_van_een_sample);

// One frame: the framebuffer through the palette into the window and
// presented.  Frames come at most 60 a second, so each iteration waits for
// its frame to be due and times only the presenting.
static void BM_beeld_tonen(benchmark::State& st)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform_opties opties;
    std::string fout;
    platform_start(opties, fout);
    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, "");
    if (graphresult() != grOk) {
        st.SkipWithError("no window");
        platform_stop();
        return;
    }
    const backend* b = actieve_backend;
    int kleur = 1;
    for (auto _ : st) {
        setfillstyle(SOLID_FILL, kleur);
        bar(100, 100, 200, 150);
        kleur = kleur % 15 + 1;
        echte_slaap_tot(b->volgend_beeld());
        auto t0 = std::chrono::steady_clock::now();
        b->toon();
        auto t1 = std::chrono::steady_clock::now();
        st.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    st.SetLabel(std::getenv("SDL_VIDEODRIVER"));
    closegraph();
    platform_stop();
}
BENCHMARK(BM_beeld_tonen)->UseManualTime()->Iterations(120)->Unit(benchmark::kMicrosecond);
