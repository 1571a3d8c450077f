// Continuous speed control: Up and Down set the speed, a proportional-integral
// law holds it, Esc brakes to 0 and ends; a standby after 5 s at rest.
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

void regeling_snelheid_continu(struct parm* parm, uint16_t* hp, uint16_t* op)
{
    struct aandrijving a;
    int16_t setsnelheid;
    int16_t oldsetsnelheid;
    int16_t deltaregel;
    struct volgorde v;
    float inthulp = 0.0f;
    uint32_t sample = 0;

    aandrijving_start(&a, *hp, parm->aantalbits);
    volgorde_start(&v, parm->periode);
    far_ptr<uint8_t> flag = sample_flag();
    setsnelheid = 0;

    tekensetbalk(balk, setsnelheid);

    while (!v.stop) {
        int64_t t_us = sample_begin(parm->periode);
        ++sample;
        aandrijving_stap(&a, parm->periode);
        teken(vizier, a.positie, a.oldpositie);
        meet_snelheid(&a);
        // A key of this sample acts on the error from the next sample on.
        deltaregel = static_cast<int16_t>(setsnelheid - a.snelheid);
        tekenbalk(balk, a.snelheid, a.oldsnelheid);

        int toets = lees_toets();
        bool toets_gezet = false;
        if (toets >= 0x100) {
            oldsetsnelheid = setsnelheid;
            int scan = toets & 0xFF;
            if (scan == 72) {
                if ((setsnelheid + 1) * permin < 30.0)
                    setsnelheid = static_cast<int16_t>(setsnelheid + 1);
            } else if (scan == 80) {
                if ((setsnelheid - 1) * permin > -30.0)
                    setsnelheid = static_cast<int16_t>(setsnelheid - 1);
            }
            if (setsnelheid != oldsetsnelheid) {
                tekensetbalk(balk, oldsetsnelheid);
                tekensetbalk(balk, setsnelheid);
                toets_gezet = true;
            }
        } else if (toets == 27) {
            volgorde_esc(&v);
        }

        // A set speed from the network (rotctld M or S) moves the line as a
        // key does.  One change per sample: after a key's change the request
        // waits for the next sample.
        char net[12];
        int16_t netsnelheid;
        bool van_net = !toets_gezet && rotctld_neem_setsnelheid(&netsnelheid);
        if (van_net) {
            std::snprintf(net, sizeof net, "M:%d", netsnelheid);
            if (netsnelheid != setsnelheid) {
                tekensetbalk(balk, setsnelheid);
                tekensetbalk(balk, netsnelheid);
                setsnelheid = netsnelheid;
            }
        }

        switch (v.state) {
        case 0:
        case 1:
            if (v.state == 1)
                inthulp = 0.0f;
            volgorde_opstart(&v);
            break;
        case 2:
            a.out = pi_stap(deltaregel, &inthulp, parm);
            // After Esc every regulating sample brakes towards 0.
            if (v.quit != 0) {
                tekensetbalk(balk, setsnelheid);
                setsnelheid = 0;
                tekensetbalk(balk, setsnelheid);
            }
            volgorde_rust(&v, deltaregel, a.out);
            if (a.snelheid == 0 && deltaregel == 0 && v.quit != 0)
                volgorde_sluit(&v);
            break;
        default:
            volgorde_slot(&v, deltaregel);
            break;
        }
        trace_rij(t_us, "regeling_snelheid_continu", sample, v.state, a.positie, a.snelheid, a.out,
                  0, setsnelheid, toets, van_net ? net : nullptr);
        rotctld_positie(a.positie, a.snelheid);
        sample_wacht(flag);
    }

    *hp = a.positie;
    *op = a.oldpositie;
}
