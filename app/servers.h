// The servers that tracking programs talk to, started for the run: each is
// registered with the platform, whose waits watch its descriptors and whose
// polling calls serve it.
#pragma once
#include <string>

// The rotctld server on "[ADDR:]PORT"; false with a reason.
bool rotctld_starten(const char* adres, std::string& fout);
// Every server started, stopped and unregistered.
void servers_stoppen();
