/*
 * Defines the globals and version texts, fills a record with its starting settings, and derives
 * resolutie and permin from it, which must be computed again whenever aantalbits or periode
 * changes.
 */
#include "app/state.h"

#include <cmath>
#include <cstring>

float dX;
float dY;
struct vizier vizier;
struct vizier balk;
float resolutie;
float permin;

const char versietekst[] = "DEMO Versie 1.1";
const char versiedatum[12] = "Feb 06 1994";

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

void bereken_afgeleiden(const struct parm* parm)
{
    resolutie = static_cast<float>(360.0 / std::pow(2.0, parm->aantalbits));
    // With 12 bits and a period of 50000: 360 / 4096 = 0.0879 degrees, times 20 samples a second,
    // divided by 6, gives 0.293 turns a minute.
    permin = static_cast<float>((1000000.0 / parm->periode) * resolutie / 6.0);
}

// Turns "Feb 06 1994" into "06 Feb 1994" in place. The order of the moves matters: each letter is
// moved on before its own cell is overwritten.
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
