// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the EasyComm II command lines (see serial_fuzz.h), and built
// with QUINTARA_FUZZ_FAMILIELID those of EasyComm III: every reply is a line
// of readings, the heading and the elevation to a tenth.
#include <cmath>

#include "fuzz/serial_fuzz.h"

namespace {

bool antwoorden(const serieel_fuzz& f, std::string_view antwoord)
{
    const double graden = static_cast<double>(f.toestand.positie) * f.toestand.resolutie;
    const long tienden = std::lround(graden * 10.0) % 3600;
    const std::string az = "AZ" + std::to_string(tienden / 10) + "." + std::to_string(tienden % 10);
    const long el_tienden = std::lround(static_cast<double>(f.toestand.el_positie) * f.toestand.resolutie * 10.0);
    const std::string el = "EL" + std::to_string(el_tienden / 10) + "." + std::to_string(el_tienden % 10);
    // Lines of one or more readings, single spaces between them.
    const std::string woorden[] = {az + " ", az + "\n", el + " ", el + "\n"};
    if (!serieel_reeks(antwoord, woorden))
        return false;
    return antwoord.empty() || (antwoord.back() == '\n' && antwoord.find(" \n") == std::string::npos);
}

#ifdef QUINTARA_FUZZ_FAMILIELID
constexpr int8_t protocol = serieel_easycomm3;
constexpr const char* doel = "fuzz_easycomm3";
#else
constexpr int8_t protocol = serieel_easycomm2;
constexpr const char* doel = "fuzz_easycomm";
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    serieel_fuzz f;
    if (serieel_fuzz_lees(data, size, protocol, f))
        serieel_fuzz_check(f, doel, antwoorden);
    return 0;
}
