// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/samenvatting.h"

#include <string>
#include <vector>

#include "core/aandrijving.h"
#include "core/stapresponsie.h"
#include "core/state.h"
#include "core/trace_lezen.h"

int trace_samenvatting(const char* pad, uint16_t bits, FILE* uit, FILE* fout)
{
    const int16_t aantalpos = aantal_posities(bits);
    std::vector<samplerij> rijen;
    std::string reden;
    if (!trace_lees(pad, aantalpos, rijen, reden)) {
        std::fprintf(fout, "quintara: %s\n", reden.c_str());
        return 2;
    }
    std::vector<stapresponsie> stappen;
    stapresponsies(rijen.data(), rijen.size(), aantalpos, false, stappen);
    const float res = resolutie_van(bits);
    const float rpm = permin_van(rijen.empty() ? 50000 : rijen[0].periode, res);
    for (const stapresponsie& s : stappen) {
        char regel[320];
        stap_regel(&s, res, rpm, regel, sizeof regel);
        std::fprintf(uit, "%s\n", regel);
    }
    return 0;
}
