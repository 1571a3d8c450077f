// SPDX-License-Identifier: GPL-2.0-or-later
// Set points from outside the keyboard: a tracking program on the network or
// on a serial line asks for a set position or a set speed, and the control
// loop that runs takes the newest request once per sample.  The servers see
// only this mailbox and the rotator's state published here; the loops see
// only the mailbox.  One thread: no locking.
#pragma once
#include <cstdint>

// What the program is doing, as far as a tracking program may steer it.
enum rot_modus : int8_t {
    modus_menu = 0,
    modus_scan = 1,
    modus_continu = 2,
    modus_regel = 3,
    modus_instellen = 4,
};

// The rotator as the servers' replies describe it.
struct rot_toestand {
    int8_t modus;        // rot_modus
    uint16_t positie;    // heading in encoder counts
    int16_t snelheid;    // counts per sample, + turning right
    float resolutie;     // degrees per count
};

// A set-point change asked for by a command; the loops apply it later.
enum rot_soort : int8_t {
    aanvraag_geen = 0,
    aanvraag_positie,    // azimuth `az` degrees, 0 to 360 (an elevation 0 to 90 is ignored)
    aanvraag_stop,       // in Regel: the set position becomes the position
    aanvraag_park,       // in Regel: the set position becomes 0
    aanvraag_beweeg,     // `procent` 1..100 of the largest set speed, sign = direction
    aanvraag_stilstand,  // in Continu: set speed 0
};

// Where a request came from (rot_aanvraag::bron).
constexpr char bron_net = 'P';     // the rotctld server
constexpr char bron_serieel = 'S'; // a serial-line protocol

// How the trace marks a sample that applied a request: a request of the
// rotctld server by the command letter that steers the loop ('P' set_pos in
// Regel, 'M' move in Continu), one of a serial line by 'S' (the line, not
// rotctld's Stop, whose letter is also S).
constexpr char merk_net_positie = 'P';
constexpr char merk_net_beweeg = 'M';
constexpr char merk_serieel = 'S';
constexpr char trace_merk_van(char bron, bool continu)
{
    if (bron == bron_serieel) return merk_serieel;
    if (bron == bron_net) return continu ? merk_net_beweeg : merk_net_positie;
    return 0;
}

struct rot_aanvraag {
    int8_t soort;        // rot_soort
    double az;
    int16_t procent;
    char bron;           // bron_net or bron_serieel
};

// Whether the mode takes a request of this kind: Regel positions (and their
// stop and park), Continu speeds (and their stop).
bool modus_neemt(int8_t modus, int8_t soort);
// What a stop asks for in the mode: aanvraag_stop in Regel, aanvraag_stilstand
// in Continu, aanvraag_geen where nothing moves.
int8_t stop_in(int8_t modus);

// The mode that runs now; a change drops the requests not yet taken.
void setpunt_modus(int8_t modus);
// The antenna's heading and speed, and the degrees per count of the settings
// in force, every sample and from the main loop.
void setpunt_meld(uint16_t positie, int16_t snelheid, float resolutie);
// The rotator as published.
struct rot_toestand setpunt_toestand();

// Keep a request for the loops: a newer one of the same kind (position or
// speed) replaces one not yet taken.  aanvraag_geen is ignored.
void setpunt_vraag(const struct rot_aanvraag* a);
// The newest position (P, S, K) or speed (M, S) request not yet taken.
bool setpunt_neem_positie(struct rot_aanvraag* a);
bool setpunt_neem_snelheid(struct rot_aanvraag* a);
// Told of every request a loop takes, when set (the recording of a run).
extern void (*setpunt_genomen)(const struct rot_aanvraag* a);

// A position request as a set position of a turn of `aantalpos` counts: the
// nearest count to the azimuth (a full turn wrapping to 0), the position
// itself for a stop, 0 for park.
uint16_t setpositie_van(const struct rot_aanvraag* a, uint16_t positie, uint16_t aantalpos,
                        float resolutie);
// A speed request as a set speed: its share of `hoogste` rounded half away
// from zero, 0 for a stop.
int16_t setsnelheid_van(const struct rot_aanvraag* a, int16_t hoogste);
