// SPDX-License-Identifier: GPL-2.0-or-later
// The runtime's share of a sample on the virtual clock (arm, key poll, flag
// polls), whole headless runs of the program in Regel mode and in a Scan of 8
// directions, reported as virtual seconds per real second, a run idle
// through long pauses, and the cost of one Scan sample in a long Scan.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/demo.h"
#include "host/kies.h"
#include "pc/bios.h"
#include "pc/console.h"
#include "port/eventwait.h"
#include "runtime/run.h"
#include "runtime/runtime.h"
#include "runtime/statistiek.h"

static void BM_sample_van_het_platform(benchmark::State& st)
{
    runtime_opties opties;
    opties.headless = true;
    // Samples of 50 ms: 58 days of script, for the hundred million samples
    // a second of benchmarking may run.
    opties.keys = "+1000000000 +1000000000 +1000000000 +1000000000 +1000000000";
    std::string fout;
    opties.gastheer = host_kies(opties.headless, opties.realtime);
    runtime_start(opties, fout);
    for (auto _ : st) {
        canceleventwait_micro();
        eventwait_micro(50000);
        benchmark::DoNotOptimize(kbhit());
        do
            wacht_op_interval();
        while (!(peekb(0x40, 0xA0) & 0x80));
    }
    runtime_stop();
}
BENCHMARK(BM_sample_van_het_platform);

// The program headless with `keys`, its banner out of the way; adds the
// virtual and the real seconds it took and the control samples it ran.
static void draai_headless(const char* keys, double& virtueel_s, double& echt_s, double& samples)
{
    runtime_opties opties;
    opties.headless = true;
    opties.keys = keys;
    std::string fout;
    opties.gastheer = host_kies(opties.headless, opties.realtime);
    runtime_start(opties, fout);
    std::fflush(stdout);
    int bewaard = dup(STDOUT_FILENO);
    int leeg = open("/dev/null", O_WRONLY);
    dup2(leeg, STDOUT_FILENO);
    auto t0 = std::chrono::steady_clock::now();
    try {
        DEMO();
    } catch (const runtime_einde&) {
    }
    auto t1 = std::chrono::steady_clock::now();
    virtueel_s += runtime_nu() / 1e6;
    echt_s += std::chrono::duration<double>(t1 - t0).count();
    samples += static_cast<double>(statistiek_nu(runtime_nu()).samples);
    std::fflush(stdout);
    dup2(bewaard, STDOUT_FILENO);
    close(bewaard);
    close(leeg);
    runtime_stop();
}

// The program idle in its main menu through N pauses of eleven days, then
// 5: the whole run costs the same whatever N, for the wait jumps.
static void BM_pauze_in_het_menu(benchmark::State& st)
{
    std::string keys = "+100 ";
    for (int64_t k = 0; k < st.range(0); k++) keys += "+1000000000 ";
    keys += "5";
    double virtueel_s = 0, echt_s = 0, samples = 0;
    for (auto _ : st)
        draai_headless(keys.c_str(), virtueel_s, echt_s, samples);
    st.counters["virtual_days"] = virtueel_s / 86400.0 / static_cast<double>(st.iterations());
}
BENCHMARK(BM_pauze_in_het_menu)->Arg(0)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// Ten minutes in Regel with a step of ten degrees, then back and stop.
static void BM_regel_tien_minuten(benchmark::State& st)
{
    double virtueel_s = 0, echt_s = 0, samples = 0;
    for (auto _ : st)
        draai_headless("+100 3 +2000 alt+right +600000 esc +3000 5", virtueel_s, echt_s, samples);
    st.counters["x_realtime"] = virtueel_s / echt_s;
}
BENCHMARK(BM_regel_tien_minuten)->Unit(benchmark::kMillisecond);

// A full Scan of 8 directions from 45 degrees, rising, no dwell: eight moves
// of 86 samples (34.4 s); the Esc falls in the eighth.  Control samples per
// real second, and virtual seconds per real second of the whole run.
static void BM_scan_acht_richtingen(benchmark::State& st)
{
    double virtueel_s = 0, echt_s = 0, samples = 0;
    for (auto _ : st)
        draai_headless("+100 1 r 8 enter 0 enter +32000 esc +3000 5", virtueel_s, echt_s, samples);
    st.counters["x_realtime"] = virtueel_s / echt_s;
    st.counters["samples_per_s"] = samples / echt_s;
    st.counters["samples"] = samples / static_cast<double>(st.iterations());
}
BENCHMARK(BM_scan_acht_richtingen)->Unit(benchmark::kMillisecond);

// A Scan of 8 directions, round and round for ten minutes of virtual time
// (12 000 samples): the cost of one Scan sample in steady state, drawing
// and runtime included, in microseconds.
static void BM_scan_sample(benchmark::State& st)
{
    double virtueel_s = 0, echt_s = 0, samples = 0;
    for (auto _ : st)
        draai_headless("+100 1 r 8 enter 0 enter +600000 esc +8000 5", virtueel_s, echt_s, samples);
    st.counters["us_per_sample"] = echt_s * 1e6 / samples;
    st.counters["x_realtime"] = virtueel_s / echt_s;
}
BENCHMARK(BM_scan_sample)->Unit(benchmark::kMillisecond);
