// SPDX-License-Identifier: GPL-2.0-or-later
// quintara: read the command line, start the platform, run the program.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/bode.h"
#include "app/demo.h"
#include "app/options.h"
#include "app/samenvatting.h"
#include "app/servers.h"
#include "core/trace.h"
#include "core/uitvoer.h"
#include "host/kies.h"
#include "pc/graphics.h"
#include "runtime/platform.h"
#include "runtime/statistiek.h"

int main(int argc, char** argv)
{
    // The window's helper that asks what OpenGL runs on.
    if (argc == 2 && std::strcmp(argv[1], host_proef_optie) == 0) return host_proef();
    opdracht o;
    std::string fout = lees_opties(argc, argv, o);
    if (fout.empty() && !o.hulp && !o.versie) fout = controleer_uitvoer(o);
    if (!fout.empty()) {
        std::fprintf(stderr, "quintara: %s\n", fout.c_str());
        return 2;
    }
    if (o.hulp) {
        std::fputs(hulptekst().c_str(), stdout);
        return 0;
    }
    if (o.versie) {
        std::printf("%s\n", versie_tekstregel().c_str());
        return 0;
    }
    if (o.bode_lus >= 0) return bode_draai(&o.instellingen, &o.bode, o.bode_out, stdout, stderr);
    if (!o.zettingen.empty()) demo_instellingen = &o.instellingen;
    if (!o.trace_summary.empty()) return trace_samenvatting(o.trace_summary.c_str(), o.bits, stdout, stderr);
    o.platform.gastheer = host_kies(o.platform.headless, o.platform.realtime);
    if (!platform_start(o.platform, fout)) {
        std::fprintf(stderr, "quintara: %s\n", opdrachtfout(fout).c_str());
        return 2;
    }
    if (!o.trace.empty() && !trace_open(o.trace.c_str(), !(o.platform.headless && !o.platform.realtime), fout)) {
        std::fprintf(stderr, "quintara: --trace: %s\n", opdrachtfout(fout).c_str());
        platform_stop();
        return 2;
    }
    // The rotator server and the serial line, when asked for, before the
    // program starts.
    fout = o.rotctld.empty() ? "" : rotctld_starten(o.rotctld.c_str(), o.rotctld_stil_s);
    if (fout.empty() && o.serieel.protocol != serieel_aantal) fout = serieel_starten(o.serieel);
    if (!fout.empty()) {
        std::fprintf(stderr, "quintara: %s\n", opdrachtfout(fout).c_str());
        servers_stoppen();
        trace_weg();
        platform_stop();
        return 2;
    }

    int status;
    bool geen_scherm = false;
    try {
        status = DEMO();
        geen_scherm = status == demo_geen_scherm;
    } catch (const platform_einde& einde) {
        status = einde.code;
        try {
            // A window closed or a signal: the program's own end, banner and all.
            if (einde.code == 0 || einde.code > 128) {
                if (einde.code > 128) std::fprintf(stderr, "quintara: %s\n", einde.reden);
                demo_afbreken();
            } else {
                std::fprintf(stderr, "quintara: %s\n", einde.reden);
                closegraph();
            }
        } catch (const platform_einde&) {
        }
    }
    if (geen_scherm) {
        // The run never started: the trace and the recording leave the old
        // files as they were.
        servers_stoppen();
        trace_weg();
        platform_stop();
        return status;
    }
    if (o.stats)
        std::fputs((statistiek_tekst(statistiek_nu(platform_klok_us())) + platform_voorrang_tekst()).c_str(), stderr);
    if (o.stats || !o.platform.headless) std::fputs(platform_script_verslag().c_str(), stderr);
    servers_stoppen();
    // An output that could not be written whole ends the run as a failure
    // of its own, unless a signal or a script that ran out says more.
    bool geschreven = !platform_schrijffout();
    if (!trace_sluit()) {
        std::fprintf(stderr, "quintara: --trace: %s\n", trace_fout().c_str());
        geschreven = false;
    }
    if (!platform_opname_sluit(fout)) {
        std::fprintf(stderr, "quintara: --record: %s\n", fout.c_str());
        geschreven = false;
    }
    if (status == 0 && !geschreven) status = uitvoer_exitcode;
    platform_stop();
    return status;
}
