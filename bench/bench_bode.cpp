// SPDX-License-Identifier: GPL-2.0-or-later
// A whole frequency response of Regel and of Continu on the default
// settings, as --bode measures it: every frequency's run of the loop's own
// steps, the fits and the model.
#include <benchmark/benchmark.h>

#include <string>

#include "core/frequentiemeting.h"

static void bode(benchmark::State& st, int8_t lus)
{
    struct parm p;
    vul_standaard(&p);
    struct bode_opzet o;
    std::string fout;
    bode_opzet_van(&p, lus, bode_standaard_amplitude(lus), &o, fout);
    for (auto _ : st) {
        auto rijen = bode_meet_alles(&p, &o);
        benchmark::DoNotOptimize(rijen.data());
    }
}

static void BM_bode_regel(benchmark::State& st) { bode(st, bode_regel); }
BENCHMARK(BM_bode_regel)->Unit(benchmark::kMillisecond);

static void BM_bode_continu(benchmark::State& st) { bode(st, bode_continu); }
BENCHMARK(BM_bode_continu)->Unit(benchmark::kMillisecond);
