// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the Rot2Prog frames (see serial_fuzz.h): every reply is the
// 12-byte status frame of the heading, whatever garbage the frames came in.
#include <cmath>

#include "fuzz/serial_fuzz.h"

namespace {

bool antwoorden(const serieel_fuzz& f, std::string_view antwoord)
{
    const double graden = static_cast<double>(f.toestand.positie) * f.toestand.resolutie;
    const long h = std::lround(graden * 10.0) % 3600 + 3600;
    const char kader[] = {'W',  static_cast<char>(h / 1000), static_cast<char>(h / 100 % 10),
                          static_cast<char>(h / 10 % 10), static_cast<char>(h % 10), 10, 3, 6, 0, 0,
                          10,   ' '};
    const std::string woorden[] = {std::string(kader, sizeof kader)};
    return serieel_reeks(antwoord, woorden);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    serieel_fuzz f;
    if (serieel_fuzz_lees(data, size, serieel_rot2prog, f))
        serieel_fuzz_check(f, "fuzz_rot2prog", antwoorden);
    return 0;
}
