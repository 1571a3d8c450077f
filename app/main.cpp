// SPDX-License-Identifier: GPL-2.0-or-later
// quintara: read the command line, start the runtime, run the program.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/bode.h"
#include "app/demo.h"
#include "app/options.h"
#include "app/samenvatting.h"
#include "app/servers.h"
#include "core/elevatie.h"
#include "core/setpunt.h"
#include "core/trace.h"
#include "core/uitvoer.h"
#include "host/kies.h"
#include "pc/graphics.h"
#include "runtime/run.h"
#include "runtime/statistiek.h"

// A signal that came before the run could start, while an output that is a
// FIFO waited for its reader: the end a signal always gives.
static int signaal_einde()
{
    std::fprintf(stderr, "quintara: %s\n", runtime_signaal_tekst());
    return 128 + runtime_signaal();
}

int main(int argc, char** argv)
{
    // The window's helper that asks what OpenGL runs on.
    if (argc == 2 && std::strcmp(argv[1], host_proef_optie) == 0) return host_proef();
    // A reader that went away (`| head`) is a failed write like any other:
    // told once, exit 4, and every other output still written.
    std::signal(SIGPIPE, SIG_IGN);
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
    o.runtime.gastheer = host_kies(o.runtime.headless, o.runtime.realtime);
    o.runtime.elevatie = o.elevatie;
    if (!runtime_start(o.runtime, fout)) {
        if (runtime_signaal()) {
            std::fprintf(stderr, "quintara: %s\n", fout.c_str());
            return signaal_einde();
        }
        // No window module: the graphics screen cannot start, not a fault of the command line.
        const bool geen_module = !o.runtime.headless && host_venster_ontbreekt();
        std::fprintf(stderr, "quintara: %s\n", geen_module ? fout.c_str() : opdrachtfout(fout).c_str());
        return geen_module ? 1 : 2;
    }
    elevatie_kies(o.elevatie);
    setpunt_elevatie(o.elevatie != 0, static_cast<int16_t>(o.elevatie));
    trace_met_elevatie(o.elevatie != 0);
    if (!o.trace.empty() && !trace_open(o.trace.c_str(), !(o.runtime.headless && !o.runtime.realtime), fout)) {
        const bool signaal = runtime_signaal() != 0;
        std::fprintf(stderr, "quintara: --trace: %s\n", signaal ? fout.c_str() : opdrachtfout(fout).c_str());
        const int status = signaal ? signaal_einde() : 2;
        runtime_stop();
        return status;
    }
    // The rotator server and the serial line, when asked for, before the
    // program starts.
    fout = o.rotctld.empty() ? "" : rotctld_starten(o.rotctld.c_str(), o.rotctld_stil_s);
    if (fout.empty() && o.serieel.protocol != serieel_aantal) fout = serieel_starten(o.serieel);
    if (!fout.empty()) {
        std::fprintf(stderr, "quintara: %s\n", opdrachtfout(fout).c_str());
        servers_stoppen();
        trace_weg();
        runtime_stop();
        return 2;
    }

    int status;
    bool geen_scherm = false;
    try {
        status = DEMO();
        geen_scherm = status == demo_geen_scherm;
    } catch (const runtime_einde& einde) {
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
        } catch (const runtime_einde&) {
        }
    }
    if (geen_scherm) {
        // The run never started: the trace and the recording leave the old
        // files as they were.
        servers_stoppen();
        trace_weg();
        runtime_stop();
        return status;
    }
    if (o.stats)
        std::fputs((statistiek_tekst(statistiek_nu(runtime_nu())) + runtime_voorrang_tekst()).c_str(), stderr);
    if (o.stats || !o.runtime.headless) std::fputs(runtime_script_verslag().c_str(), stderr);
    servers_stoppen();
    // An output that could not be written whole ends the run as a failure
    // of its own, unless a signal or a script that ran out says more.
    bool geschreven = !runtime_schrijffout();
    if (!trace_sluit()) {
        std::fprintf(stderr, "quintara: --trace: %s\n", trace_fout().c_str());
        geschreven = false;
    }
    if (!runtime_opname_sluit(fout)) {
        std::fprintf(stderr, "quintara: --record: %s\n", fout.c_str());
        geschreven = false;
    }
    // A signal while the last outputs waited for a reader.
    if (status <= 128 && runtime_signaal()) status = signaal_einde();
    if (status == 0 && !geschreven) status = uitvoer_exitcode;
    runtime_stop();
    return status;
}
