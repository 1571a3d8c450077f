// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the GS-232A and GS-232B command lines (see serial_fuzz.h):
// every reply is "?>" or a reading of the heading or the elevation in the
// dialect's form.
#include <cmath>

#include "fuzz/serial_fuzz.h"

namespace {

bool antwoorden(const serieel_fuzz& f, std::string_view antwoord)
{
    const double graden = static_cast<double>(f.toestand.positie) * f.toestand.resolutie;
    char az[8];
    std::snprintf(az, sizeof az, "%03ld", std::lround(graden) % 360);
    const std::string a = az;
    char el[8];
    std::snprintf(el, sizeof el, "%03ld",
                  std::lround(static_cast<double>(f.toestand.el_positie) * f.toestand.resolutie));
    const std::string e = el;
    if (f.protocol == serieel_gs232b) {
        const std::string woorden[] = {"?>\r\n", "AZ=" + a + "  EL=" + e + "\r\n", "AZ=" + a + "\r\n",
                                       "EL=" + e + "\r\n"};
        return serieel_reeks(antwoord, woorden);
    }
    const std::string woorden[] = {"?>\r\n", "+0" + a + "+0" + e + "\r\n", "+0" + a + "\r\n", "+0" + e + "\r\n"};
    return serieel_reeks(antwoord, woorden);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    serieel_fuzz f;
    if (serieel_fuzz_lees(data, size, serieel_gs232a, f))
        serieel_fuzz_check(f, "fuzz_gs232", antwoorden);
    return 0;
}
