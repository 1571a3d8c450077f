// The rotator server as the program sees it: the modes and loops tell it
// what runs and where the antenna is, and take from it, once per sample, the
// newest set-point change a network client asked for.  All calls are cheap
// and do nothing harmful while the server is off.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "net/rotctld_protocol.h"

// The mode that runs now (rot_modus); a change drops requests not yet taken.
void rotctld_modus(int8_t modus);
// The antenna's heading and speed, every sample and from the main loop.
void rotctld_positie(uint16_t positie, int16_t snelheid);

// Regel: the newest P, S or K not yet taken, as a set position of a turn of
// `aantalpos` counts (S: `positie`, K: 0, P: azimuth / resolutie rounded, a
// full turn wrapping to 0).  False when there is none.
bool rotctld_neem_setpositie(uint16_t positie, uint16_t aantalpos, uint16_t* setpositie);
// Continu: the newest M or S not yet taken, as a set speed (M: its share of
// rotctld_maxsetsnelheid, S: 0).  False when there is none.
bool rotctld_neem_setsnelheid(int16_t* setsnelheid);

// The largest set speed that Up reaches: the largest v with v * permin < 30.
int16_t rotctld_maxsetsnelheid(float permin);

// One command line of a client: its reply is appended to `antwoord`, a
// set-point change is kept for the loops.  False when the client closes.
bool rotctld_regel(std::string_view regel, std::string& antwoord);
