// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/regelwet.h"

#include <cmath>
#include <cstdlib>

int16_t afgerond(int16_t delta, float Kr, float Kl)
{
    double hulp;
    double integer;
    double rest;

    if (delta > 0)
        hulp = delta * static_cast<double>(Kr);
    else
        hulp = std::abs(delta) * static_cast<double>(Kl);
    // The whole part and the fraction, as modf gives them: hulp is finite.
    integer = std::trunc(hulp);
    rest = hulp - integer;
    if (rest > 0)
        integer = integer + 1;
    if (delta > 0)
        return static_cast<int16_t>(integer);
    return static_cast<int16_t>(-integer);
}

int16_t begrensd(int16_t out, int16_t maxout, int16_t minout)
{
    if (out > maxout)
        out = maxout;
    if (out < minout)
        out = minout;
    return out;
}

int16_t p_stap(int16_t deltaregel, const struct parm* parm)
{
    return begrensd(afgerond(deltaregel, parm->Kpr, parm->Kpl), parm->maxout, parm->minout);
}

int16_t pi_stap(int16_t deltaregel, float* inthulp, const struct parm* parm)
{
    int16_t hooghulp = afgerond(deltaregel, parm->Kpir, parm->Kpil);
    double stap = static_cast<double>(parm->periode) / static_cast<double>(parm->Tpi) / 1000.0;
    *inthulp = static_cast<float>(static_cast<double>(*inthulp) + hooghulp * stap);
    // The sum in double: -0.1 and +0.1 that do not cancel in single precision
    // leave -1.5e-9, which must not make 1 out of a proportional part of 1.
    int16_t out = begrensd(
        static_cast<int16_t>(static_cast<double>(hooghulp) + static_cast<double>(*inthulp)),
        parm->maxout, parm->minout);
    if (*inthulp > parm->maxout)
        *inthulp = parm->maxout;
    if (*inthulp < parm->minout)
        *inthulp = parm->minout;
    return out;
}
