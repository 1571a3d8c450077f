// SPDX-License-Identifier: GPL-2.0-or-later
// quintara in the browser: the runtime starts with the page's canvas and
// keys, and the program runs as from a PC without parallel ports.  Its waits
// sleep (Asyncify), so calling it from main keeps the page alive.  The text
// it prints goes to the page, which shows it when it ends.  The scope's
// chart is drawn on the page below the screen.  The page gives the command
// line: --record FILE (in the page's memory; it saves what is recorded on
// request), to play a recording, --keys-file FILE, and with the page's
// option ?elevation[=MAX] --elevation[=MAX].
#include <emscripten.h>

#include <cerrno>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include "app/demo.h"
#include "core/elevatie.h"
#include "core/setpunt.h"
#include "core/uitvoer.h"
#include "host/kies.h"
#include "runtime/run.h"
#include "runtime/runtime.h"
#include "runtime/script.h"

// Which screen the program shows (menu, Scan, Continu, Regel, Instellen), so
// that the page offers the keys of that screen on a touch screen.
extern "C" EMSCRIPTEN_KEEPALIVE int quintara_modus() { return setpunt_toestand().modus; }

// While a recording plays: the page holds the user's keys off meanwhile.
extern "C" EMSCRIPTEN_KEEPALIVE int quintara_speelt() { return runtime_script_loopt() ? 1 : 0; }

// The recording's whole lines so far in its file, for the page to save:
// "" when it is whole, else why it is not (it stopped at the bound).
extern "C" EMSCRIPTEN_KEEPALIVE const char* quintara_opname_schrijf()
{
    static std::string fout;
    runtime_opname_schrijf(fout);
    return fout.c_str();
}

namespace {

// The key script of a file the page put in its memory, at most as large as
// a keys file may be; "" or why not.
std::string lees_script(const std::string& pad, std::string& inhoud)
{
    std::ifstream f(pad, std::ios::binary | std::ios::ate);
    if (!f) return "cannot read the keys file " + pad + ": " + std::strerror(errno);
    const std::streamoff n = f.tellg();
    if (n < 0) return "cannot read the keys file " + pad;
    if (static_cast<uint64_t>(n) > script_max_bytes)
        return "the keys file " + pad + " is larger than " + std::to_string(script_max_bytes >> 20) + " MiB";
    inhoud.resize(static_cast<size_t>(n));
    f.seekg(0);
    return f.read(inhoud.data(), n) ? "" : "cannot read the keys file " + pad;
}

// The page's command line: --record FILE, --keys-file FILE, --elevation[=MAX].
std::string lees_opdracht(int argc, char** argv, runtime_opties& p)
{
    for (int i = 1; i < argc; i++) {
        if (std::strncmp(argv[i], "--elevation", 11) == 0 && (argv[i][11] == 0 || argv[i][11] == '=')) {
            const int max = argv[i][11] == 0 ? 90 : std::atoi(argv[i] + 12);
            if (!elevatie_max_geldig(max) || (argv[i][11] == '=' && std::to_string(max) != argv[i] + 12))
                return std::string("bad value '") + argv[i] + "' from the page: the highest elevation is 90 or 180";
            elevatie_kies(static_cast<uint16_t>(max));
            setpunt_elevatie(true, static_cast<int16_t>(max));
            continue;
        }
        const bool record = std::strcmp(argv[i], "--record") == 0;
        if ((!record && std::strcmp(argv[i], "--keys-file") != 0) || i + 1 == argc)
            return std::string("bad option '") + argv[i] + "' from the page";
        const std::string pad = argv[++i];
        if (record) {
            p.opname = pad;
        } else {
            const std::string fout = lees_script(pad, p.keys);
            if (!fout.empty()) return fout;
        }
    }
    return "";
}

}  // namespace

int main(int argc, char** argv)
{
    runtime_opties p;    // not headless: the browser backend
    p.lpt_gezet = true;  // no parallel ports in a browser
    p.scoop.aan = true;  // the page shows the scope below the screen
    // The toolchain starts with a mask of 0777, which leaves a new file
    // unreadable to the page that saves it: the mask of a shell instead.
    umask(022);
    std::string fout = lees_opdracht(argc, argv, p);
    if (!fout.empty()) {
        std::fprintf(stderr, "quintara: %s\n", fout.c_str());
        return 2;
    }
    p.gastheer = host_kies(p.headless, p.realtime);
    if (!runtime_start(p, fout)) {
        std::fprintf(stderr, "quintara: %s\n", fout.c_str());
        return 2;
    }
    int status = DEMO();
    if (!runtime_opname_sluit(fout)) {
        std::fprintf(stderr, "quintara: --record: %s\n", fout.c_str());
        if (status == 0) status = uitvoer_exitcode;
    }
    runtime_stop();
    return status;
}
