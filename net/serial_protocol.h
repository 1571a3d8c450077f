// SPDX-License-Identifier: GPL-2.0-or-later
// The rotator-controller protocols of a serial line: Yaesu's GS-232A and
// GS-232B, EasyComm II and III, and SPID's Rot2Prog and Rot1Prog.  Pure:
// the bytes that came in and the rotator's published state go in, the reply
// bytes and the newest set-point request come out, and the record keeps
// what a command left unfinished between two reads.  Nothing else is read
// or written.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/setpunt.h"

enum serieel_soort : int8_t {
    serieel_gs232a,
    serieel_gs232b,
    serieel_easycomm2,
    serieel_rot2prog,
    serieel_easycomm3,
    serieel_rot1prog,
    serieel_aantal,
};

// The longest command line of GS-232 and EasyComm, without its end.
constexpr int serieel_max_tekstregel = 128;
// GS-232's answer to what it does not take.
constexpr char gs232_onbekend[] = "?>\r\n";

// What went wrong with input, for the one report of the line.
enum serieel_fout : int8_t {
    serieel_geen_fout = 0,
    fout_onbekend,      // a command the protocol does not know, or a bad value
    fout_te_lang,       // a line over serieel_max_tekstregel bytes
    fout_kader,         // bytes outside a Rot2Prog frame
    fout_afgebroken,    // a client went away in the middle of a command
    fout_niet_genomen,  // a command the mode does not take, in a protocol
                        // without an error reply
    serieel_fout_soorten,
};

struct serieel_stand {
    int8_t protocol;                   // serieel_soort
    char buf[serieel_max_tekstregel];  // the unfinished line or frame
    uint16_t lengte;
    bool overslaan;       // dropping the rest of an over-long line, or
                          // bytes up to the start of a frame
    int8_t stap;          // GS-232 rotation speed X1..X4 of R and L
    uint32_t fouten;      // faulty commands and frames so far
    int8_t laatste_fout;  // serieel_fout of the last of them
};

// The start of a line in `protocol`: nothing read, GS-232 at speed X4.
serieel_stand serieel_begin(int8_t protocol);

// Reads `in` on from where the last call left off.  Appends every reply to
// `antwoord` and sets `aanvraag` (bron_serieel) to the newest set-point
// change asked for, soort aanvraag_geen when there is none.  One call sees
// one state of the rotator, so every change it accepts is of one kind.
void serieel_lees(serieel_stand& st, const rot_toestand& t, std::string_view in,
                  std::string& antwoord, rot_aanvraag& aanvraag);

// A client went away: what it left unfinished is dropped (and counted when
// there was any); the line reads on as new.
void serieel_afbreken(serieel_stand& st);

// The protocol names of --serial ("gs232a", "gs232b", "easycomm2", "rot2prog",
// "easycomm3", "rot1prog").
const char* serieel_naam(int8_t protocol);
// The protocol of a name; serieel_aantal for none.
int8_t serieel_van_naam(std::string_view naam);

// The protocol families, one line or one frame at a time (serieel_lees
// frames the lines of the first two; spid_lees the frames of the others).
void gs232_tekstregel(serieel_stand& st, const rot_toestand& t, std::string_view tekstregel,
                      std::string& antwoord, rot_aanvraag& aanvraag);
void easycomm_tekstregel(serieel_stand& st, const rot_toestand& t, std::string_view tekstregel,
                         std::string& antwoord, rot_aanvraag& aanvraag);
void spid_lees(serieel_stand& st, const rot_toestand& t, std::string_view in,
               std::string& antwoord, rot_aanvraag& aanvraag);
// Rot1Prog's answer to a status or a stop.
void rot1prog_status(const rot_toestand& t, std::string& antwoord);

// Helpers of the families.  The heading in degrees; a fault counted.
double serieel_graden(const rot_toestand& t);
void serieel_fout(serieel_stand& st, int8_t fout);
// A whole number of 1 to `cijfers` digits and nothing else.
bool serieel_geheel(std::string_view s, int cijfers, int* waarde);
// The first and last byte of a SPID frame, and the kinds of a command
// frame (its byte 11).
constexpr char spid_begin = 'W';
constexpr char spid_eind = ' ';
constexpr char spid_stop = 0x0F;
constexpr char spid_status = 0x1F;
constexpr char spid_zet = 0x2F;
// A change of the set point as the modes allow it, as the rotctld commands
// do: positions (-180 to 450 degrees of azimuth, 0 to the upper stop of
// elevation) and park in Regel, speeds (a share of the largest set speed,
// sign = direction, + up) in Continu, a stop in both; `as` the axes it
// steers, as_az alone without the elevation axis.  False and `aanvraag`
// untouched when the mode or the rotator does not take it.
bool serieel_positie(const rot_toestand& t, int8_t as, double az, double el, rot_aanvraag& aanvraag);
bool serieel_park(const rot_toestand& t, rot_aanvraag& aanvraag);
bool serieel_beweeg(const rot_toestand& t, int8_t as, int16_t procent, rot_aanvraag& aanvraag);
bool serieel_stop(const rot_toestand& t, int8_t as, rot_aanvraag& aanvraag);
// A second request of one line joined to the first: an azimuth's and an
// elevation's position or stop of the same kind become one for both axes;
// anything else replaces it.
void serieel_samen(rot_aanvraag& aanvraag, const rot_aanvraag& nieuw);
// The elevation in degrees.
double serieel_el_graden(const rot_toestand& t);
