// SPDX-License-Identifier: GPL-2.0-or-later
// Headless host: no window, no video.  On the virtual clock time passes
// only when the program waits, so a run takes no longer than its work; the
// real-time variant sleeps instead.
#include <climits>

#include "host/kies.h"
#include "runtime/runtime.h"

namespace {

int64_t virtuele_klok_us = 0;

bool start(const host_diensten&, std::string&)
{
    virtuele_klok_us = 0;
    return true;
}
bool open(int, int, std::string&) { return true; }
void niets() {}
int64_t geen_beeld() { return INT64_MAX; }

void wacht_virtueel(int64_t tot_us)
{
    if (tot_us > virtuele_klok_us) virtuele_klok_us = tot_us;
}
int64_t klok_virtueel() { return virtuele_klok_us; }

// Input on a source's descriptors ends the sleep early.
void wacht_echt(int64_t tot_us) { runtime_slaap_met_bronnen(tot_us); }

}  // namespace

void headless_klok_zet(int64_t us) { virtuele_klok_us = us; }

const host host_headless = {"headless", start, niets, open, niets,
                            niets, niets, wacht_virtueel, klok_virtueel, geen_beeld};
const host host_headless_echt = {"headless-realtime", start, niets, open, niets,
                                 niets, niets, wacht_echt, runtime_echte_klok_us, geen_beeld};
