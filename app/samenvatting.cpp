// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/samenvatting.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "app/options.h"
#include "core/aandrijving.h"
#include "core/elevatie.h"
#include "core/stapresponsie.h"
#include "core/state.h"
#include "core/trace_lezen.h"

int trace_samenvatting(const char* pad, uint16_t bits, FILE* uit, FILE* fout)
{
    const int fd = open(pad, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(fout, "quintara: %s\n",
                     opdrachtfout(std::string("--trace-summary: cannot read the trace ") + pad + ": " +
                                  std::strerror(errno))
                         .c_str());
        return 2;
    }
    const int16_t aantalpos = aantal_posities(bits);
    std::vector<samplerij> rijen;
    std::string reden, waarschuwing;
    const bool goed = trace_lees(fd, pad, aantalpos, rijen, reden, waarschuwing);
    close(fd);
    if (!goed) {
        std::fprintf(fout, "quintara: %s\n", reden.c_str());
        return 2;
    }
    if (!waarschuwing.empty()) std::fprintf(fout, "quintara: warning: %s\n", waarschuwing.c_str());
    std::vector<stapresponsie> stappen;
    stapresponsies(rijen.data(), rijen.size(), aantalpos, false, stappen);
    const float res = resolutie_van(bits);
    const float rpm = permin_van(rijen.empty() ? 50000 : rijen[0].periode, res);
    // The steps are numbered within their mode, in the order of the trace.
    uint32_t nummer[aantal_lussen] = {};
    for (const stapresponsie& s : stappen) {
        char tekstregel[320];
        stap_tekstregel(&s, ++nummer[s.lus], res, rpm, tekstregel, sizeof tekstregel);
        std::fprintf(uit, "%s\n", tekstregel);
    }
    // A run with the elevation axis: its steps after the azimuth's.
    std::vector<samplerij> el;
    elevatie_rijen(rijen.data(), rijen.size(), el);
    stapresponsies(el.data(), el.size(), elevatie_slag(aantalpos), false, stappen);
    uint32_t el_nummer = 0;
    for (const stapresponsie& s : stappen) {
        char tekstregel[320];
        stap_tekstregel(&s, ++el_nummer, res, rpm, tekstregel, sizeof tekstregel, "Elevatie");
        std::fprintf(uit, "%s\n", tekstregel);
    }
    return 0;
}
