// One sample of the drive model, and one whole move with its drawing on the
// headless screen (virtual clock: the time measured is the work of the
// samples, not their periods).
#include <benchmark/benchmark.h>

#include <string>

#include "app/screens.h"
#include "app/state.h"
#include "control/drive.h"
#include "control/loops.h"
#include "instruments/bar.h"
#include "instruments/dial.h"
#include "platform/graphics.h"
#include "platform/platform.h"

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

static void BM_verplaatsing_met_tekenen(benchmark::State& st)
{
    platform_opties opties;
    opties.headless = true;
    // No keys, only a long script clock: the headless run ends itself a
    // minute after its script, and a move takes 4.3 s of virtual time.
    opties.keys = "+999999999";
    std::string fout;
    if (!platform_start(opties, fout)) {
        st.SkipWithError(fout.c_str());
        return;
    }
    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, "");
    dX = static_cast<float>(getmaxx() / 1000.0);
    dY = static_cast<float>(getmaxy() / 1000.0);
    settextjustify(1, 1);
    struct parm parm;
    vul_standaard(&parm);
    parm.lpt = 4;
    parm.lpt_adres = 0;
    bereken_afgeleiden(&parm);
    init_zoomscreen();
    uint16_t positie = 512, oldpositie = 512;
    tekenfirst(vizier, positie);
    tekenfirstbalk(balk, 0);
    uint16_t doel = 1024;
    for (auto _ : st) {
        // 512 -> 1024 and back: 86 samples each.
        regeling(&parm, &positie, &oldpositie, doel);
        doel = doel == 1024 ? 512 : 1024;
    }
    st.SetItemsProcessed(st.iterations() * 86);
    closegraph();
    platform_stop();
}
BENCHMARK(BM_verplaatsing_met_tekenen)->Unit(benchmark::kMicrosecond);
