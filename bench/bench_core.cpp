// SPDX-License-Identifier: GPL-2.0-or-later
// The core without a screen: one sample of each loop's step, and the whole
// settings check of a set, which runs on every Enter of the settings screen.
#include <benchmark/benchmark.h>

#include "core/beweging.h"
#include "core/instelcontrole.h"
#include "core/regel.h"
#include "core/continu.h"

static void BM_beweging_stap(benchmark::State& st)
{
    struct parm p;
    vul_standaard(&p);
    struct beweging_stand b;
    uint16_t doel = 1024;
    beweging_start(&b, &p, 512, doel);
    for (auto _ : st) {
        beweging_stap(&p, &b, geen_toets);
        if (b.v.stop) {
            doel = doel == 1024 ? 512 : 1024;
            beweging_start(&b, &p, b.a.positie, doel);
        }
        benchmark::DoNotOptimize(b.a.positie);
    }
}
BENCHMARK(BM_beweging_stap);

static void BM_regel_stap(benchmark::State& st)
{
    struct parm p;
    vul_standaard(&p);
    struct regel_stand r;
    regel_start(&r, &p, 512);
    struct lusinvoer in = {geen_toets, {aanvraag_geen, 0.0, 0, 0}};
    uint32_t n = 0;
    for (auto _ : st) {
        // Ten degrees on every 100th sample, alternately right and left.
        in.toets = ++n % 100 ? geen_toets : extended_toets(n % 200 ? scan_alt_rechts : scan_alt_links);
        regel_stap(&p, &r, &in);
        benchmark::DoNotOptimize(r.a.positie);
    }
}
BENCHMARK(BM_regel_stap);

static void BM_continu_stap(benchmark::State& st)
{
    struct parm p;
    vul_standaard(&p);
    struct continu_stand s;
    continu_start(&s, &p, 512);
    struct lusinvoer in = {geen_toets, {aanvraag_geen, 0.0, 0, 0}};
    uint32_t n = 0;
    for (auto _ : st) {
        // Up ten times, then Down ten times, every 200 samples.
        const uint32_t k = ++n % 400;
        in.toets = k < 10 ? extended_toets(scan_omhoog) : k >= 200 && k < 210 ? extended_toets(scan_omlaag)
                                                                              : geen_toets;
        continu_stap(&p, &s, &in);
        benchmark::DoNotOptimize(s.a.positie);
    }
}
BENCHMARK(BM_continu_stap);

// The settings check of a safe set: every step of every loop runs; argument
// the resolution in bits, with the period, limits and speed-loop settings
// that make each resolution's check the longest found.
static void BM_controleer_set(benchmark::State& st)
{
    struct parm p;
    vul_standaard(&p);
    p.aantalbits = static_cast<uint16_t>(st.range(0));
    p.periode = static_cast<uint16_t>(st.range(1));
    p.maxout = static_cast<int16_t>(st.range(2));
    p.minout = static_cast<int16_t>(-st.range(2));
    p.Kpr = p.Kpl = p.aantalbits == 11 ? 0.15f : 0.08f;
    p.Kpir = p.Kpil = static_cast<float>(st.range(3)) / 10.0f;
    struct instelmelding m;
    bool veilig = false;
    for (auto _ : st) veilig = controleer_set(&p, &m);
    if (!veilig) st.SkipWithError(m.tekstregel1);
}
BENCHMARK(BM_controleer_set)
    ->Args({12, 50000, 102, 10})  // the defaults
    ->Args({11, 50000, 102, 10})
    ->Args({13, 50000, 102, 10})
    ->Args({14, 50000, 102, 10})
    ->Args({14, 65535, 1000, 1})  // the longest of a search over periods, limits and gains
    ->Unit(benchmark::kMillisecond);
