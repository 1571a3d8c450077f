// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/volgorde.h"

// Steps a loop through its timed states by counting calls, one per sample. Half a second and five
// seconds become sample counts here: a periode of 50000 microseconds gives 10 and 100.
// volgorde_opstart leads to state 2, where volgorde_rust counts quiet samples; after
// volgorde_sluit, volgorde_slot leads to stop or back to regulating. A counter5 equal to timeout
// is the mark of the standby that volgorde_slot tests.
void volgorde_start(struct volgorde* v, uint16_t periode)
{
    v->quit = 0;
    v->stop = 0;
    v->state = 0;
    v->counter = static_cast<int16_t>(static_cast<int32_t>(500000) / periode);
    v->counter1 = v->counter2 = v->counter3 = v->counter4 = v->counter;
    v->counter5 = 0;
    // periode must be at least 153, or this count does not fit in int16_t.
    v->timeout = static_cast<int16_t>(static_cast<int32_t>(5000000) / periode);
}

void volgorde_esc(struct volgorde* v)
{
    v->quit = static_cast<int16_t>(v->quit + 1);
    // Without the standby mark volgorde_slot leaves quit standing, so stop can be reached.
    v->counter5 = 0;
}

// With counter at 10, a start takes 10 calls in state 0 and 10 in state 1; a wake from state 4
// repeats only the last 10.
void volgorde_opstart(struct volgorde* v)
{
    if (v->state == 0) {
        v->counter1 = static_cast<int16_t>(v->counter1 - 1);
        if (v->counter1 == 0) {
            v->state = 1;
            v->counter2 = v->counter;
        }
    } else {
        v->counter2 = static_cast<int16_t>(v->counter2 - 1);
        if (v->counter2 == 0)
            v->state = 2;
    }
}

void volgorde_rust(struct volgorde* v, int16_t deltaregel, int16_t out)
{
    if (deltaregel == 0 && out == 0)
        v->counter5 = static_cast<int16_t>(v->counter5 + 1);
    else
        v->counter5 = 0;
    // Testing for equality raises quit once, on the call that reaches timeout.
    if (v->counter5 == v->timeout)
        v->quit = static_cast<int16_t>(v->quit + 1);
}

void volgorde_sluit(struct volgorde* v)
{
    v->state = 3;
    v->counter3 = v->counter;
}

void volgorde_slot(struct volgorde* v, int16_t deltaregel)
{
    if (v->state == 3) {
        v->counter3 = static_cast<int16_t>(v->counter3 - 1);
        if (v->counter3 == 0) {
            // Set before the wake test below, so a wake on the call that ends state 3 still lands
            // in state 2.
            v->state = 4;
            v->counter4 = v->counter;
        }
        // A new set value during the standby: straight back to regulating.
        if (v->counter5 == v->timeout && deltaregel != 0) {
            v->state = 2;
            v->counter5 = 0;
            v->quit = 0;
        }
    } else {
        if (v->counter4 > 0)
            v->counter4 = static_cast<int16_t>(v->counter4 - 1);
        // In the standby quit is cleared every sample, so the loop idles here;
        // a new set value goes back through the start-up wait of state 1.
        if (v->counter5 == v->timeout) {
            v->quit = 0;
            if (deltaregel != 0) {
                v->counter5 = 0;
                v->counter2 = v->counter;
                v->state = 1;
            }
        }
        // Tested after the standby has cleared quit; otherwise, with counter at 10, stop is set on
        // the 20th call after volgorde_sluit.
        if (v->counter4 == 0 && v->quit != 0)
            v->stop = 1;
    }
}
