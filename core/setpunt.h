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

// The rotator as the servers' replies describe it.  The elevation fields
// are all 0 when the program runs without its elevation axis.
struct rot_toestand {
    int8_t modus;             // rot_modus
    uint16_t positie;         // heading in encoder counts
    int16_t snelheid;         // counts per sample, + turning right
    float resolutie;          // degrees per count (both axes)
    bool elevatie = false;    // the elevation axis exists
    int16_t el_max = 0;       // its upper stop in degrees, 90 or 180 (0 without the axis)
    uint16_t el_positie = 0;  // elevation in encoder counts, 0 at the lower stop
    int16_t el_snelheid = 0;  // counts per sample, + going up
};

// A set-point change asked for by a command; the loops apply it later.
enum rot_soort : int8_t {
    aanvraag_geen = 0,
    aanvraag_positie,    // azimuth `az` degrees (-180 to 450, taken modulo 360) and/or elevation `el`
    aanvraag_stop,       // in Regel: the set position becomes the position
    aanvraag_park,       // in Regel: the set position becomes 0
    aanvraag_beweeg,     // `procent` 1..100 of the largest set speed, sign = direction (+ right, + up)
    aanvraag_stilstand,  // in Continu: set speed 0
};

// The axes a request steers.  as_az (0) is what every request meant before
// the elevation axis; as_beide on a stop or park means every axis there is.
enum rot_as : int8_t {
    as_az = 0,
    as_el = 1,
    as_beide = 2,
};

// Where a request came from (rot_aanvraag::bron).
constexpr char bron_net = 'P';      // the rotctld server
constexpr char bron_serieel = 'S';  // a serial-line protocol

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
    int8_t soort;  // rot_soort
    double az;     // degrees, when `as` is as_az or as_beide on a position
    int16_t procent;
    char bron;          // bron_net or bron_serieel
    int8_t as = as_az;  // rot_as
    double el = 0.0;    // degrees 0 to el_max, when `as` is as_el or as_beide on a position
};

// Whether the request steers the azimuth, the elevation.
bool raakt_az(const struct rot_aanvraag* a);
bool raakt_el(const struct rot_aanvraag* a);

// Whether the mode takes a request of this kind: Regel positions (and their
// stop and park), Continu speeds (and their stop).
bool modus_neemt(int8_t modus, int8_t soort);
// What a stop asks for in the mode: aanvraag_stop in Regel, aanvraag_stilstand
// in Continu, aanvraag_geen where nothing moves.
int8_t stop_in(int8_t modus);

// The mode that runs now; a change drops the requests not yet taken.
void setpunt_modus(int8_t modus);
// Whether the elevation axis exists and its upper stop in degrees (90 or
// 180), once at the start; setpunt_elevatie(false, 0) (the default) is the
// program without it.  Drops the requests not yet taken.
void setpunt_elevatie(bool aan, int16_t el_max);
// The antenna's heading and speed, and the degrees per count of the settings
// in force, every sample and from the main loop.
void setpunt_meld(uint16_t positie, int16_t snelheid, float resolutie);
// The elevation and its speed, every sample beside setpunt_meld.
void setpunt_meld_el(uint16_t el_positie, int16_t el_snelheid);
// The rotator as published.
struct rot_toestand setpunt_toestand();

// Keep a request for the loops: a newer one of the same kind replaces one
// not yet taken.  The kinds: a position (P, S, K in Regel, for either axis or
// both, one at a time), an azimuth speed (M, S in Continu) and an elevation
// speed.  A speed stop for both axes is kept as an azimuth stop and an
// elevation stop, each in its own kind; without the elevation axis it stays
// as it came and the elevation's requests are ignored.  aanvraag_geen is
// ignored.
void setpunt_vraag(const struct rot_aanvraag* a);
// The newest position (P, S, K) or azimuth speed (M, S) request not yet taken.
bool setpunt_neem_positie(struct rot_aanvraag* a);
bool setpunt_neem_snelheid(struct rot_aanvraag* a);
// The newest elevation speed request (as_el) not yet taken.
bool setpunt_neem_el_snelheid(struct rot_aanvraag* a);
// Told of every request a loop takes, when set (the recording of a run).
extern void (*setpunt_genomen)(const struct rot_aanvraag* a);

// A position request as a set position of a turn of `aantalpos` counts: the
// nearest count to the azimuth taken modulo a full turn (-45 degrees is 315,
// 360 is 0), the position itself for a stop, 0 for park.  For a request that
// steers the azimuth (raakt_az); one that does not leaves the set position.
uint16_t setpositie_van(const struct rot_aanvraag* a, uint16_t positie, uint16_t aantalpos,
                        float resolutie);
// A position request as the elevation's set position, for an axis whose
// stop `el_max` degrees lies at that many degrees' counts: the nearest count
// to `el` (held to the stops), the elevation itself for a stop, 0 for park,
// and `el_setpositie` (unchanged) for a request that does not steer it.
uint16_t el_setpositie_van(const struct rot_aanvraag* a, uint16_t el_positie, uint16_t el_setpositie,
                           int16_t el_max, float resolutie);
// A speed request as a set speed: its share of `hoogste` rounded half away
// from zero, 0 for a stop.
int16_t setsnelheid_van(const struct rot_aanvraag* a, int16_t hoogste);
