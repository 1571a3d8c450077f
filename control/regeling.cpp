// Move to a set position: two start-up waits, proportional control until the
// antenna rests within 100 counts, then two closing waits.
#include "app/state.h"
#include "control/drive.h"
#include "control/loops.h"
#include "control/sample.h"
#include "control/trace.h"
#include "instruments/bar.h"
#include "instruments/dial.h"
#include "net/rotctld.h"
#include "platform/graphics.h"

int16_t regeling(struct parm* parm, uint16_t* hp, uint16_t* op, uint16_t setpositie)
{
    struct aandrijving a;
    int16_t deltaregel;
    int16_t state;
    int16_t counter1, counter2, counter3, counter4;
    int16_t quit;
    int16_t stop;
    uint32_t sample = 0;

    aandrijving_start(&a, *hp, parm->aantalbits);
    quit = 0;
    stop = 0;
    state = 0;
    counter1 = static_cast<int16_t>(500000L / parm->periode);
    counter2 = counter1;
    counter3 = counter1;
    counter4 = counter1;
    far_ptr<uint8_t> flag = sample_flag();
    struct setregel regel = setregel_plaats();

    tekenset(vizier, setpositie);
    setcolor(7);
    setregel_schrijf(regel, setpositie);
    setcolor(12);

    while (!stop) {
        int64_t t_us = sample_begin(parm->periode);
        ++sample;
        aandrijving_stap(&a, parm->periode);
        teken(vizier, a.positie, a.oldpositie);
        deltaregel = kortste_verschil(setpositie, a.positie, a.aantalpos);
        tekensetrichting(balk, deltaregel);
        meet_snelheid(&a);
        tekenbalk(balk, a.snelheid, a.oldsnelheid);

        // Only Esc counts; an extended key is read whole and dropped.
        int toets = lees_toets();
        if (toets == 27)
            quit = static_cast<int16_t>(quit + 1);

        switch (state) {
        case 0:
            if (--counter1 == 0)
                state = 1;
            break;
        case 1:
            if (--counter2 == 0)
                state = 2;
            break;
        case 2:
            a.out = begrensd(afgerond(deltaregel, parm->Kpr, parm->Kpl), parm->maxout,
                             parm->minout);
            if (a.snelheid == 0 && deltaregel >= -100 && deltaregel <= 100)
                state = 3;
            break;
        case 3:
            a.out = 0;
            if (--counter3 == 0)
                state = 4;
            break;
        case 4:
            if (--counter4 == 0)
                stop = 1;
            break;
        }
        trace_rij(t_us, "regeling", sample, state, a.positie, a.snelheid, a.out, setpositie, 0,
                  toets);
        rotctld_positie(a.positie, a.snelheid);
        sample_wacht(flag);
    }

    *hp = a.positie;
    *op = a.oldpositie;
    tekenset(vizier, setpositie);
    setcolor(0);
    setregel_schrijf(regel, setpositie);
    return quit != 0 ? 0 : 1;
}
