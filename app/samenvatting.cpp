// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/samenvatting.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/options.h"
#include "core/aandrijving.h"
#include "core/elevatie.h"
#include "core/stapresponsie.h"
#include "core/parm.h"
#include "core/trace_lezen.h"
#include "core/uitvoer.h"

namespace {

constexpr size_t stuk_max = 1 << 16;

// The rows of a trace one at a time, read from `fd` at a place of its own,
// so that two can read one file at once.  The trace was read whole before,
// so every line fits and holds a row that the reader took.
struct rijbron {
    int fd;
    off_t plaats = 0;
    std::vector<char> stuk = std::vector<char>(stuk_max);
    size_t begin = 0, eind = 0;
    trace_lezer l;
    samplerij rij{};
    bool gekregen = false;
    size_t k = 0;  // rows given

    rijbron(int f, const char* naam, int16_t aantalpos) : fd(f)
    {
        trace_lezer_begin(&l, naam, aantalpos, nullptr);
        l.ctx = this;
        l.bij_rij = [](void* ctx, const samplerij* r) {
            static_cast<rijbron*>(ctx)->rij = *r;
            static_cast<rijbron*>(ctx)->gekregen = true;
        };
    }

    // The next row; false at the end (or on an error: the file changed).
    bool volgende(samplerij& uit)
    {
        for (;;) {
            const char* nl = static_cast<const char*>(std::memchr(stuk.data() + begin, '\n', eind - begin));
            if (nl) {
                const size_t lengte = static_cast<size_t>(nl - (stuk.data() + begin)) + 1;
                gekregen = false;
                if (!trace_lezer_voer(&l, stuk.data() + begin, lengte)) return false;
                begin += lengte;
                if (gekregen) {
                    uit = rij;
                    k++;
                    return true;
                }
                continue;
            }
            std::memmove(stuk.data(), stuk.data() + begin, eind - begin);
            eind -= begin;
            begin = 0;
            const ssize_t n = pread(fd, stuk.data() + eind, stuk.size() - eind, plaats);
            if (n <= 0 || eind == stuk.size()) return false;  // a cut last row stays out
            plaats += n;
            eind += static_cast<size_t>(n);
        }
    }
};

// A pipe cannot be read twice: its bytes go to a file without a name first.
int herleesbaar(int fd, std::string& reden)
{
    if (lseek(fd, 0, SEEK_CUR) >= 0) return fd;
    const char* map = std::getenv("TMPDIR");
    const int kopie = open(map && *map ? map : "/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (kopie < 0) {
        reden = std::string("cannot keep a copy of it: ") + std::strerror(errno);
        close(fd);
        return -1;
    }
    uitvoer u;
    u.fd = kopie;
    u.pad = "the copy";
    std::vector<char> stuk(stuk_max);
    for (;;) {
        const ssize_t n = read(fd, stuk.data(), stuk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) break;
        if (n < 0 || !uitvoer_schrijf(&u, stuk.data(), static_cast<size_t>(n))) {
            reden = n < 0 ? std::strerror(errno) : u.fout;
            close(kopie);
            close(fd);
            return -1;
        }
    }
    close(fd);
    return kopie;
}

}  // namespace

int trace_samenvatting(const char* pad, uint16_t bits, FILE* uit, FILE* fout)
{
    std::string reden;
    int fd = open(pad, O_RDONLY | O_CLOEXEC);
    if (fd >= 0) fd = herleesbaar(fd, reden);
    else reden = std::strerror(errno);
    if (fd < 0) {
        std::fprintf(fout, "quintara: %s\n",
                     opdrachtfout(std::string("--trace-summary: cannot read the trace ") + pad + ": " + reden)
                         .c_str());
        return 2;
    }
    // Read through once for its errors and its sample period, then again
    // for the steps: flat memory for a trace of any length.
    const int16_t aantalpos = aantal_posities(bits);
    trace_lezer l;
    trace_lezer_begin(&l, pad, aantalpos, nullptr);
    std::vector<char> stuk(stuk_max);
    bool goed = true;
    for (off_t plaats = 0;;) {
        const ssize_t n = pread(fd, stuk.data(), stuk.size(), plaats);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            l.fout = std::string("cannot read the trace ") + pad + ": " + std::strerror(errno);
            goed = false;
            break;
        }
        if (n == 0) break;
        plaats += n;
        if (!(goed = trace_lezer_voer(&l, stuk.data(), static_cast<size_t>(n)))) break;
    }
    if (goed) goed = trace_lezer_einde(&l);
    if (!goed) {
        close(fd);
        std::fprintf(fout, "quintara: %s\n", l.fout.c_str());
        return 2;
    }
    if (!l.waarschuwing.empty()) std::fprintf(fout, "quintara: warning: %s\n", l.waarschuwing.c_str());
    const float res = resolutie_van(bits);
    const float rpm = permin_van(l.periode, res);
    // The steps are found by one reader and measured by a second behind it,
    // over the rows of each step again; numbered within their mode, in the
    // order of the trace.  With the elevation axis its steps follow, as the
    // steps of a position loop that never wraps.
    auto stappen = [&](bool elevatie) {
        rijbron vinder(fd, pad, aantalpos), meter(fd, pad, aantalpos);
        const int16_t slag = elevatie ? elevatie_slag(aantalpos) : aantalpos;
        uint32_t nummer[aantal_lussen] = {};
        stap_zoeker z;
        stapresponsie s;
        samplerij r;
        auto volgende = [&](rijbron& b) {
            samplerij rij;
            while (b.volgende(rij)) {
                if (!elevatie)
                    r = rij;
                else if (!elevatie_rij(rij, r))
                    continue;
                r.periode = l.periode;
                return true;
            }
            return false;
        };
        auto meld = [&] {
            stap_meter m;
            stap_meter_begin(&m, &s);
            while (meter.k < s.einde && volgende(meter))
                if (meter.k > s.begin) stap_meter_rij(&m, &s, &r, slag);
            stap_meter_einde(&m, &s, slag);
            char tekstregel[320];
            stap_tekstregel(&s, ++nummer[s.lus], res, rpm, tekstregel, sizeof tekstregel, elevatie ? "Elevatie" : nullptr);
            std::fprintf(uit, "%s\n", tekstregel);
        };
        while (volgende(vinder))
            if (stap_zoeker_rij(&z, &r, slag, &s)) meld();
        if (stap_zoeker_einde(&z, slag, false, &s)) meld();
    };
    stappen(false);
    if (l.met_el) stappen(true);
    close(fd);
    if (std::fflush(uit) != 0 || std::ferror(uit)) {
        std::fprintf(fout, "quintara: --trace-summary: cannot write the figures: %s\n", std::strerror(errno));
        return uitvoer_exitcode;
    }
    return 0;
}
