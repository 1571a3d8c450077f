// SPDX-License-Identifier: GPL-2.0-or-later
// quintara in the browser: no command line; the platform starts with the
// page's canvas and keys, and the program runs as from a PC without parallel
// ports.  Its waits sleep (Asyncify), so calling it from main keeps the page
// alive.  The text it prints goes to the page, which shows it when it ends.
// The scope's chart is drawn on the page below the screen.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "app/demo.h"
#include "core/setpunt.h"
#include "host/kies.h"
#include "runtime/platform.h"

// Which screen the program shows (menu, Scan, Continu, Regel, Instellen), so
// that the page offers the keys of that screen on a touch screen.
extern "C" EMSCRIPTEN_KEEPALIVE int quintara_modus() { return setpunt_toestand().modus; }

int main()
{
    platform_opties o;   // not headless: the browser backend
    o.lpt_gezet = true;  // no parallel ports in a browser
    o.scoop.aan = true;  // the page shows the scope below the screen
    std::string fout;
    o.gastheer = host_kies(o.headless, o.realtime);
    if (!platform_start(o, fout)) {
        std::fprintf(stderr, "quintara: %s\n", fout.c_str());
        return 2;
    }
    int status = DEMO();
    platform_stop();
    return status;
}
