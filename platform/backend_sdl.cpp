// SDL2 window backend (being written).
#include <SDL.h>
#include <climits>

#include "platform/runtime.h"

namespace {
bool open(int, int, std::string& reden) { reden = "no window yet"; return false; }
void niets() {}
int64_t geen_beeld() { return INT64_MAX; }
void wacht(int64_t tot_us) { if (tot_us > echte_klok_us()) echte_slaap_tot(tot_us); }
}  // namespace

void sdl_stop() {}

const backend backend_sdl = {"sdl", open, niets, niets, niets, wacht, echte_klok_us, geen_beeld};
