// What the three control loops share around the drive model: the paced
// sample, the key of a sample, the proportional law and the set-position line.
#pragma once
#include <cstdint>
#include "app/state.h"
#include "platform/bios.h"

// The event-wait flag byte at 0040:00A0.
far_ptr<uint8_t> sample_flag();

// Cancel and arm the interval of a sample.  Returns the clock at the arming
// when the trace is on, else 0.
int64_t sample_begin(uint16_t periode);

// Poll bit 7 of the flag byte until the sample's interval has elapsed.
void sample_wacht(far_ptr<uint8_t> flag);

// At most one key: -1 none, a plain code, or 0x100 | scan for an extended key
// (both codes read).
int lees_toets();

// Error times gain (Kr for a positive error, Kl otherwise), whole part raised
// by one when a fraction remains, with the sign of the error.
int16_t afgerond(int16_t delta, float Kr, float Kl);

// out limited to minout .. maxout, maxout tested first.
int16_t begrensd(int16_t out, int16_t maxout, int16_t minout);

// One step of the speed loop's proportional-integral law: the proportional part
// rounded away from zero, the integral raised by it times periode / Tpi, the
// output their sum truncated and limited; the integral is limited after use.
int16_t pi_stap(int16_t deltaregel, float* inthulp, const struct parm* parm);

// Place of the "Setpositie" line, 14 hundredths of the dial's height below
// its centre.
struct setregel {
    int x;
    int y;
};
struct setregel setregel_plaats();
// The full line with label and degree sign, in the colour in force.
void setregel_schrijf(struct setregel r, uint16_t setpositie);
// Only the digits, blank-padded to the length of the full line.
void setregel_cijfers(struct setregel r, uint16_t setpositie);

// The five-state sequence of the two continuous loops: start-up waits (0, 1),
// regulating (2), closing waits that double as the standby (3, 4).
struct volgorde {
    int16_t state;
    int16_t counter;   // samples of a timed state: half a second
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
