// SPDX-License-Identifier: GPL-2.0-or-later
// The scope's ring of the newest samples.  The loops add a row a sample
// (a copy, nothing more); the scope reads the newest rows as one array when
// it draws a frame.  One thread: no locking.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/samplerij.h"

// Rows the ring holds: 54 minutes at the default period, 65 s at 1 ms.
constexpr size_t scoopring_plaatsen = 65536;

// Start recording (the ring empty); stop and free it.
void scoopring_aan();
void scoopring_uit();
bool scoopring_loopt();

// A copy of the row; nothing while the ring is off.
void scoopring_erbij(const struct samplerij* r);

// The newest rows held, oldest first, as one array of *n rows (null, 0 when
// empty).  Valid until the next row is added.
const struct samplerij* scoopring_rijen(size_t* n);
// Rows added since the ring was started: changes with every new row.
uint64_t scoopring_teller();
