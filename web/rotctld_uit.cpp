// The rotator server in the browser: a page cannot listen on a TCP port, so
// the server is never on.  This stands in for net/rotctld_server.cpp and the
// line protocol (net/rotctld_protocol.cpp, whose floating-point charconv
// emscripten's C++ library lacks) in the web build; the program's side of the
// server (net/rotctld.cpp) stays, and finds no requests.
#include <string>

#include "net/rotctld.h"
#include "net/rotctld_protocol.h"
#include "net/rotctld_server.h"

bool rotctld_start(const char*, std::string& fout)
{
    fout = "no rotator server in a browser";
    return false;
}

void rotctld_poll() {}
void rotctld_wacht(int64_t) {}
void rotctld_stop() {}
bool rotctld_aan() { return false; }
uint16_t rotctld_poort() { return 0; }
int rotctld_aantal_clients() { return 0; }

// No client ever sends a line.
bool rotctld_antwoord(const rot_toestand&, std::string_view, std::string&, rot_aanvraag&) { return false; }
