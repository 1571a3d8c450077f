// The settings screen behind menu key 4 ("Instellen").
#pragma once
#include <cstdint>
#include "app/state.h"

// Lets the operator edit the drive settings of the run.  On return the main
// screen, menu and dial are intact and the write mode is exclusive-or.
void instellen(struct parm* parm, uint16_t* positie);
