// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the Rot2Prog frames (see serial_fuzz.h), and built with
// QUINTARA_FUZZ_FAMILIELID Rot1Prog's: every reply is the status frame of
// the heading and the elevation (12 bytes in tenths, Rot1Prog's 5 in whole degrees), whatever
// garbage the frames came in.
#include <cmath>

#include "fuzz/serial_fuzz.h"

namespace {

#ifdef QUINTARA_FUZZ_FAMILIELID
constexpr int8_t protocol = serieel_rot1prog;
constexpr const char* doel = "fuzz_rot1prog";

bool antwoorden(const serieel_fuzz& f, std::string_view antwoord)
{
    const double graden = static_cast<double>(f.toestand.positie) * f.toestand.resolutie;
    const long h = std::lround(graden) % 360 + 360;
    const char kader[] = {'W', static_cast<char>(h / 100), static_cast<char>(h / 10 % 10),
                          static_cast<char>(h % 10), ' '};
    const std::string woorden[] = {std::string(kader, sizeof kader)};
    return serieel_reeks(antwoord, woorden);
}
#else
constexpr int8_t protocol = serieel_rot2prog;
constexpr const char* doel = "fuzz_rot2prog";

bool antwoorden(const serieel_fuzz& f, std::string_view antwoord)
{
    const double graden = static_cast<double>(f.toestand.positie) * f.toestand.resolutie;
    const long h = std::lround(graden * 10.0) % 3600 + 3600;
    const long v = std::lround(static_cast<double>(f.toestand.el_positie) * f.toestand.resolutie * 10.0) + 3600;
    const char kader[] = {'W', static_cast<char>(h / 1000), static_cast<char>(h / 100 % 10),
                          static_cast<char>(h / 10 % 10), static_cast<char>(h % 10), 10,
                          static_cast<char>(v / 1000), static_cast<char>(v / 100 % 10),
                          static_cast<char>(v / 10 % 10), static_cast<char>(v % 10), 10, ' '};
    const std::string woorden[] = {std::string(kader, sizeof kader)};
    return serieel_reeks(antwoord, woorden);
}
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    serieel_fuzz f;
    if (serieel_fuzz_lees(data, size, protocol, f))
        serieel_fuzz_check(f, doel, antwoorden);
    return 0;
}
