// The counts behind --stats: one lateness per measured sample, kept until
// the end, and the processor time from getrusage.
#include "platform/statistiek.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

uint64_t samples = 0;
// Holds only the samples that had a schedule, so it can be shorter than `samples`. It grows by one
// entry for each of them until statistiek_begin empties it.
std::vector<int64_t> laatheden;
double cpu_begin_s = 0;
timespec wand_begin{};
bool op_virtuele_klok = false;

// User and system time together, over all threads of the process.
double cpu_nu_s()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

double wand_sinds_begin_s()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    // The nanosecond part may be negative and still adds up: from 1.9 s to 3.1 s gives 2 - 0.8 =
    // 1.2.
    return double(t.tv_sec - wand_begin.tv_sec) + double(t.tv_nsec - wand_begin.tv_nsec) / 1e9;
}

// Nearest rank: the smallest value with at least p per cent at or below it.
int64_t rang(const std::vector<int64_t>& gesorteerd, int procent)
{
    if (gesorteerd.empty()) return 0;
    size_t n = gesorteerd.size();
    // Adding 99 rounds the division up: with 10 values, 50 per cent gives rank 5 and 99 per cent
    // rank 10, the largest. Ranks count from 1, hence the - 1 below.
    size_t k = (n * size_t(procent) + 99) / 100;
    return gesorteerd[std::max<size_t>(k, 1) - 1];
}

}  // namespace

// Sets the starting points that statistiek_nu subtracts, so it has to run before the first sample
// is counted.
void statistiek_begin(bool virtueel)
{
    samples = 0;
    laatheden.clear();
    cpu_begin_s = cpu_nu_s();
    clock_gettime(CLOCK_MONOTONIC, &wand_begin);
    op_virtuele_klok = virtueel;
}

void statistiek_sample(int64_t te_laat_us)
{
    samples++;
    // A negative lateness marks a sample without a schedule: it is counted but stays out of the
    // median and the percentile.
    if (te_laat_us >= 0) laatheden.push_back(te_laat_us);
}

statistiek_cijfers statistiek_nu(int64_t klok_us)
{
    statistiek_cijfers c;
    c.samples = samples;
    c.gemeten = laatheden.size();
    // Sorting a copy leaves the collected list untouched, so figures can be taken while samples
    // are still coming in.
    std::vector<int64_t> s = laatheden;
    std::sort(s.begin(), s.end());
    c.mediaan_us = rang(s, 50);
    c.p99_us = rang(s, 99);
    c.max_us = s.empty() ? 0 : s.back();
    c.cpu_s = cpu_nu_s() - cpu_begin_s;
    c.wand_s = wand_sinds_begin_s();
    c.klok_s = double(klok_us) / 1e6;
    c.virtueel = op_virtuele_klok;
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
    char aandeel[32] = "n/a";
    // The share is of one core, so several busy threads can pass 100: 3 s of CPU in 2 s gives
    // 150.0 %. Without elapsed wall time it stays n/a, which avoids a division by zero.
    if (c.wand_s > 0) std::snprintf(aandeel, sizeof aandeel, "%.1f %%", 100.0 * c.cpu_s / c.wand_s);
    std::snprintf(regel[2], sizeof regel[2], "quintara: stats: CPU %.3f s in %.3f s wall time (%s of one core)\n",
                  c.cpu_s, c.wand_s, aandeel);
    return std::string(regel[0]) + regel[1] + regel[2];
}
