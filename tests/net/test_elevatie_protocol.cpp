// SPDX-License-Identifier: GPL-2.0-or-later
// The protocols with the elevation axis: the replies that carry it and the
// requests for both axes, one axis or the other, and the limits of its
// stops.  The rotator stands at 90 degrees of azimuth and 45 of elevation.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "net/rotctld_protocol.h"
#include "net/serial_protocol.h"

namespace {

using namespace std::string_view_literals;

// Feeds literal protocol input and a hand-made rotator state straight to the parsers, with no
// process or socket, and compares the reply, the request that comes out and the count of serial
// faults. One parameterised body serves the tables: it picks the server or a serial protocol from
// the row. Each row gets its own state, request and reply, so rows do not affect one another. A
// separate test looks for the axis and its stops in the capability dump.
constexpr float res12 = 360.0f / 4096.0f;
constexpr int8_t rotctld = -1;  // the server, else a serieel_soort
constexpr int8_t A = serieel_gs232a, B = serieel_gs232b, E = serieel_easycomm2, E3 = serieel_easycomm3,
                 S = serieel_rot2prog, S1 = serieel_rot1prog;
constexpr int8_t C = modus_continu, R = modus_regel;
// The mode decides which kind a stop command becomes: S gives stil in the rotctld row in C, but
// stop in the GS-232 row in R.
constexpr int8_t geen = aanvraag_geen, pos = aanvraag_positie, stop = aanvraag_stop, stil = aanvraag_stilstand,
                 beweeg = aanvraag_beweeg, park = aanvraag_park;

// One row: what goes in, and what must come out. For a row of kind geen the fields as, az, el and
// procent are not compared, so their zeros are filler; the reply and fouten are compared in every
// row.
struct geval {
    int8_t protocol;
    int8_t modus;
    int16_t el_max;  // 0: the program without the axis
    std::string_view in;
    std::string_view antwoord;
    int8_t soort;
    int8_t as;
    double az, el;
    int16_t procent;
    uint32_t fouten;  // serial faults counted
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of geval.
// The protocol is cast because an int8_t would print as a character.
void PrintTo(const geval& g, std::ostream* os)
{
    *os << int(g.protocol) << " max " << g.el_max << " \"" << std::string(g.in) << "\"";
}

class Elevatie : public ::testing::TestWithParam<geval> {};

// A row with el_max 0 leaves the elevation members at their defaults, and replies must then still
// give zero elevation, as in "AZ90.0 EL0.0".
TEST_P(Elevatie, RepliesAndRequests)
{
    const geval& g = GetParam();
    // 1024 counts of 360/4096 degrees are 90.00 degrees; the elevation's 512 below are 45.00.
    rot_toestand t{g.modus, 1024, 0, res12};
    if (g.el_max != 0) {
        t.elevatie = true;
        t.el_max = g.el_max;
        t.el_positie = 512;
    }
    std::string antwoord;
    rot_aanvraag a;
    uint32_t fouten = 0;
    if (g.protocol == rotctld) {
        rotctld_antwoord(t, g.in, antwoord, a);
    } else {
        // The serial state is new for each row, so a speed set with X2 in one row cannot reach the
        // next. Within a row it must last: "X2\rD\r" moves down at 50 percent, not 100.
        serieel_stand st = serieel_begin(g.protocol);
        serieel_lees(st, t, g.in, antwoord, a);
        fouten = st.fouten;
    }
    EXPECT_EQ(antwoord, g.antwoord);
    // The server branch never touches this counter, so rotctld rows must expect 0.
    EXPECT_EQ(fouten, g.fouten);
    // An assertion that ends the test here, since the remaining fields are worth comparing only
    // when the kind is right.
    ASSERT_EQ(a.soort, g.soort);
    if (g.soort == geen) return;
    EXPECT_EQ(a.as, g.as);
    EXPECT_DOUBLE_EQ(a.az, g.az);
    EXPECT_DOUBLE_EQ(a.el, g.el);
    EXPECT_EQ(a.procent, g.procent);
}

// The capability dump names an az/el rotator with its real stops.
TEST(ElevatieCaps, TheDumpNamesAnAzElRotatorWithItsStops)
{
    for (const int16_t max : {90, 180}) {
        rot_toestand t{modus_regel, 1024, 0, res12, true, max, 0, 0};
        for (const char* regel : {"1", "\\dump_caps"}) {
            std::string antwoord;
            rot_aanvraag a;
            rotctld_antwoord(t, regel, antwoord, a);
            // The elevation lines are joined to the azimuth ones in the search below, so their
            // order and adjacency are checked as well as their text.
            const std::string el = "Min Elevation:\t\t0.00\nMax Elevation:\t\t" + std::to_string(max) + ".00\n";
            EXPECT_NE(antwoord.find("\nRot type:\t\tAz-El\n"), std::string::npos) << antwoord;
            EXPECT_NE(antwoord.find("\nMin Azimuth:\t\t-180.00\nMax Azimuth:\t\t450.00\n" + el), std::string::npos)
                << antwoord;
            EXPECT_NE(antwoord.find("MOVING_EL MOVING_UP MOVING_DOWN \n"), std::string::npos) << antwoord;
        }
    }
}

// The plain reply: bare protocol version and model, then the fields, ending at "done" without an
// RPRT line. The extended form below adds the command's name, labels and "RPRT 0".
constexpr std::string_view dump_90 =
    "1\n1\nmin_az=-180.000000\nmax_az=450.000000\nmin_el=0.000000\nmax_el=90.000000\n"
    "south_zero=0\nrot_type=AzEl\ndone\n";
constexpr std::string_view dump_180_plus =
    "dump_state:\nrotctld Protocol Ver: 1\nRotor Model: 1\nMinimum Azimuth: -180.000000\n"
    "Maximum Azimuth: 450.000000\nMinimum Elevation: 0.000000\nMaximum Elevation: 180.000000\n"
    "South Zero: 0\nrot_type=AzEl\ndone\nRPRT 0\n";

// The upper stop itself is accepted: 90 passes with a stop of 90, while 95 gets -21. Directions 2
// and 4 become +50 and -30 percent on the elevation axis. The same "M 2 50" gets -11 in Regel and
// -1 when there is no elevation axis.
INSTANTIATE_TEST_SUITE_P(
    Rotctld, Elevatie,
    ::testing::Values(
        geval{rotctld, R, 90, "P 120 45", "RPRT 0\n", pos, as_beide, 120, 45, 0, 0},
        geval{rotctld, R, 90, "P -45 0,5", "RPRT 0\n", pos, as_beide, -45, 0.5, 0, 0},
        geval{rotctld, R, 90, "P 120 90", "RPRT 0\n", pos, as_beide, 120, 90, 0, 0},
        geval{rotctld, R, 90, "P 120 95", "RPRT -21\n", geen, 0, 0, 0, 0, 0},
        geval{rotctld, R, 90, "P 120 -0.5", "RPRT -21\n", geen, 0, 0, 0, 0, 0},
        geval{rotctld, R, 180, "P 120 135", "RPRT 0\n", pos, as_beide, 120, 135, 0, 0},
        geval{rotctld, R, 180, "P 120 180.01", "RPRT -21\n", geen, 0, 0, 0, 0, 0},
        // Without the axis the elevation is checked and dropped.
        geval{rotctld, R, 0, "P 120 45", "RPRT 0\n", pos, as_az, 120, 0, 0, 0},
        geval{rotctld, R, 0, "P 120 135", "RPRT -21\n", geen, 0, 0, 0, 0, 0},
        geval{rotctld, R, 90, "p", "90.00\n45.00\n", geen, 0, 0, 0, 0, 0},
        geval{rotctld, R, 90, "+p", "get_pos:\nAzimuth: 90.00\nElevation: 45.00\nRPRT 0\n", geen, 0, 0, 0, 0, 0},
        geval{rotctld, C, 90, "M 2 50", "RPRT 0\n", beweeg, as_el, 0, 0, 50, 0},
        geval{rotctld, C, 90, "M 4 30", "RPRT 0\n", beweeg, as_el, 0, 0, -30, 0},
        geval{rotctld, C, 90, "M 16 30", "RPRT 0\n", beweeg, as_az, 0, 0, 30, 0},
        geval{rotctld, R, 90, "M 2 50", "RPRT -11\n", geen, 0, 0, 0, 0, 0},
        geval{rotctld, C, 0, "M 2 50", "RPRT -1\n", geen, 0, 0, 0, 0, 0},
        geval{rotctld, C, 90, "S", "RPRT 0\n", stil, as_beide, 0, 0, 0, 0},
        geval{rotctld, R, 90, "K", "RPRT 0\n", park, as_beide, 0, 0, 0, 0},
        geval{rotctld, R, 90, "\\dump_state", dump_90, geen, 0, 0, 0, 0, 0},
        geval{rotctld, R, 180, "+\\dump_state", dump_180_plus, geen, 0, 0, 0, 0, 0}));

// W400 is taken as 400 - 360 = 40 degrees, and the empty command after the second carriage return
// neither answers nor cancels it. An elevation beyond the stop is answered "?>" and yields no
// request, not even for azimuth. Without the axis the same 095 is dropped and the azimuth taken,
// where rotctld refuses 135. Refusals here are answered, not counted as faults.
INSTANTIATE_TEST_SUITE_P(
    Gs232, Elevatie,
    ::testing::Values(
        geval{A, R, 90, "W123 045\r", "", pos, as_beide, 123, 45, 0, 0},
        geval{B, R, 180, "W400 135\r\r", "", pos, as_beide, 40, 135, 0, 0},
        geval{A, R, 90, "W123 095\r", "?>\r\n", geen, 0, 0, 0, 0, 0},
        geval{A, R, 0, "W123 095\r", "", pos, as_az, 123, 0, 0, 0},
        geval{A, R, 90, "M123\r", "", pos, as_az, 123, 0, 0, 0},
        geval{A, R, 90, "C2\r", "+0090+0045\r\n", geen, 0, 0, 0, 0, 0},
        geval{B, R, 90, "C2\r", "AZ=090  EL=045\r\n", geen, 0, 0, 0, 0, 0},
        geval{A, R, 90, "B\r", "+0045\r\n", geen, 0, 0, 0, 0, 0},
        geval{B, R, 90, "B\r", "EL=045\r\n", geen, 0, 0, 0, 0, 0},
        geval{A, R, 0, "C2\r", "+0090+0000\r\n", geen, 0, 0, 0, 0, 0},
        geval{A, C, 90, "U\r", "", beweeg, as_el, 0, 0, 100, 0},
        geval{A, C, 90, "X2\rD\r", "", beweeg, as_el, 0, 0, -50, 0},
        geval{A, R, 90, "U\r", "?>\r\n", geen, 0, 0, 0, 0, 0},
        geval{A, C, 0, "U\r", "", geen, 0, 0, 0, 0, 0},
        geval{A, C, 90, "E\r", "", stil, as_el, 0, 0, 0, 0},
        geval{A, C, 90, "A\r", "", stil, as_az, 0, 0, 0, 0},
        geval{A, R, 90, "S\r", "", stop, as_beide, 0, 0, 0, 0}));

// AZ and EL on one line make one request in either order, and so do SA and SE. An elevation beyond
// the stop gets no reply but counts one fault. VU4900 becomes 50 percent, and VD0 becomes -1
// rather than 0, so it is still a move down.
INSTANTIATE_TEST_SUITE_P(
    EasyComm, Elevatie,
    ::testing::Values(
        geval{E, R, 90, "AZ123.0 EL30.5\n", "", pos, as_beide, 123, 30.5, 0, 0},
        geval{E, R, 90, "EL30.5 AZ123.0\n", "", pos, as_beide, 123, 30.5, 0, 0},
        geval{E, R, 90, "EL30\n", "", pos, as_el, 0, 30, 0, 0},
        // Words are joined within a line only: a read of two lines asks
        // what the newest does, as when the lines come one read each.
        geval{E, R, 90, "AZ10\nEL20\n", "", pos, as_el, 0, 20, 0, 0},
        geval{E, R, 90, "EL95\n", "", geen, 0, 0, 0, 0, 1},
        geval{E, R, 180, "AZ-10 EL170\n", "", pos, as_beide, -10, 170, 0, 0},
        geval{E, R, 0, "AZ123.0 EL30.0\n", "", pos, as_az, 123, 0, 0, 0},
        geval{E, R, 90, "AZ EL\n", "AZ90.0 EL45.0\n", geen, 0, 0, 0, 0, 0},
        geval{E, R, 0, "AZ EL\n", "AZ90.0 EL0.0\n", geen, 0, 0, 0, 0, 0},
        geval{E, C, 90, "MU\n", "", beweeg, as_el, 0, 0, 100, 0},
        geval{E, C, 90, "MD\n", "", beweeg, as_el, 0, 0, -100, 0},
        geval{E, C, 0, "MU\n", "", geen, 0, 0, 0, 0, 0},
        geval{E, C, 90, "SA SE\n", "", stil, as_beide, 0, 0, 0, 0},
        geval{E, C, 90, "SE\n", "", stil, as_el, 0, 0, 0, 0},
        geval{E3, C, 90, "VU4900\n", "", beweeg, as_el, 0, 0, 50, 0},
        geval{E3, C, 90, "VD0\n", "", beweeg, as_el, 0, 0, -1, 0},
        geval{E3, C, 0, "VU4900\n", "", geen, 0, 0, 0, 0, 0}));

// Rot2Prog's frames: azimuth and elevation + 360 degrees, PH = PV = 10.
INSTANTIATE_TEST_SUITE_P(
    Spid, Elevatie,
    ::testing::Values(
        geval{S, R, 90,
              "W0000\x0a"
              "0000\x0a\x1f "sv,
              "W\x04\x05\x00\x00\x0a\x04\x00\x05\x00\x0a "sv, geen, 0, 0, 0, 0, 0},
        geval{S, R, 90,
              "W4830\x0a"
              "4050\x0a/ ",
              "", pos, as_beide, 123, 45, 0, 0},
        geval{S, R, 90,
              "W4830\x0a"
              "4560\x0a/ ",
              "", geen, 0, 0, 0, 0, 1},
        geval{S, R, 0,
              "W4830\x0a"
              "4560\x0a/ ",
              "", pos, as_az, 123, 0, 0, 0},
        // Rot1Prog has no elevation on the wire.
        geval{S1, R, 90,
              "W4830\x00"
              "4050\x00/ "sv,
              "", pos, as_az, 123, 0, 0, 0}));

}  // namespace
