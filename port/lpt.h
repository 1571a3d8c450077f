// SPDX-License-Identifier: GPL-2.0-or-later
// Parallel-port discovery and selection.
#pragma once
#include <cstdint>
#include "core/parm.h"

int16_t find_lpt(uint16_t* lpt_adressen);
int16_t handshake_lpt(uint16_t lpt_adres);
int16_t aantal_handshake_lpt(uint16_t* lpt_adressen);
int16_t gebruik_lpt(struct parm* parm);
