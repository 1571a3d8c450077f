// SPDX-License-Identifier: GPL-2.0-or-later
// The counts behind --stats: the latenesses in a table of counts, and the
// processor time from getrusage.
#include "runtime/statistiek.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Lateness v in microseconds counts in vak(v): one per microsecond below
// 2^10, above that 512 per power of two (v by its ten leading bits, the
// first always 1), up to 2^40 us (twelve days: beyond that the last vak).
constexpr int exact_bits = 10, mantisse_bits = 9, hoogste_bit = 39;
constexpr int exact = 1 << exact_bits;
constexpr int per_octaaf = 1 << mantisse_bits;
// This comes to 1024 + 30 * 512 = 16384 counters, a fixed size however long the run lasts.
constexpr int vakken = exact + (hoogste_bit - exact_bits + 1) * per_octaaf;

// Needs v >= 0, since a negative v would give a negative index; statistiek_sample returns before
// this for those.
int vak(int64_t v)
{
    if (v < exact) return int(v);
    // Clamped to 2^40 - 1, which lands in the last vak, 16383; without this a longer lateness
    // would index past the table.
    v = std::min<int64_t>(v, (int64_t(1) << (hoogste_bit + 1)) - 1);
    const int hoog = 63 - __builtin_clzll(uint64_t(v));  // 2^hoog <= v < 2^(hoog + 1)
    // The shift keeps the ten leading bits, and subtracting per_octaaf drops the first, which is
    // always 1. Example: 3000 has hoog 11, 3000 >> 2 = 750, so the vak is 1024 + 512 + 238 = 1774,
    // shared by 3000 to 3003.
    return exact + (hoog - exact_bits) * per_octaaf + int((v >> (hoog - mantisse_bits)) - per_octaaf);
}

// The smallest lateness counted in vak k.
int64_t vak_waarde(int k)
{
    if (k < exact) return k;
    // The inverse of vak: 1774 gives hoog 11 and mantisse 238 + 512 = 750, and 750 << 2 = 3000.
    const int hoog = (k - exact) / per_octaaf + exact_bits;
    const int64_t mantisse = (k - exact) % per_octaaf + per_octaaf;
    return mantisse << (hoog - mantisse_bits);
}

uint64_t samples = 0;
// Empty until statistiek_begin or the first measured sample sizes it; rang reads it only when
// gemeten is above 0.
std::vector<uint32_t> tellingen;
uint64_t gemeten = 0;
// Kept beside the table because a vak above 1023 us only knows its lower edge; this keeps the
// maximum exact.
int64_t hoogste = 0;
std::string tekenaar;
double eerste_beeld_ms = -1;
double cpu_begin_s = 0;
timespec wand_begin{};
bool op_virtuele_klok = false;

double cpu_nu_s()
{
    // User plus system time of all threads of the process, so the share of one core in
    // statistiek_tekst can exceed 100 %.
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

double wand_sinds_begin_s()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec - wand_begin.tv_sec) + double(t.tv_nsec - wand_begin.tv_nsec) / 1e9;
}

// Nearest rank: the smallest value with at least p per cent at or below it.
int64_t rang(int procent)
{
    if (gemeten == 0) return 0;
    // The rank rounded up, and at least 1: with 250 measured, the 99th percentile is (24750 + 99)
    // / 100 = 248, the 248th smallest.
    const uint64_t k = std::max<uint64_t>((gemeten * uint64_t(procent) + 99) / 100, 1);
    uint64_t tot = 0;
    for (int v = 0; v < vakken; v++) {
        tot += tellingen[size_t(v)];
        // Gives the lower edge of the vak, so a lateness of 3003 us is reported as 3000.
        if (tot >= k) return std::min(vak_waarde(v), hoogste);
    }
    return hoogste;
}

}  // namespace

void statistiek_begin(bool virtueel)
{
    samples = 0;
    tellingen.assign(size_t(vakken), 0);
    gemeten = 0;
    hoogste = 0;
    tekenaar.clear();
    eerste_beeld_ms = -1;
    // Both baselines are taken here; statistiek_nu and the first frame's time are differences from
    // them.
    cpu_begin_s = cpu_nu_s();
    clock_gettime(CLOCK_MONOTONIC, &wand_begin);
    op_virtuele_klok = virtueel;
}

void statistiek_sample(int64_t te_laat_us)
{
    samples++;
    // Already counted in samples but not in gemeten, so the percentiles rest on scheduled samples
    // only.
    if (te_laat_us < 0) return;
    // Sizes the table if statistiek_begin has not run, as the next line indexes it directly.
    if (tellingen.empty()) tellingen.assign(size_t(vakken), 0);
    tellingen[size_t(vak(te_laat_us))]++;
    gemeten++;
    hoogste = std::max(hoogste, te_laat_us);
}

// A null name becomes the empty string, for which statistiek_tekst leaves the renderer line out.
void statistiek_tekenaar(const char* naam) { tekenaar = naam ? naam : ""; }

// Each call overwrites the time, so it has to be called for the first frame only.
void statistiek_eerste_beeld() { eerste_beeld_ms = wand_sinds_begin_s() * 1000; }

statistiek_cijfers statistiek_nu(int64_t klok_us)
{
    statistiek_cijfers c;
    c.samples = samples;
    c.gemeten = gemeten;
    c.mediaan_us = rang(50);
    c.p99_us = rang(99);
    c.max_us = hoogste;
    c.cpu_s = cpu_nu_s() - cpu_begin_s;
    c.wand_s = wand_sinds_begin_s();
    c.klok_s = double(klok_us) / 1e6;
    c.virtueel = op_virtuele_klok;
    c.tekenaar = tekenaar;
    c.eerste_beeld_ms = eerste_beeld_ms;
    return c;
}

std::string statistiek_tekst(const statistiek_cijfers& c)
{
    char regel[3][200];
    std::snprintf(regel[0], sizeof regel[0], "quintara: stats: %llu control samples in %.3f s of the %s clock\n",
                  static_cast<unsigned long long>(c.samples), c.klok_s, c.virtueel ? "virtual" : "real");
    // Figures of nothing are no figures: n/a, not a median of 0.
    if (c.gemeten == 0)
        std::snprintf(regel[1], sizeof regel[1],
                      "quintara: stats: lateness of sample starts: n/a (no sample with a schedule)\n");
    else
        std::snprintf(regel[1], sizeof regel[1],
                      "quintara: stats: lateness of sample starts: median %lld us, 99th percentile %lld us, "
                      "max %lld us (%llu measured%s)\n",
                      static_cast<long long>(c.mediaan_us), static_cast<long long>(c.p99_us),
                      static_cast<long long>(c.max_us), static_cast<unsigned long long>(c.gemeten),
                      c.virtueel ? "; 0 by construction on the virtual clock" : "");
    // Stays n/a when no wall time has passed, which avoids a division by zero. Example: 0.5 s of
    // processor time in 10 s gives 5.0 %.
    char aandeel[32] = "n/a";
    if (c.wand_s > 0) std::snprintf(aandeel, sizeof aandeel, "%.1f %%", 100.0 * c.cpu_s / c.wand_s);
    std::snprintf(regel[2], sizeof regel[2], "quintara: stats: CPU %.3f s in %.3f s wall time (%s of one core)\n",
                  c.cpu_s, c.wand_s, aandeel);
    std::string tekst = std::string(regel[0]) + regel[1] + regel[2];
    if (!c.tekenaar.empty()) tekst += "quintara: stats: renderer: " + c.tekenaar + "\n";
    if (c.eerste_beeld_ms >= 0) {
        char eerste[80];
        std::snprintf(eerste, sizeof eerste, "quintara: stats: first frame after %.0f ms\n", c.eerste_beeld_ms);
        tekst += eerste;
    }
    return tekst;
}
