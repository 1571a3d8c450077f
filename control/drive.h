// Drive model: two first-order lag stages in place of power stage, motor and
// encoder, the position advance and the shortest-way difference.
#pragma once
#include <cstdint>

void proces(int16_t* out, int16_t vout, int16_t* fout, uint16_t* time,
            int16_t* otime, uint16_t periode, int32_t T);
