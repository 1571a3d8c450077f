// Checks of the drive settings before the settings screen takes them: the
// range of each field, and whether every control loop can still end with the
// whole set, found by running the control laws on the drive model.
#pragma once
#include <cstdint>
#include "app/state.h"

// The nine fields in the order of the screen.
enum instelveld : int16_t {
    veld_aantalbits,
    veld_periode,
    veld_maxout,
    veld_minout,
    veld_Kpr,
    veld_Kpl,
    veld_Kpir,
    veld_Kpil,
    veld_Tpi,
    aantal_velden
};

// The names of the fields, as in the record.
extern const char* const veld_naam[aantal_velden];

// Two short Dutch lines: what is wrong, and what is allowed.
struct instelmelding {
    char regel1[48];
    char regel2[48];
};

// Samples in which a simulated loop must have ended.
constexpr uint32_t sim_max_samples = 60000;

// The range of one field on its own: `waarde` for field `veld`, against the
// other values of `p` where its range depends on them (the limits on the
// turn of aantalbits).  false with the message when it is out of range.
bool controleer_veld(const struct parm* p, int16_t veld, double waarde, struct instelmelding* m);

// The allowed range of a field as a short Dutch line ("toegestaan: ...").
void veld_bereik(const struct parm* p, int16_t veld, char tekst[48]);

// The whole set: every field in its range, no 16-bit overflow in the control
// laws, a move of 101 counts starts from rest, moves of 101 counts and half a
// turn come to rest on their set position both ways, every longer move comes
// to rest, the continuous position loop stops after a reversal, and the speed
// loop brakes to rest after Esc at every set speed.
// false with the message of the first failure.
bool controleer_set(const struct parm* p, struct instelmelding* m);

// Largest constant drive output that, held from rest, never moves the
// antenna with this sample period (6 for 50000 us).
int16_t dode_zone(uint16_t periode);

// The move's sequence of regeling on the drive model, without drawing or
// keys.  With `omkeren` the run is one of the continuous position loop: at the
// top speed of the move (or after 5 s of regulating) its set position goes
// back to `start` and Esc is pressed, and it ends once at rest within 100
// counts.  Returns the samples run, 0 when it did not end within
// sim_max_samples; *eind is the final position.
uint32_t sim_beweging(const struct parm* p, uint16_t start, uint16_t doel, bool omkeren,
                      uint16_t* eind);

// The speed loop: the set speed goes to `doel` one count per sample from the
// first sample, Esc is pressed at sample `esc`.  Returns the samples until the
// loop ended, 0 when it did not end within sim_max_samples.
uint32_t sim_snelheid(const struct parm* p, int16_t doel, uint32_t esc);

// Largest set speed the Up key reaches: s with s * permin below 30 rev/min,
// for the permin of `p`.
int16_t hoogste_setsnelheid(const struct parm* p);
