// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/parm.h"

#include <cmath>
#include <cstdint>
#include <cstring>

const char versietekst[] = "DEMO Versie 1.1";
const char versiedatum[12] = "Feb 06 1994";

// Leaves lpt and lpt_adres as they were.
void vul_standaard(struct parm* parm)
{
    parm->aantalbits = 12;
    parm->periode = 50000;
    parm->maxout = 102;
    parm->minout = -102;
    parm->Kpr = 0.08f;
    parm->Kpl = 0.08f;
    parm->Kpir = 1.0f;
    parm->Kpil = 1.0f;
    parm->Tpi = 500;
}

float resolutie_van(uint16_t aantalbits)
{
    return static_cast<float>(360.0 / std::pow(2.0, aantalbits));
}

float permin_van(uint16_t periode, float resolutie)
{
    return static_cast<float>((1000000.0 / periode) * resolutie / 6.0);
}

int16_t hoogste_setsnelheid(float permin)
{
    if (!(permin > 0.0f))
        return INT16_MAX;
    // From an estimate to the exact bound of the key's test,
    // (setsnelheid + 1) * permin < 30.0: an integer times a float.
    const double schatting = 30.0 / permin;
    int32_t v = schatting >= INT16_MAX ? INT16_MAX : static_cast<int32_t>(schatting);
    // An estimate that hits the bound exactly steps down: permin 0.5 gives 60, whose product is
    // 30.0, so 59 remains.
    while (v > 0 && static_cast<float>(v) * permin >= 30.0)
        v--;
    while (v < INT16_MAX && static_cast<float>(v + 1) * permin < 30.0)
        v++;
    return static_cast<int16_t>(v);
}

// Each character is moved out before its place is overwritten, so the order of these assignments
// matters.
void datum_dag_eerst(char data[12])
{
    std::memcpy(data, versiedatum, 12);
    data[3] = data[0];
    data[0] = data[4];
    data[4] = data[1];
    data[1] = data[5];
    data[5] = data[2];
    data[2] = data[6];
}
