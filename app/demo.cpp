// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/demo.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "screens/schermen.h"
#include "core/parm.h"
#include "instruments/elevatiemeter.h"
#include "instruments/vizier.h"
#include "modes/modes.h"
#include "modes/instellen.h"
#include "core/elevatie.h"
#include "core/setpunt.h"
#include "core/trace.h"
#include "pc/console.h"
#include "pc/graphics.h"
#include "port/lpt.h"

const struct parm* demo_instellingen = nullptr;

void (*hoofdlus_waarnemer)(const struct parm* parm, uint16_t positie, int toets) = nullptr;

// The graphics error and a key to end; the run then ends with status 1.
static void grafische_fout(int code)
{
    clrscr();
    std::printf("Grafische error: %s\n\n", grapherrormsg(code));
    std::printf("Druk op een toets om te stoppen.");
    std::fflush(stdout);
    getch();
    clrscr();
}

// The graphics screen; false when it could not be started.
static bool init()
{
    int gdriver = DETECT;
    int gmode = 0;
    int fout;

    registerbgidriver(EGAVGA_driver);
    registerbgidriver(CGA_driver);
    registerbgidriver(Herc_driver);
    initgraph(&gdriver, &gmode, "");
    fout = graphresult();
    if (fout == grOk) {
        detectgraph(&gdriver, &gmode);
        fout = graphresult();
    }
    if (fout != grOk) {
        grafische_fout(fout);
        return false;
    }
    return true;
}

static void banner()
{
    char data[12];
    datum_dag_eerst(data);
    std::printf("Quintara\n");
    std::printf("%s\n", versietekst);
    std::printf("%s\n", data);
    std::printf("\n");
    std::printf("door\n");
    std::printf("Pelmark\n");
    std::printf("\n");
    std::printf("in opdracht van\n");
    std::printf("Dunselt\n");
    std::printf("\n\n");
    std::fflush(stdout);
}

static void einde()
{
    closegraph();
    banner();
}

namespace {
// The record of the run, freed however DEMO is left (a run cut short
// leaves it by the end-of-run exception).
struct vrij_parm {
    void operator()(struct parm* p) const { std::free(p); }
};
}  // namespace

static void informatie(const struct scherm* s, const struct parm* parm, uint16_t positie)
{
    setwritemode(0);
    teken_informatie();
    getch();
    init_vizier(s->vizier);
    tekenfirst(s->vizier, resolutie_van(parm->aantalbits), positie);
    elevatie_first(s->vizier, resolutie_van(parm->aantalbits), false);
}

int DEMO()
{
    uint16_t positie;
    uint16_t oldpositie;
    int16_t stop;
    struct scherm scherm {};  // the frames of the screen on display

    const std::unique_ptr<struct parm, vrij_parm> eigen(static_cast<struct parm*>(std::malloc(sizeof(struct parm))));
    struct parm* const parm = eigen.get();
    if (parm == nullptr) {
        std::printf("Not enough memory to allocate buffer\n");
        return 1;
    }
    if (!init()) return demo_geen_scherm;
    settextjustify(1, 1);
    vul_standaard(parm);
    if (demo_instellingen) *parm = *demo_instellingen;
    init_graphscreen(&scherm);
    gebruik_lpt(parm);
    positie = 512;
    // The antenna starts at 45 degrees whatever the resolution of the run.
    if (demo_instellingen) positie = omgerekende_positie(positie, 12, parm->aantalbits);
    stop = 0;
    teken_menu(parm);
    tekenfirst(scherm.vizier, resolutie_van(parm->aantalbits), positie);
    elevatie_first(scherm.vizier, resolutie_van(parm->aantalbits), false);

    while (stop == 0) {
        oldpositie = positie;
        teken(scherm.vizier, resolutie_van(parm->aantalbits), positie, oldpositie);
        // The rotator server answers the heading at rest and, while a mode
        // runs, which set points it may take.
        setpunt_meld(positie, 0, resolutie_van(parm->aantalbits));
        if (elevatie.max_graden != 0) setpunt_meld_el(elevatie.positie, 0);
        setpunt_modus(modus_menu);
        if (kbhit()) {
            int toets = getch();
            switch (toets) {
            case 0:
                getch();
                break;
            case '1':
                setpunt_modus(modus_scan);
                mode1(&scherm, parm, &positie, &oldpositie);
                break;
            case '2':
                setpunt_modus(modus_continu);
                mode2(&scherm, parm, &positie, &oldpositie);
                break;
            case '3':
                setpunt_modus(modus_regel);
                mode3(&scherm, parm, &positie, &oldpositie);
                break;
            case '4':
                setpunt_modus(modus_instellen);
                instellen(&scherm, parm, &positie);
                break;
            case '5':
                stop++;
                break;
            case '?':
                informatie(&scherm, parm, positie);
                break;
            default:
                break;
            }
            // What a mode traced is on disk once it is over.
            trace_bewaar();
            if (hoofdlus_waarnemer)
                hoofdlus_waarnemer(parm, positie, toets);
        }
    }
    einde();
    return 0;
}

void demo_afbreken()
{
    einde();
}
