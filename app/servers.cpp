#include "app/servers.h"

#include "net/rotctld_server.h"
#include "platform/platform.h"

static const platform_bron rotctld_bron = {rotctld_descriptors, rotctld_poll};

bool rotctld_starten(const char* adres, std::string& fout)
{
    if (!rotctld_start(adres, fout))
        return false;
    platform_bron_erbij(&rotctld_bron);
    return true;
}

void servers_stoppen()
{
    platform_bron_weg(&rotctld_bron);
    rotctld_stop();
}
