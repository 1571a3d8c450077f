// SPDX-License-Identifier: GPL-2.0-or-later
// The screen: what one control sample draws; finding what changed in a frame
// and drawing it through the present chain; and presenting a frame in a
// window (the offscreen video driver unless SDL_VIDEODRIVER names another,
// QUINTARA_RENDERER choosing the renderer as in the program).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/kies.h"
#include "host/sdl/schaal.h"
#include "host/sdl/sdl.h"
#include "host/sdl/wijzigingen.h"
#include "pc/graphics.h"
#include "runtime/run.h"
#include "runtime/runtime.h"
#include "runtime/statistiek.h"

namespace {

// The mode screen's pointer moved on one step, as a frame before and after.
struct pointerstap {
    std::vector<uint8_t> voor, na;
    pointerstap() : voor(640 * 350, 0)
    {
        for (size_t i = 0; i < voor.size(); i++) voor[i] = uint8_t(i % 640 < 160 ? 7 : 0);
        na = voor;
        lijn(voor, 527, 81);
        lijn(na, 530, 84);
    }
    static void lijn(std::vector<uint8_t>& f, int x2, int y2)
    {
        const int x1 = 399, y1 = 174, n = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
        for (int i = 0; i <= n; i++) f[size_t(y1 + (y2 - y1) * i / n) * 640 + x1 + (x2 - x1) * i / n] ^= 12;
    }
};

}  // namespace

// About what one control sample draws: pointer out and in, bar level out and
// in, a read-out in black and in grey.
static void BM_tekenen_van_een_sample(benchmark::State& st)
{
    runtime_opties opties;
    opties.headless = true;
    opties.keys = "+999999999";
    std::string fout;
    opties.gastheer = host_kies(opties.headless, opties.realtime);
    runtime_start(opties, fout);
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
    runtime_stop();
}
BENCHMARK(BM_tekenen_van_een_sample);

// The rectangles of a frame in which the pointer moved one step.
static void BM_wijzigingen_van_een_stap(benchmark::State& st)
{
    pointerstap p;
    std::vector<rechthoek> r;
    for (auto _ : st) {
        r.clear();
        wijzigingen_zoek(p.voor.data(), p.na.data(), 640, 350, r);
        benchmark::DoNotOptimize(r.data());
    }
    st.counters["rectangles"] = double(r.size());
}
BENCHMARK(BM_wijzigingen_van_een_stap);

// Drawing through the chain into a 1440 x 1080 window: the rectangles of a
// pointer step (arg 0), or the whole window (arg 1).
static void BM_schaal_teken(benchmark::State& st)
{
    pointerstap p;
    schaal_keten k;
    schaal_maak(&k, 640, 350, 1440, 1080);
    std::vector<uint32_t> venster(1440 * 1080);
    std::vector<rechthoek> delen;
    if (st.range(0)) {
        delen.push_back(k.kader);
    } else {
        std::vector<rechthoek> r;
        wijzigingen_zoek(p.voor.data(), p.na.data(), 640, 350, r);
        for (const rechthoek& d : r) delen.push_back(schaal_naar_venster(k, d));
    }
    int64_t pixels = 0;
    for (const rechthoek& d : delen) pixels += int64_t(d.b) * d.h;
    for (auto _ : st) {
        for (const rechthoek& d : delen) schaal_teken(k, p.na.data(), ega_palet, venster.data(), 1440, d);
        benchmark::DoNotOptimize(venster.data());
    }
    st.counters["window pixels"] = double(pixels);
}
BENCHMARK(BM_schaal_teken)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One frame: the changed bar through the chain into the window and presented
// (arg 0), or all of the window (arg 1, as after a resize).  Frames come at
// most once per refresh, so each iteration waits for its frame to be due and
// times only the presenting.
static void BM_beeld_tonen(benchmark::State& st)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    runtime_opties opties;
    std::string fout;
    opties.gastheer = &host_sdl;  // linked in
    runtime_start(opties, fout);
    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, "");
    if (graphresult() != grOk) {
        st.SkipWithError("no window");
        runtime_stop();
        return;
    }
    const host* b = opties.gastheer;
    int kleur = 1;
    for (auto _ : st) {
        setfillstyle(SOLID_FILL, kleur);
        if (st.range(0))
            bar(0, 0, getmaxx(), getmaxy());
        else
            bar(100, 100, 200, 150);
        kleur = kleur % 15 + 1;
        runtime_echte_slaap_tot(b->volgend_beeld());
        auto t0 = std::chrono::steady_clock::now();
        b->toon();
        auto t1 = std::chrono::steady_clock::now();
        st.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    st.SetLabel(std::string(std::getenv("SDL_VIDEODRIVER")) + ", " + statistiek_nu(0).tekenaar);
    closegraph();
    runtime_stop();
}
BENCHMARK(BM_beeld_tonen)->Arg(0)->Arg(1)->UseManualTime()->Iterations(120)->Unit(benchmark::kMicrosecond);
