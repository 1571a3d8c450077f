// SPDX-License-Identifier: GPL-2.0-or-later
// The scope's cost: what handing a sample on costs the loops with the ring
// off and on, and what one frame of the chart costs (drawn at most at the
// display's rate, never per sample).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/samplerij.h"
#include "core/scoopring.h"
#include "core/setpunt.h"
#include "core/parm.h"
#include "host/kies.h"
#include "pc/doek.h"
#include "runtime/run.h"
#include "scope/kaart.h"
#include "scope/scoop.h"

// samplerij_meld with the trace off: Arg 0 the ring off, 1 recording.
static void BM_samplerij_meld(benchmark::State& st)
{
    if (st.range(0)) scoopring_aan();
    samplerij r{};
    r.lus = lus_regel;
    r.periode = 50000;
    r.aantalbits = 14;
    for (auto _ : st) {
        r.t_us += 50000;
        r.positie = static_cast<uint16_t>((r.positie + 1) & 4095);
        samplerij_meld(&r);
        benchmark::ClobberMemory();
    }
    scoopring_uit();
}
BENCHMARK(BM_samplerij_meld)->Arg(0)->Arg(1);

// A full chart: 20 s of Regel samples with a step every 4 s; the newest row.
static samplerij vul_ring()
{
    runtime_opties o;
    o.headless = true;
    o.keys = "+999999999";
    o.scoop.aan = true;
    std::string fout;
    o.gastheer = host_kies(o.headless, o.realtime);
    runtime_start(o, fout);
    struct parm p;
    vul_standaard(&p);
    setpunt_meld(512, 0, resolutie_van(p.aantalbits));
    samplerij r{};
    r.lus = lus_regel;
    r.state = 2;
    r.periode = p.periode;
    r.aantalbits = p.aantalbits;
    r.maxout = p.maxout;
    r.minout = p.minout;
    for (uint32_t k = 1; k <= 400; k++) {
        r.sample = k;
        r.t_us = int64_t(k) * p.periode;
        r.setpositie = static_cast<uint16_t>(512 + 113 * (k / 80));
        r.positie = static_cast<uint16_t>(r.positie + (r.positie < r.setpositie ? 2 : 0));
        r.snelheid = r.positie < r.setpositie ? 2 : 0;
        r.out = static_cast<int16_t>((r.setpositie - r.positie) / 12);
        scoopring_erbij(&r);
    }
    return r;
}

// One frame of the full chart, drawn again as it stands.
static void BM_scoop_frame(benchmark::State& st)
{
    const samplerij r = vul_ring();
    for (auto _ : st) benchmark::DoNotOptimize(scoop_teken(r.t_us + 1000, true));
    runtime_stop();
}
BENCHMARK(BM_scoop_frame)->Unit(benchmark::kMicrosecond);

// A frame as the chart scrolls: one new sample, then the frame.
static void BM_scoop_frame_schuift(benchmark::State& st)
{
    samplerij r = vul_ring();
    for (auto _ : st) {
        r.sample++;
        r.t_us += r.periode;
        scoopring_erbij(&r);
        benchmark::DoNotOptimize(scoop_teken(r.t_us + 1000, true));
    }
    runtime_stop();
}
BENCHMARK(BM_scoop_frame_schuift)->Unit(benchmark::kMicrosecond);

// The chart alone through a Regel standby (the values stand still, the
// chart full), a new sample a frame: drawn afresh (Arg 0), or moved on from
// the last frame on the other of two canvases (Arg 1: one or two columns,
// the newest drawn).
static void BM_kaart_standby(benchmark::State& st)
{
    samplerij r{};
    r.lus = lus_regel;
    r.state = 3;
    r.periode = 50000;
    r.aantalbits = 12;
    r.maxout = 127;
    r.minout = -127;
    r.positie = r.setpositie = 512;
    std::vector<samplerij> rijen;
    auto erbij = [&] {
        r.sample++;
        r.t_us += r.periode;
        rijen.push_back(r);
    };
    for (int k = 0; k < 400; k++) erbij();
    doek d[2];
    for (doek& e : d) doek_maak(&e, scoop_breedte, scoop_hoogte);
    kaart_vorig vorig;
    int k = 0;
    kaart_invoer in;
    in.resolutie = resolutie_van(r.aantalbits);
    in.permin = permin_van(r.periode, in.resolutie);
    for (auto _ : st) {
        erbij();
        in.rijen = rijen.data();
        in.n = rijen.size();
        in.nu = r.t_us + 1000;
        vorig.beeld = doek_scherm(&d[k]).pixels;
        k ^= 1;
        doek_in(&d[k]);
        benchmark::DoNotOptimize(kaart_teken(in, st.range(0) ? &vorig : nullptr));
        doek_uit(&d[k]);
    }
    for (doek& e : d) doek_weg(&e);
}
BENCHMARK(BM_kaart_standby)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
