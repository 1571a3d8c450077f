// SPDX-License-Identifier: GPL-2.0-or-later
// The five-state sequence of the two continuous loops: start-up waits (0, 1),
// regulating (2), closing waits that double as the standby (3, 4).
#pragma once
#include <cstdint>

struct volgorde {
    int16_t state;
    int16_t counter;  // samples of a timed state: half a second
    int16_t counter1, counter2, counter3, counter4;
    int16_t counter5;  // consecutive state-2 samples with no error and no output
    int16_t timeout;   // samples until the standby: five seconds
    int16_t quit;
    int16_t stop;
};
void volgorde_start(struct volgorde* v, uint16_t periode);
// Esc: counted, and it ends the standby behaviour.
void volgorde_esc(struct volgorde* v);
// States 0 and 1.
void volgorde_opstart(struct volgorde* v);
// Steps 2 to 3 of state 2 after the law: count the quiet samples, fall into the
// standby when they reach `timeout`.
void volgorde_rust(struct volgorde* v, int16_t deltaregel, int16_t out);
// Into state 3 for `counter` samples.
void volgorde_sluit(struct volgorde* v);
// States 3 and 4; a non-zero error wakes a standby.
void volgorde_slot(struct volgorde* v, int16_t deltaregel);
