// SPDX-License-Identifier: GPL-2.0-or-later
// The harness's main screen, for the tests of the screens and above.
#pragma once
#include <cstdint>

#include "instruments/frame.h"

struct parm;
// The main screen with menu and dial at `positie`, as the main loop has it;
// the frames it laid out.
struct scherm harness_hoofdscherm(struct parm* parm, uint16_t positie);
