// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/servers.h"

#include "net/rotctld_server.h"
#include "runtime/run.h"
#include "runtime/runtime.h"

static const runtime_bron rotctld_bron = {rotctld_descriptors, rotctld_poll};
static const runtime_bron serieel_bron = {serieel_descriptors, serieel_poll};

std::string rotctld_starten(const char* adres, int32_t stil_s)
{
    std::string fout;
    rotctld_zet_stilgrens(int64_t(stil_s) * 1000000);
    // The program's one real clock: a quiet client's time is real time,
    // whichever clock the run's samples keep.
    rotctld_zet_klok(runtime_echte_klok_us);
    if (!rotctld_start(adres, fout))
        return fout;
    runtime_bron_erbij(&rotctld_bron);
    return "";
}

std::string serieel_starten(const serieel_opties& opties)
{
    std::string fout;
    if (!serieel_start(opties, fout))
        return fout;
    runtime_bron_erbij(&serieel_bron);
    return "";
}

void servers_stoppen()
{
    runtime_bron_weg(&rotctld_bron);
    rotctld_stop();
    runtime_bron_weg(&serieel_bron);
    serieel_stop();
}
