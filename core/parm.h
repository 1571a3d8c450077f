// SPDX-License-Identifier: GPL-2.0-or-later
// The parameter record of a run, its defaults and the values derived from it.
#pragma once
#include <cstdint>

struct parm {
    int16_t lpt;          // selected parallel port, 1 to 4
    uint16_t lpt_adres;   // its I/O base address, 0 for the simulated drive
    uint16_t aantalbits;  // encoder resolution; one turn = 2^aantalbits counts
    uint16_t periode;     // sample period of the control loops, microseconds
    int16_t maxout;       // drive output limits
    int16_t minout;
    float Kpr;     // position gain, positive error (turning right)
    float Kpl;     // position gain, negative error (turning left)
    float Kpir;    // speed gain, positive error
    float Kpil;    // speed gain, negative error
    uint16_t Tpi;  // integration time of the speed loop, milliseconds
};

// The compiled-in defaults of the nine drive settings.
void vul_standaard(struct parm* parm);

// The values derived from the settings, each computed in one place.
// Degrees per count: 360 / 2^aantalbits.
float resolutie_van(uint16_t aantalbits);
// Rev/min per count per sample period: (1000000 / periode) * resolutie / 6.
float permin_van(uint16_t periode, float resolutie);
// The largest set speed the Up key reaches: the largest s with s * permin
// below 30 rev/min, the product in single precision as the key's test has it.
int16_t hoogste_setsnelheid(float permin);

extern const char versietekst[];    // "DEMO Versie 1.1"
extern const char versiedatum[12];  // "Feb 06 1994"
// Copy the version date into data[12] with the day first: "06 Feb 1994".
void datum_dag_eerst(char data[12]);
