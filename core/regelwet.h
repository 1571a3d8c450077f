// SPDX-License-Identifier: GPL-2.0-or-later
// The control laws of the loops: the proportional law with its rounding away
// from zero, the output limits, and one step of the proportional-integral law.
#pragma once
#include <cstdint>

#include "core/parm.h"

// Error times gain (Kr for a positive error, Kl otherwise), whole part raised
// by one when a fraction remains, with the sign of the error.
int16_t afgerond(int16_t delta, float Kr, float Kl);

// out limited to minout .. maxout, maxout tested first.
int16_t begrensd(int16_t out, int16_t maxout, int16_t minout);

// The position loops' proportional law: the error rounded away from zero at
// Kpr / Kpl, then limited to minout .. maxout.
int16_t p_stap(int16_t deltaregel, const struct parm* parm);

// One step of the speed loop's proportional-integral law: the proportional part
// rounded away from zero, the integral raised by it times periode / Tpi, the
// output their sum truncated and limited; the integral is limited after use.
int16_t pi_stap(int16_t deltaregel, float* inthulp, const struct parm* parm);
