// SPDX-License-Identifier: GPL-2.0-or-later
// One sample of the drive model, and the samples of each control loop with
// their drawing on the headless screen (virtual clock: the time measured is
// the work of the samples, not their periods).
#include <benchmark/benchmark.h>

#include <string>

#include "control/lussen.h"
#include "core/aandrijving.h"
#include "core/elevatie.h"
#include "core/state.h"
#include "host/kies.h"
#include "instruments/balk.h"
#include "instruments/elevatiemeter.h"
#include "instruments/vizier.h"
#include "pc/graphics.h"
#include "runtime/platform.h"
#include "runtime/statistiek.h"
#include "screens/schermen.h"

static void BM_aandrijving_sample(benchmark::State& st)
{
    struct aandrijving a;
    aandrijving_start(&a, 512, 12);
    int16_t opdracht = 102;
    for (auto _ : st) {
        a.out = opdracht;
        aandrijving_stap(&a, 50000);
        meet_snelheid(&a);
        benchmark::DoNotOptimize(a.positie);
        opdracht = static_cast<int16_t>(-opdracht);  // keep both stages stepping
    }
}
BENCHMARK(BM_aandrijving_sample);

// The headless platform with `keys`, the default record and the mode screen
// with pointer and bar, as a mode leaves them before its loop.
static bool modescherm_begin(benchmark::State& st, const char* keys, struct parm* parm, struct scherm* sch,
                             bool scoop = false)
{
    platform_opties opties;
    opties.headless = true;
    opties.keys = keys;
    opties.scoop.aan = scoop;
    std::string fout;
    opties.gastheer = host_kies(opties.headless, opties.realtime);
    if (!platform_start(opties, fout)) {
        st.SkipWithError(fout.c_str());
        return false;
    }
    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, "");
    settextjustify(1, 1);
    vul_standaard(parm);
    parm->lpt = 4;
    parm->lpt_adres = 0;
    init_zoomscreen(sch);
    const float resolutie = resolutie_van(parm->aantalbits);
    tekenfirst(sch->vizier, resolutie, 512);
    elevatie_first(sch->vizier, resolutie, true);
    tekenfirstbalk(sch->balk, permin_van(parm->periode, resolutie), 0);
    return true;
}

static void modescherm_einde()
{
    closegraph();
    platform_stop();
}

// The samples the loops ran since the platform started.
static double samples_nu() { return static_cast<double>(statistiek_nu(platform_klok_us()).samples); }

// `samples` in all as a rate: the benchmark reports the time per sample as
// sample_s.
static void per_sample(benchmark::State& st, double samples)
{
    st.SetItemsProcessed(static_cast<int64_t>(samples));
    st.counters["sample_s"] = benchmark::Counter(samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

static void BM_verplaatsing_met_tekenen(benchmark::State& st)
{
    // No keys, only a long script clock: the headless run ends itself a
    // minute after its script, and a move takes 4.3 s of virtual time.
    struct parm parm;
    struct scherm sch;
    if (!modescherm_begin(st, "+999999999", &parm, &sch)) return;
    uint16_t positie = 512, oldpositie = 512;
    uint16_t doel = 1024;
    for (auto _ : st) {
        // 512 -> 1024 and back: 86 samples each.
        regeling(&sch, &parm, &positie, &oldpositie, doel);
        doel = doel == 1024 ? 512 : 1024;
    }
    per_sample(st, samples_nu());
    modescherm_einde();
}
BENCHMARK(BM_verplaatsing_met_tekenen)->Unit(benchmark::kMicrosecond);

// One run of a continuous loop from 512 with the key script, per sample.
static void continu_per_sample(benchmark::State& st, const char* keys,
                               void (*lus)(const struct scherm*, struct parm*, uint16_t*, uint16_t*),
                               bool scoop = false)
{
    struct parm parm;
    struct scherm sch;
    if (!modescherm_begin(st, "", &parm, &sch, scoop)) return;
    uint16_t positie = 512, oldpositie = 512;
    double samples = 0;
    for (auto _ : st) {
        st.PauseTiming();
        modescherm_einde();
        modescherm_begin(st, keys, &parm, &sch, scoop);
        positie = oldpositie = 512;
        st.ResumeTiming();
        lus(&sch, &parm, &positie, &oldpositie);
        samples += samples_nu();
    }
    per_sample(st, samples);
    modescherm_einde();
}

// Continu: a minute of turning with the set speed changed by Up and Down,
// then Esc; 1200 samples and the braking.
static void BM_snelheid_continu_sample(benchmark::State& st)
{
    continu_per_sample(st, "+1000 up up up up up up +15000 down down down +15000 up up up up up +28000 esc",
                       regeling_snelheid_continu);
}
BENCHMARK(BM_snelheid_continu_sample)->Unit(benchmark::kMillisecond);

// Regel: a minute with the set position moved ten degrees and one count
// now and then, then Esc; and the same with the scope's ring recording
// every sample (headless: no frame is drawn, this is the loops' share).
static const char* const regel_minuut =
    "+1000 alt+right +8000 alt+right alt+right +10000 left left left +10000 alt+left +10000 right +20000 esc";
static void BM_regeling_continu_sample(benchmark::State& st)
{
    continu_per_sample(st, regel_minuut, regeling_continu);
}
BENCHMARK(BM_regeling_continu_sample)->Unit(benchmark::kMillisecond);
static void BM_regeling_continu_sample_met_scoop(benchmark::State& st)
{
    continu_per_sample(st, regel_minuut, regeling_continu, true);
}
BENCHMARK(BM_regeling_continu_sample_met_scoop)->Unit(benchmark::kMillisecond);

// The same minute with the elevation axis (--elevation), whose set position
// the elevation's keys move as often: a sample with both axes.
static void BM_regeling_continu_sample_met_elevatie(benchmark::State& st)
{
    elevatie_kies(90);
    continu_per_sample(st,
                       "+1000 alt+right alt+up +8000 alt+right alt+right alt+up alt+up +10000 left left left down "
                       "down down +10000 alt+left alt+down +10000 right up +20000 esc",
                       regeling_continu);
    elevatie_kies(0);
}
BENCHMARK(BM_regeling_continu_sample_met_elevatie)->Unit(benchmark::kMillisecond);
