// SPDX-License-Identifier: GPL-2.0-or-later
// The serial controller protocols: what each command answers and asks of the
// loops in each mode, and the same whether its bytes come in one read, byte
// by byte or in two pieces.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "net/serial_protocol.h"

namespace {

constexpr float res12 = 360.0f / 4096.0f;

using namespace std::string_view_literals;

struct geval {
    int8_t protocol;
    int8_t modus;
    uint16_t positie;  // counts of 4096; 1024 is 90 degrees
    std::string_view in;
    std::string_view antwoord;
    int8_t soort;     // the newest request
    double az;        // aanvraag_positie
    int16_t procent;  // aanvraag_beweeg
    uint32_t fouten;
};

void PrintTo(const geval& g, std::ostream* os)
{
    *os << serieel_naam(g.protocol) << " mode " << int(g.modus) << " at " << g.positie << " \"";
    for (char c : g.in) {
        if (c >= ' ' && c <= '~')
            *os << c;
        else
            *os << "\\x" << std::hex << (static_cast<unsigned>(c) & 0xFF) << std::dec;
    }
    *os << '"';
}

struct uitkomst {
    std::string antwoord;
    rot_aanvraag aanvraag{aanvraag_geen, 0.0, 0, 0};
    uint32_t fouten = 0;
};

// The input in pieces of `stuk` bytes (0: all at once); the newest request
// over all the reads.
uitkomst lees(const geval& g, size_t stuk)
{
    serieel_stand st = serieel_begin(g.protocol);
    rot_toestand t{g.modus, g.positie, 0, res12};
    uitkomst u;
    std::string_view rest = g.in;
    do {
        size_t n = stuk == 0 ? rest.size() : std::min(stuk, rest.size());
        rot_aanvraag a;
        serieel_lees(st, t, rest.substr(0, n), u.antwoord, a);
        EXPECT_EQ(a.bron, bron_serieel);
        if (a.soort != aanvraag_geen)
            u.aanvraag = a;
        rest.remove_prefix(n);
    } while (!rest.empty());
    u.fouten = st.fouten;
    return u;
}

class Serieel : public ::testing::TestWithParam<geval> {};

TEST_P(Serieel, ReplyAndRequestWhateverTheReads)
{
    const geval& g = GetParam();
    for (size_t stuk : {size_t{0}, size_t{1}, g.in.size() / 2 + 1}) {
        SCOPED_TRACE("pieces of " + std::to_string(stuk));
        uitkomst u = lees(g, stuk);
        EXPECT_EQ(u.antwoord, g.antwoord);
        EXPECT_EQ(u.aanvraag.soort, g.soort);
        if (g.soort == aanvraag_positie) {
            EXPECT_DOUBLE_EQ(u.aanvraag.az, g.az);
        }
        if (g.soort == aanvraag_beweeg) {
            EXPECT_EQ(u.aanvraag.procent, g.procent);
        }
        EXPECT_EQ(u.fouten, g.fouten);
    }
}

constexpr int8_t A = serieel_gs232a, B = serieel_gs232b, E = serieel_easycomm2,
                 S = serieel_rot2prog, E3 = serieel_easycomm3, S1 = serieel_rot1prog;
constexpr int8_t M = modus_menu, SC = modus_scan, C = modus_continu, R = modus_regel,
                 I = modus_instellen;
constexpr int8_t geen = aanvraag_geen, pos = aanvraag_positie, stop = aanvraag_stop,
                 stil = aanvraag_stilstand, beweeg = aanvraag_beweeg, park = aanvraag_park;

const std::string lang_128 = "W123" + std::string(121, ' ') + "000\r";
const std::string lang_129 = "W123" + std::string(122, ' ') + "000\rC2\r";

INSTANTIATE_TEST_SUITE_P(
    Gs232, Serieel,
    ::testing::Values(
        // Readings: heading in whole degrees, rounded, 360 read as 0; the
        // elevation field always, 000.
        geval{A, M, 1024, "C2\r", "+0090+0000\r\n", geen, 0, 0, 0},
        geval{A, SC, 1024, "C\r", "+0090\r\n", geen, 0, 0, 0},
        geval{A, I, 1024, "B\r", "+0000\r\n", geen, 0, 0, 0},
        geval{A, R, 1018, "c2\r\n", "+0089+0000\r\n", geen, 0, 0, 0},   // 89.47
        geval{A, R, 1019, "  C2 \r", "+0090+0000\r\n", geen, 0, 0, 0},  // 89.56
        geval{A, R, 4095, "C2\r", "+0000+0000\r\n", geen, 0, 0, 0},     // 359.91
        geval{A, R, 2048, "C2\rC2\r", "+0180+0000\r\n+0180+0000\r\n", geen, 0, 0, 0},
        geval{B, M, 1024, "C2\r", "AZ=090  EL=000\r\n", geen, 0, 0, 0},
        geval{B, R, 1024, "C\r", "AZ=090\r\n", geen, 0, 0, 0},
        geval{B, R, 1024, "B\n", "EL=000\r\n", geen, 0, 0, 0},
        geval{B, R, 0, "C2\r\r", "AZ=000  EL=000\r\n", geen, 0, 0, 0},
        // Bare ends of lines are nothing; nothing is echoed.
        geval{B, R, 1024, "\r\r\n\n\r", "", geen, 0, 0, 0},
        // Set positions in Regel: W with an elevation (ignored), M without;
        // past 360 the overlap, once round and on.
        geval{A, R, 1024, "W123 045\r", "", pos, 123, 0, 0},
        geval{B, R, 1024, "W123 000\r\r", "", pos, 123, 0, 0},
        geval{A, R, 1024, "w7  0\r", "", pos, 7, 0, 0},
        geval{A, R, 1024, "M400\r", "", pos, 40, 0, 0},
        geval{A, R, 1024, "M450\r", "", pos, 90, 0, 0},
        geval{A, R, 1024, "M360\r", "", pos, 360, 0, 0},
        geval{A, R, 1024, "M000\r", "", pos, 0, 0, 0},
        geval{A, R, 1024, "W100 000\rW200 000\r", "", pos, 200, 0, 0},
        // A bad form or value: the controller's error.
        geval{A, R, 1024, "M451\r", "?>\r\n", geen, 0, 0, 1},
        geval{A, R, 1024, "M1234\r", "?>\r\n", geen, 0, 0, 1},
        geval{A, R, 1024, "M\r", "?>\r\n", geen, 0, 0, 1},
        geval{A, R, 1024, "W123\r", "?>\r\n", geen, 0, 0, 1},
        geval{A, R, 1024, "W123 181\r", "?>\r\n", geen, 0, 0, 1},
        geval{A, R, 1024, "W12a 000\r", "?>\r\n", geen, 0, 0, 1},
        geval{A, R, 1024, "M-10\r", "?>\r\n", geen, 0, 0, 1},
        geval{B, R, 1024, "C3\r", "?>\r\n", geen, 0, 0, 1},
        geval{B, R, 1024, "Z\r", "?>\r\n", geen, 0, 0, 1},
        geval{B, R, 1024, "SS\r", "?>\r\n", geen, 0, 0, 1},
        geval{B, R, 1024, "\x00\xff\x1b[A\r"sv, "?>\r\n", geen, 0, 0, 1},
        // A move the mode does not take: the error, no request, no fault.
        geval{A, M, 1024, "W090 000\r", "?>\r\n", geen, 0, 0, 0},
        geval{A, C, 1024, "M090\r", "?>\r\n", geen, 0, 0, 0},
        geval{B, SC, 1024, "S\r", "?>\r\n", geen, 0, 0, 0},
        geval{B, I, 1024, "R\r", "?>\r\n", geen, 0, 0, 0},
        geval{B, R, 1024, "L\r", "?>\r\n", geen, 0, 0, 0},
        // Stops: all (S) and azimuth (A); the elevation's have nothing to do.
        geval{A, R, 1024, "S\r", "", stop, 0, 0, 0},
        geval{A, R, 1024, "A\r", "", stop, 0, 0, 0},
        geval{B, C, 1024, "S\r\r", "", stil, 0, 0, 0},
        geval{A, R, 1024, "E\rU\rD\r", "", geen, 0, 0, 0},
        // Turns in Continu at the speed of the last X, X4 at first.
        geval{A, C, 1024, "R\r", "", beweeg, 0, 100, 0},
        geval{A, C, 1024, "X2\rR\r", "", beweeg, 0, 50, 0},
        geval{B, C, 1024, "X1\r\rL\r\r", "", beweeg, 0, -25, 0},
        geval{B, C, 1024, "X3\rL\rS\r", "", stil, 0, 0, 0},
        geval{B, M, 1024, "X3\r", "", geen, 0, 0, 0},
        geval{A, C, 1024, "X5\rR\r", "?>\r\n", beweeg, 0, 100, 1},
        geval{A, C, 1024, "X\r", "?>\r\n", geen, 0, 0, 1},
        // The line limit: a line of 128 bytes is a command, one longer is
        // one error up to its end.
        geval{A, R, 1024, lang_128, "", pos, 123, 0, 0},
        geval{A, R, 1024, lang_129, "?>\r\n+0090+0000\r\n", geen, 0, 0, 1}));

INSTANTIATE_TEST_SUITE_P(
    EasyComm, Serieel,
    ::testing::Values(
        // Questions: the answers of a line on one line.
        geval{E, M, 1024, "AZ EL \n", "AZ90.0 EL0.0\n", geen, 0, 0, 0},
        geval{E, SC, 1024, "AZ\n", "AZ90.0\n", geen, 0, 0, 0},
        geval{E, I, 1024, "EL\n", "EL0.0\n", geen, 0, 0, 0},
        geval{E, R, 1023, "az el\r\n", "AZ89.9 EL0.0\n", geen, 0, 0, 0},
        geval{E, R, 4095, "AZ\nAZ\n", "AZ359.9\nAZ359.9\n", geen, 0, 0, 0},
        geval{E, R, 0, "EL AZ\n", "EL0.0 AZ0.0\n", geen, 0, 0, 0},
        geval{E, R, 1024, "\n\r\n  \n", "", geen, 0, 0, 0},
        geval{E, R, 1024, "AZ EL", "", geen, 0, 0, 0},
        // Sets in Regel, tokens split by spaces or lines; the elevation
        // ignored.  No error reply: what the mode does not take is counted.
        geval{E, R, 1024, "AZ123.0 EL0.0\n", "", pos, 123, 0, 0},
        geval{E, R, 1024, "AZ123.4\nEL45\n", "", pos, 123.4, 0, 0},
        geval{E, R, 1024, "AZ360 AZ0\n", "", pos, 0, 0, 0},
        geval{E, R, 1024, "AZ10 AZ EL AZ20\n", "AZ90.0 EL0.0\n", pos, 20, 0, 0},
        geval{E, M, 1024, "AZ123.0 EL0.0\n", "", geen, 0, 0, 1},
        geval{E, C, 1024, "AZ123.0 EL0.0\n", "", geen, 0, 0, 1},
        // Azimuths -180 to 450, as trackers send them.
        geval{E, R, 1024, "AZ-45.5\n", "", pos, -45.5, 0, 0},
        geval{E, R, 1024, "AZ450\n", "", pos, 450, 0, 0},
        geval{E, R, 1024, "AZ450.1\n", "", geen, 0, 0, 1},
        geval{E, R, 1024, "AZ-180.1\n", "", geen, 0, 0, 1},
        // A decimal comma, as a tracker in a comma locale writes it.
        geval{E, R, 1024, "AZ12,5\n", "", pos, 12.5, 0, 0},
        geval{E, R, 1024, "AZ12;5\n", "", geen, 0, 0, 1},
        geval{E, R, 1024, "AZabc EL\n", "EL0.0\n", geen, 0, 0, 1},
        geval{E, R, 1024, "EL200\n", "", geen, 0, 0, 1},
        // The elevation's bounds, -90 and 180, are taken (and ignored).
        geval{E, R, 1024, "EL180\n", "", geen, 0, 0, 0},
        geval{E, R, 1024, "EL180.1\n", "", geen, 0, 0, 1},
        geval{E, R, 1024, "EL-90\n", "", geen, 0, 0, 0},
        geval{E, R, 1024, "EL-90.1\n", "", geen, 0, 0, 1},
        // Stops, turns (at the largest set speed) and park.
        geval{E, R, 1024, "SA SE \n", "", stop, 0, 0, 0},
        geval{E, C, 1024, "SA SE \n", "", stil, 0, 0, 0},
        geval{E, M, 1024, "SA SE \n", "", geen, 0, 0, 1},
        geval{E, C, 1024, "MR\n", "", beweeg, 0, 100, 0},
        geval{E, C, 1024, "ML\n", "", beweeg, 0, -100, 0},
        geval{E, R, 1024, "MR\n", "", geen, 0, 0, 1},
        geval{E, C, 1024, "MU MD\n", "", geen, 0, 0, 0},
        geval{E, R, 1024, "PARK\n", "", park, 0, 0, 0},
        geval{E, C, 1024, "PARK\n", "", geen, 0, 0, 1},
        // The radio and port commands are taken without effect; others not.
        geval{E, R, 1024, "UP145800000 UMFM DN435000000 DMUSB AO LO VE RESET\n", "", geen, 0, 0, 0},
        geval{E, R, 1024, "XYZ AZ\n", "AZ90.0\n", geen, 0, 0, 1},
        geval{E, R, 1024, "\x01\xfe\x00\n"sv, "", geen, 0, 0, 1}));

// Rot2Prog frames.  Status and stop are answered with the heading + 360 in
// tenths as values 0 to 9, 10 pulses a degree.
const std::string_view status_frame = "W\0\0\0\0\0\0\0\0\0\0\x1f "sv;
const std::string_view stop_frame = "W\0\0\0\0\0\0\0\0\0\0\x0f "sv;
const std::string_view op90 = "W\x04\x05\x00\x00\x0a\x03\x06\x00\x00\x0a "sv;

INSTANTIATE_TEST_SUITE_P(
    Rot2Prog, Serieel,
    ::testing::Values(
        geval{S, M, 1024, status_frame, op90, geen, 0, 0, 0},
        geval{S, R, 1023, status_frame, "W\x04\x04\x09\x09\x0a\x03\x06\x00\x00\x0a "sv, geen, 0, 0, 0},
        geval{S, R, 4095, status_frame, "W\x07\x01\x09\x09\x0a\x03\x06\x00\x00\x0a "sv, geen, 0, 0, 0},
        geval{S, R, 0, status_frame, "W\x03\x06\x00\x00\x0a\x03\x06\x00\x00\x0a "sv, geen, 0, 0, 0},
        // Sets: the digits over the frame's pulses a degree, less 360.
        geval{S, R, 1024,
              "W4830\x0a"
              "3600\x0a/ ",
              "", pos, 123, 0, 0},
        geval{S, R, 1024,
              "W4834\x0a"
              "3600\x0a/ ",
              "", pos, 123.4, 0, 0},
        geval{S, R, 1024,
              "W0483\x01"
              "0360\x01/ ",
              "", pos, 123, 0, 0},
        geval{S, R, 1024,
              "W0875\x02"
              "0720\x02/ ",
              "", pos, 77.5, 0, 0},
        geval{S, R, 1024,
              "W3500\x0a"
              "3600\x0a/ ",
              "", pos, 350, 0, 0},
        geval{S, R, 1024,
              "W1800\x0a"
              "3600\x0a/ ",
              "", pos, 180, 0, 0},
        geval{S, R, 1024,
              "W9000\x0a"
              "3600\x0a/ ",
              "", pos, 180, 0, 0},
        geval{S, M, 1024,
              "W4830\x0a"
              "3600\x0a/ ",
              "", geen, 0, 0, 1},
        geval{S, C, 1024,
              "W4830\x0a"
              "3600\x0a/ ",
              "", geen, 0, 0, 1},
        // Out of range, pulses 0, digits that are none, a command unknown.
        geval{S, R, 1024,
              "W1799\x0a"
              "3600\x0a/ ",
              "", geen, 0, 0, 1},
        geval{S, R, 1024,
              "W9999\x0a"
              "3600\x0a/ ",
              "", geen, 0, 0, 1},
        geval{S, R, 1024,
              "W0000\x00"
              "0000\x00/ "sv,
              "", geen, 0, 0, 1},
        geval{S, R, 1024,
              "W48:0\x0a"
              "3600\x0a/ ",
              "", geen, 0, 0, 1},
        geval{S, R, 1024,
              "W4830\x0a"
              "3600\x0a? ",
              "", geen, 0, 0, 1},
        // Stop: in Regel and Continu, always with the status.
        geval{S, R, 1024, stop_frame, op90, stop, 0, 0, 0},
        geval{S, C, 1024, stop_frame, op90, stil, 0, 0, 0},
        geval{S, I, 1024, stop_frame, op90, geen, 0, 0, 1},
        // Frames back to back; bytes before a frame, a frame cut short and a
        // frame that does not end in a space are dropped up to the next 'W'.
        geval{S, R, 1024,
              "W4830\x0a"
              "3600\x0a/ W\0\0\0\0\0\0\0\0\0\0\x1f "sv,
              op90, pos, 123, 0, 0},
        geval{S, R, 1024, "\xff\x00 xyz\x1fW\0\0\0\0\0\0\0\0\0\0\x1f "sv, op90, geen, 0, 0, 1},
        geval{S, R, 1024, "W48W\0\0\0\0\0\0\0\0\0\0\x1f "sv, op90, geen, 0, 0, 1},
        geval{S, R, 1024,
              "W4830\x0a"
              "3600\x0a/!W4830\x0a"
              "3600\x0a/ ",
              "", pos, 123, 0, 1},
        geval{S, R, 1024, "W\0\0\0\0\0\0\0\0\0\0\x1f"sv, "", geen, 0, 0, 0}));

// EasyComm III: EasyComm II's commands and the turns at a speed, a hundred
// times the share of the largest set speed less one.
INSTANTIATE_TEST_SUITE_P(
    EasyComm3, Serieel,
    ::testing::Values(
        geval{E3, R, 1024, "AZ EL \n", "AZ90.0 EL0.0\n", geen, 0, 0, 0},
        geval{E3, R, 1024, "AZ123.0 EL0.0\n", "", pos, 123, 0, 0},
        geval{E3, C, 1024, "SA SE \n", "", stil, 0, 0, 0},
        geval{E3, C, 1024, "VR4900\n", "", beweeg, 0, 50, 0},
        geval{E3, C, 1024, "VL1900\n", "", beweeg, 0, -20, 0},
        geval{E3, C, 1024, "VR0000\n", "", beweeg, 0, 1, 0},
        geval{E3, C, 1024, "VR99\n", "", beweeg, 0, 1, 0},
        geval{E3, C, 1024, "VR9900\n", "", beweeg, 0, 100, 0},
        geval{E3, C, 1024, "vl9999\n", "", beweeg, 0, -100, 0},
        geval{E3, C, 1024, "VR4900 SA\n", "", stil, 0, 0, 0},
        geval{E3, C, 1024, "MR\n", "", beweeg, 0, 100, 0},
        geval{E3, C, 1024, "VU4900 VD4900\n", "", geen, 0, 0, 0},
        geval{E3, C, 1024, "VE\n", "", geen, 0, 0, 0},
        geval{E3, R, 1024, "PARK\n", "", park, 0, 0, 0},
        // A turn the mode does not take, a speed that is none.
        geval{E3, R, 1024, "VR4900\n", "", geen, 0, 0, 1},
        geval{E3, M, 1024, "VL4900\n", "", geen, 0, 0, 1},
        geval{E3, C, 1024, "VR\n", "", geen, 0, 0, 1},
        geval{E3, C, 1024, "VR10000\n", "", geen, 0, 0, 1},
        geval{E3, C, 1024, "VR-100\n", "", geen, 0, 0, 1},
        geval{E3, C, 1024, "VU12a\n", "", geen, 0, 0, 1},
        // EasyComm II knows no speeds.
        geval{E, C, 1024, "VR4900\n", "", geen, 0, 0, 1}));

// Rot1Prog: Rot2Prog's frames, the sets in tenths of a degree whatever the
// pulses say; status and stop answered with 5 bytes, the heading + 360 in
// whole degrees as values 0 to 9.
const std::string_view op90_1 = "W\x04\x05\x00 "sv;

INSTANTIATE_TEST_SUITE_P(
    Rot1Prog, Serieel,
    ::testing::Values(
        geval{S1, M, 1024, status_frame, op90_1, geen, 0, 0, 0},
        geval{S1, R, 1018, status_frame, "W\x04\x04\x09 "sv, geen, 0, 0, 0},  // 89.47
        geval{S1, R, 4095, status_frame, "W\x03\x06\x00 "sv, geen, 0, 0, 0},  // 359.91
        geval{S1, R, 2276, status_frame, "W\x05\x06\x00 "sv, geen, 0, 0, 0},  // 200.04
        // Sets as clients send them: whole degrees, PH 0.
        geval{S1, R, 1024, "W5600\0\0\0\0\0\0/ "sv, "", pos, 200, 0, 0},
        geval{S1, R, 1024, "W4830\0\0\0\0\0\0/ "sv, "", pos, 123, 0, 0},
        geval{S1, R, 1024, "W3500\0\0\0\0\0\0/ "sv, "", pos, 350, 0, 0},
        geval{S1, R, 1024, "W8100\0\0\0\0\0\0/ "sv, "", pos, 90, 0, 0},
        geval{S1, R, 1024,
              "W4834\x0a"
              "3600\x0a/ ",
              "", pos, 123.4, 0, 0},
        geval{S1, C, 1024, "W5600\0\0\0\0\0\0/ "sv, "", geen, 0, 0, 1},
        geval{S1, R, 1024, "W1799\0\0\0\0\0\0/ "sv, "", geen, 0, 0, 1},
        geval{S1, R, 1024, "W56 0\0\0\0\0\0\0/ "sv, "", geen, 0, 0, 1},
        geval{S1, R, 1024, "W5600\0\0\0\0\0\0? "sv, "", geen, 0, 0, 1},
        // Stop with the status; frames framed as Rot2Prog's.
        geval{S1, R, 1024, stop_frame, op90_1, stop, 0, 0, 0},
        geval{S1, C, 1024, stop_frame, op90_1, stil, 0, 0, 0},
        geval{S1, I, 1024, stop_frame, op90_1, geen, 0, 0, 1},
        geval{S1, R, 1024, "\xff\x00W5600\0\0\0\0\0\0/ W\0\0\0\0\0\0\0\0\0\0\x1f "sv, op90_1, pos, 200, 0, 1}));

TEST(SerieelNamen, EveryProtocolByItsName)
{
    for (int8_t p = 0; p < serieel_aantal; p++)
        EXPECT_EQ(serieel_van_naam(serieel_naam(p)), p);
    EXPECT_EQ(serieel_van_naam("gs232"), serieel_aantal);
    EXPECT_EQ(serieel_van_naam("GS232A"), serieel_aantal);
    EXPECT_EQ(serieel_van_naam(""), serieel_aantal);
}

TEST(SerieelAfbreken, WhatAClientLeftUnfinishedIsDroppedOnce)
{
    for (int8_t p : {A, E, S, E3, S1}) {
        const bool spid = p == S || p == S1;
        serieel_stand st = serieel_begin(p);
        rot_toestand t{modus_regel, 1024, 0, res12};
        std::string antwoord;
        rot_aanvraag a;
        serieel_lees(st, t, spid ? "W48"sv : "W12"sv, antwoord, a);
        serieel_afbreken(st);
        serieel_afbreken(st);
        EXPECT_EQ(st.fouten, 1u) << serieel_naam(p);
        EXPECT_EQ(st.laatste_fout, fout_afgebroken);
        // The next client's first command is whole.
        serieel_lees(st, t, spid ? status_frame : p == A ? "C2\r"sv
                                                         : "AZ\n"sv,
                     antwoord, a);
        EXPECT_EQ(antwoord, p == S ? op90 : p == S1 ? op90_1
                                        : p == A    ? "+0090+0000\r\n"sv
                                                    : "AZ90.0\n"sv);
    }
}

}  // namespace
