// Continuous position control: Left and Right move the set position by one
// count, Alt+Left and Alt+Right by ten degrees; a standby after 5 s on target.
#include <cstdint>
#include <cstdio>

#include "app/state.h"
#include "control/drive.h"
#include "control/loops.h"
#include "control/sample.h"
#include "control/trace.h"
#include "instruments/bar.h"
#include "instruments/dial.h"
#include "net/rotctld.h"
#include "platform/graphics.h"

// New set position for the second code of an extended key.  Ten degrees are
// 113.78 counts with 12 bits; both directions truncate, so Alt+Right goes up
// 113 and Alt+Left down 114.
static uint16_t nieuwe_setpositie(uint16_t setpositie, int scan, int16_t aantalpos)
{
    const double tien_graden = 10.0 / static_cast<double>(resolutie);
    switch (scan) {
    case 77:
        setpositie = static_cast<uint16_t>(setpositie + 1);
        if (setpositie == static_cast<uint16_t>(aantalpos))
            setpositie = 0;
        break;
    case 75:
        if (setpositie == 0)
            setpositie = static_cast<uint16_t>(aantalpos);
        setpositie = static_cast<uint16_t>(setpositie - 1);
        break;
    case 157:
        setpositie = static_cast<uint16_t>(static_cast<int32_t>(setpositie + tien_graden));
        if (setpositie >= static_cast<uint16_t>(aantalpos))
            setpositie = static_cast<uint16_t>(setpositie - aantalpos);
        break;
    case 155:
        if (setpositie < tien_graden)
            setpositie = static_cast<uint16_t>(setpositie + aantalpos);
        setpositie = static_cast<uint16_t>(static_cast<int32_t>(setpositie - tien_graden));
        break;
    default:
        break;
    }
    return setpositie;
}

// The set-position marker and read-out move from `oud` to `nieuw`.
static void verplaats_setpositie(struct setregel regel, uint16_t oud, uint16_t nieuw)
{
    tekenset(vizier, oud);
    setcolor(0);
    setregel_cijfers(regel, oud);
    setcolor(7);
    setregel_cijfers(regel, nieuw);
    setcolor(12);
    tekenset(vizier, nieuw);
}

void regeling_continu(struct parm* parm, uint16_t* hp, uint16_t* op)
{
    struct aandrijving a;
    uint16_t setpositie;
    uint16_t oldsetpositie;
    int16_t deltaregel;
    struct volgorde v;
    uint32_t sample = 0;

    aandrijving_start(&a, *hp, parm->aantalbits);
    volgorde_start(&v, parm->periode);
    far_ptr<uint8_t> flag = sample_flag();
    struct setregel regel = setregel_plaats();
    setpositie = a.positie;

    setcolor(7);
    setregel_schrijf(regel, setpositie);
    setcolor(12);
    tekenset(vizier, setpositie);

    while (!v.stop) {
        int64_t t_us = sample_begin(parm->periode);
        ++sample;
        aandrijving_stap(&a, parm->periode);
        teken(vizier, a.positie, a.oldpositie);
        deltaregel = kortste_verschil(setpositie, a.positie, a.aantalpos);
        tekensetrichting(balk, deltaregel);
        meet_snelheid(&a);
        tekenbalk(balk, a.snelheid, a.oldsnelheid);

        int toets = lees_toets();
        bool toets_gezet = false;
        if (toets >= 0x100) {
            oldsetpositie = setpositie;
            setpositie = nieuwe_setpositie(setpositie, toets & 0xFF, a.aantalpos);
            if (setpositie != oldsetpositie) {
                verplaats_setpositie(regel, oldsetpositie, setpositie);
                toets_gezet = true;
            }
        } else if (toets == 27) {
            volgorde_esc(&v);
        }

        // A set position from the network (rotctld P, S or K) moves marker
        // and read-out as a key does.  One change per sample: after a key's
        // change the request waits for the next sample.
        char net[12];
        uint16_t netpositie;
        bool van_net = !toets_gezet && rotctld_neem_setpositie(a.positie,
                                                               static_cast<uint16_t>(a.aantalpos),
                                                               &netpositie);
        if (van_net) {
            std::snprintf(net, sizeof net, "P:%u", static_cast<unsigned>(netpositie));
            if (netpositie != setpositie) {
                verplaats_setpositie(regel, setpositie, netpositie);
                setpositie = netpositie;
            }
        }

        switch (v.state) {
        case 0:
        case 1:
            volgorde_opstart(&v);
            break;
        case 2:
            a.out = begrensd(afgerond(deltaregel, parm->Kpr, parm->Kpl), parm->maxout,
                             parm->minout);
            volgorde_rust(&v, deltaregel, a.out);
            if (a.snelheid == 0 && deltaregel >= -100 && deltaregel <= 100 && v.quit != 0)
                volgorde_sluit(&v);
            break;
        default:
            // out keeps the speed that stage 2 left in it.
            volgorde_slot(&v, deltaregel);
            break;
        }
        trace_rij(t_us, "regeling_continu", sample, v.state, a.positie, a.snelheid, a.out,
                  setpositie, 0, toets, van_net ? net : nullptr);
        rotctld_positie(a.positie, a.snelheid);
        sample_wacht(flag);
    }

    *hp = a.positie;
    *op = a.oldpositie;
    tekenset(vizier, setpositie);
    setcolor(0);
    setregel_schrijf(regel, setpositie);
}
