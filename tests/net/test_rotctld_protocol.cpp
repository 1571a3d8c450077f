// SPDX-License-Identifier: GPL-2.0-or-later
// The rotctld command lines and their replies, in every mode of the program.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "net/rotctld_protocol.h"
#include "tests/net/rotctld_antwoorden.h"

namespace {

// Hands single command lines to rotctld_antwoord together with a made-up rotator state, and
// compares the reply text and the request that comes out; no socket or running program takes part.
// Most cases are geval rows that one parameterised test runs one by one, with a splitter
// confirming that each reply is whole. Separate tests take that splitter, the heading and status
// text, line ends, quitting and number reading on their own. They rest on this step: 360/4096 is
// 0.087890625, which a float holds exactly, so 1024 counts are exactly 90 degrees.
constexpr float res12 = 360.0f / 4096.0f;

// What a rotator at 90 degrees (1024 of 4096 counts) answers.
struct geval {
    // The mode the program is in when the line arrives. The same well-formed "P 90 0" gives RPRT 0
    // in modus_regel and RPRT -11 in modus_menu.
    int8_t modus;
    // A string_view, as one row has a NUL inside the command: its length of 6 is given by hand,
    // where a C string would end after the P.
    std::string_view regel;
    // Only a pointer, so the text must outlive the rows: a literal, or a string at namespace scope
    // such as caps_plus.
    const char* antwoord;
    int8_t soort;     // the set-point request
    // The azimuth as sent, not brought back into one turn: -45 stays -45 and 450 stays 450. Other
    // kinds of request leave it uncompared, and their rows just hold 0.
    double az;        // aanvraag_positie
    // The sign carries the direction: "M 16 50" gives 50 and "M 8 50" gives -50, while the speed
    // in the command itself must be 1 to 100.
    int16_t procent;  // aanvraag_beweeg
};

const char* const dump_plat = rotctld_dump_plat;
const char* const dump_plus = rotctld_dump_plus;
const char* const caps_plat = rotctld_caps_regels;
// The extended reply is the plain one with the long command name in front. It is a std::string
// with static lifetime because a row keeps its c_str(); a temporary would leave that pointer
// dangling.
const std::string caps_plus = std::string("dump_caps:\n") + rotctld_caps_regels;

// googletest finds this through the namespace of geval and uses it to name a failing row; without
// it the output would be the raw bytes of the struct. The mode is cast to int since an int8_t is
// streamed as a character.
void PrintTo(const geval& g, std::ostream* os)
{
    *os << "mode " << int(g.modus) << " \"" << g.regel << '"';
}

// Holds no state of its own: each row runs as a separate test that builds its own rotator state,
// so no row can depend on one before it.
class Protocol : public ::testing::TestWithParam<geval> {};

TEST_P(Protocol, ReplyAndRequest)
{
    const geval& g = GetParam();
    // 1024 counts times 360/4096 is 90.00, and speed 0 means standing still, which is why the rows
    // for "s" expect no flags.
    rot_toestand t{g.modus, 1024, 0, res12};
    std::string antwoord;
    rot_aanvraag a;
    // True even for rows that answer with an error or with nothing: the result tells whether the
    // connection goes on, not whether the command succeeded. ProtocolQuit has the lines that give
    // false.
    EXPECT_TRUE(rotctld_antwoord(t, g.regel, antwoord, a));
    EXPECT_EQ(antwoord, g.antwoord);
    // Each reply is one whole reply of the forms the server tests take a
    // stream of replies apart by.
    static const std::vector<std::regex> vormen = rotctld_vormen("90\\.00");
    std::string rest;
    // An empty reply must split into none and any other into exactly one. This catches a missing
    // line end or two replies run together even where the expected text in the row has the same
    // mistake.
    EXPECT_EQ(rotctld_antwoorden(antwoord, vormen, &rest).size(), antwoord.empty() ? 0u : 1u);
    EXPECT_EQ(rest, "");
    // Compared on each row, so a command that is refused must also ask nothing of the loop, not
    // merely answer with an error.
    EXPECT_EQ(a.soort, g.soort);
    if (g.soort == aanvraag_positie) {
        EXPECT_DOUBLE_EQ(a.az, g.az);
    }
    if (g.soort == aanvraag_beweeg) {
        EXPECT_EQ(a.procent, g.procent);
    }
}

// Short names for the first column of the tables. M outside the quotes is the menu mode; inside a
// command such as "M 16 50" it is the move command.
constexpr int8_t M = modus_menu, SC = modus_scan, C = modus_continu, R = modus_regel,
                 I = modus_instellen;
// Marks a row that must leave no request, be it a question, an error or an empty line.
constexpr int8_t geen = aanvraag_geen;

// Replies that do not depend on the mode.
INSTANTIATE_TEST_SUITE_P(
    Vragen, Protocol,
    ::testing::Values(
        geval{M, "p", "90.00\n0.00\n", geen, 0, 0},
        geval{SC, "\\get_pos", "90.00\n0.00\n", geen, 0, 0},
        geval{R, "p\r", "90.00\n0.00\n", geen, 0, 0},
        geval{I, "  p  ", "90.00\n0.00\n", geen, 0, 0},
        geval{C, "+p", "get_pos:\nAzimuth: 90.00\nElevation: 0.00\nRPRT 0\n", geen, 0, 0},
        geval{M, ";\\get_pos", "get_pos:;Azimuth: 90.00;Elevation: 0.00;RPRT 0\n", geen, 0, 0},
        geval{M, "_", "Quintara DEMO Versie 1.1\n", geen, 0, 0},
        geval{SC, "\\get_info", "Quintara DEMO Versie 1.1\n", geen, 0, 0},
        geval{I, "+_", "get_info:\nInfo: Quintara DEMO Versie 1.1\nRPRT 0\n", geen, 0, 0},
        geval{M, "s", "\n", geen, 0, 0},
        geval{R, "+\\get_status", "get_status:\nStatus flags: \nRPRT 0\n", geen, 0, 0},
        geval{M, "\\dump_state", dump_plat, geen, 0, 0},
        geval{SC, "\\dump_state", dump_plat, geen, 0, 0},
        geval{R, "+\\dump_state", dump_plus, geen, 0, 0},
        geval{M, "1", caps_plat, geen, 0, 0},
        geval{C, "\\dump_caps", caps_plat, geen, 0, 0},
        geval{R, "+\\dump_caps", caps_plus.c_str(), geen, 0, 0},
        geval{R, "1 2", "RPRT -1\n", geen, 0, 0},
        // Nothing for an empty line; unknown commands, a bare prefix, a
        // question mark, a comment and a short form that is not one char.
        geval{M, "", "", geen, 0, 0},
        geval{R, " \t\r", "", geen, 0, 0},
        geval{R, "Z", "RPRT -4\n", geen, 0, 0},
        geval{R, "\\frobnicate 1 2", "RPRT -4\n", geen, 0, 0},
        geval{R, "+", "RPRT -4\n", geen, 0, 0},
        geval{R, "?", "RPRT -4\n", geen, 0, 0},
        geval{R, "# P 10 0", "RPRT -4\n", geen, 0, 0},
        geval{R, "pp", "RPRT -4\n", geen, 0, 0},
        geval{R, "\\", "RPRT -4\n", geen, 0, 0},
        geval{R, "\\set_posX 1 2", "RPRT -4\n", geen, 0, 0},
        geval{R, std::string_view("P\0 1 2", 6), "RPRT -4\n", geen, 0, 0},
        // A get command with an argument too many.
        geval{M, "p 5", "RPRT -1\n", geen, 0, 0},
        geval{M, "+p 5", "get_pos: 5\nRPRT -1\n", geen, 0, 0},
        geval{R, "+P 1 2 3 4 5 6", "set_pos: 1 2 3 4 ...\nRPRT -1\n", geen, 0, 0}));

// set_pos: checked for form, then limits, then the mode.
INSTANTIATE_TEST_SUITE_P(
    SetPos, Protocol,
    ::testing::Values(
        geval{R, "P 90 0", "RPRT 0\n", aanvraag_positie, 90.0, 0},
        geval{R, "P 90.000000 0.000000", "RPRT 0\n", aanvraag_positie, 90.0, 0},
        geval{R, "\\set_pos 10 0", "RPRT 0\n", aanvraag_positie, 10.0, 0},
        geval{R, "P\t0\t0", "RPRT 0\n", aanvraag_positie, 0.0, 0},
        geval{R, "P 360 0", "RPRT 0\n", aanvraag_positie, 360.0, 0},
        geval{R, "P +12.5e1 0", "RPRT 0\n", aanvraag_positie, 125.0, 0},
        geval{R, "P .5 0", "RPRT 0\n", aanvraag_positie, 0.5, 0},
        geval{R, "P -0 0", "RPRT 0\n", aanvraag_positie, 0.0, 0},
        // An elevation is accepted and ignored.
        geval{R, "P 135 10", "RPRT 0\n", aanvraag_positie, 135.0, 0},
        geval{R, "P 135 90", "RPRT 0\n", aanvraag_positie, 135.0, 0},
        // A decimal comma between digits, as trackers send it in German or
        // Dutch locales: exactly the number with a point.
        geval{R, "P 180,25 45,00", "RPRT 0\n", aanvraag_positie, 180.25, 0},
        geval{R, "P 90,5 0", "RPRT 0\n", aanvraag_positie, 90.5, 0},
        geval{R, "P 359,99 0,00", "RPRT 0\n", aanvraag_positie, 359.99, 0},
        geval{R, "P 90 0,0", "RPRT 0\n", aanvraag_positie, 90.0, 0},
        geval{R, "+P 12,5 7,25", "set_pos: 12,5 7,25\nRPRT 0\n", aanvraag_positie, 12.5, 0},
        geval{R, "+P 90 45", "set_pos: 90 45\nRPRT 0\n", aanvraag_positie, 90.0, 0},
        geval{R, "+\\set_pos 20 0", "set_pos: 20 0\nRPRT 0\n", aanvraag_positie, 20.0, 0},
        geval{R, "|P 20 0", "set_pos: 20 0|RPRT 0\n", aanvraag_positie, 20.0, 0},
        // Limits.
        // Azimuths as trackers send them, -180 to 450 (the loop takes them
        // modulo a turn).
        geval{R, "P -45 0", "RPRT 0\n", aanvraag_positie, -45.0, 0},
        geval{R, "P -180 0", "RPRT 0\n", aanvraag_positie, -180.0, 0},
        geval{R, "P 450 0", "RPRT 0\n", aanvraag_positie, 450.0, 0},
        geval{R, "P 360,01 0", "RPRT 0\n", aanvraag_positie, 360.01, 0},
        geval{R, "P 451 0", "RPRT -21\n", geen, 0, 0},
        geval{R, "P 450.001 0", "RPRT -21\n", geen, 0, 0},
        geval{R, "P -180.01 0", "RPRT -21\n", geen, 0, 0},
        geval{M, "P 451 0", "RPRT -21\n", geen, 0, 0},
        geval{R, "+P 451 0", "set_pos: 451 0\nRPRT -21\n", geen, 0, 0},
        geval{R, "P -180,01 0", "RPRT -21\n", geen, 0, 0},
        // The elevation range of \dump_state holds too, in every mode.
        geval{R, "P 20 135", "RPRT -21\n", geen, 0, 0},
        geval{R, "P 20 90.001", "RPRT -21\n", geen, 0, 0},
        geval{R, "P 135 -5.5", "RPRT -21\n", geen, 0, 0},
        geval{R, "P 20 -0,01", "RPRT -21\n", geen, 0, 0},
        geval{M, "P 20 135", "RPRT -21\n", geen, 0, 0},
        geval{R, "+P 20 135", "set_pos: 20 135\nRPRT -21\n", geen, 0, 0},
        // Not a number: other separators, a comma without digits on both
        // sides, words, half numbers, infinities.
        geval{R, "P 90;5 0", "RPRT -1\n", geen, 0, 0},
        geval{R, "P ,5 0", "RPRT -1\n", geen, 0, 0},
        geval{R, "P 90, 0", "RPRT -1\n", geen, 0, 0},
        geval{R, "P 1,2,3 0", "RPRT -1\n", geen, 0, 0},
        geval{R, "P 1,5.5 0", "RPRT -1\n", geen, 0, 0},
        // A decimal comma with an exponent in place of the digits: not 50
        // nor 100000.
        geval{R, "P 5,e1 0", "RPRT -1\n", geen, 0, 0},
        geval{R, "P 1,e5 0", "RPRT -1\n", geen, 0, 0},
        geval{R, "P 90 0,0,0", "RPRT -1\n", geen, 0, 0},
        geval{R, "P 1e400 0", "RPRT -1\n", geen, 0, 0},
        geval{R, "P abc 0", "RPRT -1\n", geen, 0, 0},
        geval{R, "P 90deg 0", "RPRT -1\n", geen, 0, 0},
        geval{R, "P 1e 0", "RPRT -1\n", geen, 0, 0},
        geval{R, "P . 0", "RPRT -1\n", geen, 0, 0},
        geval{R, "P +-5 0", "RPRT -1\n", geen, 0, 0},
        geval{R, "P inf 0", "RPRT -1\n", geen, 0, 0},
        geval{R, "P nan 0", "RPRT -1\n", geen, 0, 0},
        geval{R, "P 1e999 0", "RPRT -1\n", geen, 0, 0},
        geval{R, "P 0x10 0", "RPRT -1\n", geen, 0, 0},
        geval{M, "P abc 0", "RPRT -1\n", geen, 0, 0},
        // Missing or surplus arguments answer at once.
        geval{R, "P 10", "RPRT -1\n", geen, 0, 0},
        geval{R, "P", "RPRT -1\n", geen, 0, 0},
        geval{R, "P 10 0 0", "RPRT -1\n", geen, 0, 0},
        geval{R, "+P 10", "set_pos: 10\nRPRT -1\n", geen, 0, 0},
        // Elsewhere the antenna is not the network's to move.
        geval{M, "P 90 0", "RPRT -11\n", geen, 0, 0},
        geval{SC, "P 90 0", "RPRT -11\n", geen, 0, 0},
        geval{C, "P 90 0", "RPRT -11\n", geen, 0, 0},
        geval{I, "\\set_pos 90 0", "RPRT -11\n", geen, 0, 0},
        geval{I, "+P 90 0", "set_pos: 90 0\nRPRT -11\n", geen, 0, 0}));

// move, stop and park.
INSTANTIATE_TEST_SUITE_P(
    Beweeg, Protocol,
    ::testing::Values(
        geval{C, "M 16 50", "RPRT 0\n", aanvraag_beweeg, 0, 50},
        geval{C, "M 8 50", "RPRT 0\n", aanvraag_beweeg, 0, -50},
        geval{C, "\\move 16 100", "RPRT 0\n", aanvraag_beweeg, 0, 100},
        geval{C, "M 8 1", "RPRT 0\n", aanvraag_beweeg, 0, -1},
        geval{C, "M +16 +7", "RPRT 0\n", aanvraag_beweeg, 0, 7},
        geval{C, "+M 16 50", "move: 16 50\nRPRT 0\n", aanvraag_beweeg, 0, 50},
        geval{C, "M 16 0", "RPRT -1\n", geen, 0, 0},
        geval{C, "M 16 101", "RPRT -1\n", geen, 0, 0},
        geval{C, "M 16 -5", "RPRT -1\n", geen, 0, 0},
        geval{C, "M 2 50", "RPRT -1\n", geen, 0, 0},
        geval{C, "M 4 50", "RPRT -1\n", geen, 0, 0},
        geval{C, "M 16 50.5", "RPRT -1\n", geen, 0, 0},
        geval{C, "M 16 99999", "RPRT -1\n", geen, 0, 0},
        geval{C, "M 16", "RPRT -1\n", geen, 0, 0},
        geval{R, "M 16 50", "RPRT -11\n", geen, 0, 0},
        geval{M, "M 8 50", "RPRT -11\n", geen, 0, 0},
        geval{SC, "M 8 50", "RPRT -11\n", geen, 0, 0},
        geval{I, "M 8 50", "RPRT -11\n", geen, 0, 0},
        geval{M, "M 3 50", "RPRT -1\n", geen, 0, 0},
        geval{R, "S", "RPRT 0\n", aanvraag_stop, 0, 0},
        geval{R, "\\stop", "RPRT 0\n", aanvraag_stop, 0, 0},
        geval{R, "+\\stop", "stop:\nRPRT 0\n", aanvraag_stop, 0, 0},
        geval{C, "S", "RPRT 0\n", aanvraag_stilstand, 0, 0},
        geval{M, "S", "RPRT -11\n", geen, 0, 0},
        geval{SC, "S", "RPRT -11\n", geen, 0, 0},
        geval{I, "S", "RPRT -11\n", geen, 0, 0},
        geval{R, "S 1", "RPRT -1\n", geen, 0, 0},
        geval{R, "K", "RPRT 0\n", aanvraag_park, 0, 0},
        geval{R, "+\\park", "park:\nRPRT 0\n", aanvraag_park, 0, 0},
        geval{C, "K", "RPRT -11\n", geen, 0, 0},
        geval{M, "\\park", "RPRT -11\n", geen, 0, 0},
        geval{SC, "K", "RPRT -11\n", geen, 0, 0},
        geval{I, "K", "RPRT -11\n", geen, 0, 0}));

TEST(ProtocolVormen, AReplyOffByOneByteIsOfNoForm)
{
    // Accepts any heading, where the parameterised test fixes it at 90.00, so a refusal below
    // comes from the form and not from another position.
    const std::vector<std::regex> vormen = rotctld_vormen(rotctld_elke_koers);
    // Near misses: an unlisted code, a lost line end, a turn of 360.00 (the last count, 4095,
    // reads 359.91), a leading zero, one decimal instead of two, a reply cut short, and separators
    // mixed within one reply.
    for (const char* fout : {"RPRT -2\n", "RPRT 1\n", "RPRT -4", "360.00\n0.00\n", "090.00\n0.00\n",
                             "9.5\n0.00\n", "90.00\n0.01\n", "Quintara\n", "MOVING \n",
                             "get_pos:\nAzimuth: 90.00\nRPRT 0\n", "get_pos:;Azimuth: 90.00\nElevation: 0.00;RPRT 0\n",
                             "set_pos: 1 2\nRPRT -4\n", "dump_state:\nrotctld Protocol Ver: 1\nRPRT 0\n",
                             "1\n1\nmin_az=0.000000\n"}) {
        std::string rest;
        EXPECT_TRUE(rotctld_antwoorden(fout, vormen, &rest).empty()) << fout;
        // Nothing may be taken from a text that does not fit: it comes back whole as the rest.
        EXPECT_EQ(rest, fout);
    }
    std::string rest;
    // Splits off the heading with its elevation, then RPRT -21, then the bare newline, which is
    // the status reply of a rotator at rest. That makes three.
    EXPECT_EQ(rotctld_antwoorden("359.91\n0.00\nRPRT -21\n\n#get_info:#Info: Quintara DEMO Versie 1.1#RPRT 0\n",
                                 vormen, &rest)
                  .size(),
              3u);
    // Splitting stops at the first text of no form and does not search on, or the valid "RPRT 0"
    // at the end would be picked out of the rest.
    EXPECT_EQ(rest, "#get_info:#Info: Quintara DEMO Versie 1.1#RPRT 0\n") << "'#' is no separator";
}

// The reply to "p" is rounded, not cut off: 45 counts are 3.955 degrees and read 3.96. A turning
// rotator answers "p" in the same form as one at rest; only "s" shows the movement.
TEST(ProtocolStatus, HeadingAndDirectionOfTurning)
{
    struct {
        uint16_t positie;
        // Only the sign matters in these rows: above zero is reported as turning right, below zero
        // as turning left.
        int16_t snelheid;
        const char* regel;
        const char* antwoord;
    } gevallen[] = {
        {0, 0, "p", "0.00\n0.00\n"},
        {1, 0, "p", "0.09\n0.00\n"},   // 0.087890625
        {45, 3, "p", "3.96\n0.00\n"},  // 3.955078125
        {4095, -1, "p", "359.91\n0.00\n"},
        {100, 5, "s", "MOVING MOVING_AZ MOVING_RIGHT \n"},
        {100, -5, "s", "MOVING MOVING_AZ MOVING_LEFT \n"},
        {100, 5, "+s", "get_status:\nStatus flags: MOVING MOVING_AZ MOVING_RIGHT \nRPRT 0\n"},
    };
    for (const auto& g : gevallen) {
        rot_toestand t{modus_regel, g.positie, g.snelheid, res12};
        std::string antwoord;
        rot_aanvraag a;
        rotctld_antwoord(t, g.regel, antwoord, a);
        EXPECT_EQ(antwoord, g.antwoord) << g.positie << " " << g.regel;
    }
    // Another resolution: 10 bits, 0.3515625 degrees a count.
    rot_toestand t{modus_menu, 1000, 0, 360.0f / 1024.0f};
    std::string antwoord;
    rot_aanvraag a;
    rotctld_antwoord(t, "p", antwoord, a);
    // 1000 counts times 0.3515625 is 351.5625. With the 12-bit step it would read 87.89, so this
    // shows that the step comes from the state and is not fixed in the reply code.
    EXPECT_EQ(antwoord, "351.56\n0.00\n");
}

TEST(ProtocolRegeleinde, CrLfAndCrLfEachEndOneCommand)
{
    struct {
        std::string_view tekst;
        // Index of the first CR or LF, which is also the length of the command before it. npos
        // means that no line is complete yet.
        size_t eind;
    } gevallen[] = {
        {"p\n", 1},
        {"p\r", 1},
        {"p\r\n", 1},
        {"\n", 0},
        {"\r", 0},
        {"p", std::string_view::npos},
        {"", std::string_view::npos},
        {"P 1 2\rp\n", 5},
        {"P 1 2", std::string_view::npos},
    };
    for (const auto& g : gevallen) EXPECT_EQ(rotctld_tekstregeleinde(g.tekst), g.eind) << '"' << g.tekst << '"';

    // As rotctl's "w p" sends it, then a set_pos with LF; and CR LF: each
    // command answered once, the empty line between CR and LF not at all.
    rot_toestand t{modus_regel, 1024, 0, res12};
    for (std::string_view stroom : {std::string_view("p\rP 123.5 10\n"), std::string_view("p\r\nP 123.5 10\r\n")}) {
        // Declared outside the loop because rotctld_antwoord appends to it: the final text is the
        // replies of the whole stream in order.
        std::string antwoord;
        // gevraagd keeps the last real request. In the CR LF stream an empty line follows the
        // set_pos, and a then no longer needs to hold it.
        rot_aanvraag a, gevraagd{};
        while (!stroom.empty()) {
            const size_t eind = rotctld_tekstregeleinde(stroom);
            // Has to end the test at once: with npos, eind + 1 wraps to 0, nothing would be
            // removed and the loop would never finish.
            ASSERT_NE(eind, std::string_view::npos);
            EXPECT_TRUE(rotctld_antwoord(t, stroom.substr(0, eind), antwoord, a));
            if (a.soort != aanvraag_geen) gevraagd = a;
            // Drops one line-end byte only. "p\r\n" thus gives "p" and then an empty command from
            // the LF, which adds no reply.
            stroom.remove_prefix(eind + 1);
        }
        EXPECT_EQ(antwoord, "90.00\n0.00\nRPRT 0\n");
        EXPECT_EQ(gevraagd.soort, aanvraag_positie);
        EXPECT_DOUBLE_EQ(gevraagd.az, 123.5);
    }
}

// False is the sign to close. Upper and lower case, blanks around the letter and the long name all
// count, and "+q" does not even get the header line that other extended commands get.
TEST(ProtocolQuit, QAndQuitCloseWithoutReply)
{
    for (const char* regel : {"q", "Q", "+q", " q ", "\\quit"}) {
        rot_toestand t{modus_regel, 0, 0, res12};
        std::string antwoord;
        rot_aanvraag a;
        EXPECT_FALSE(rotctld_antwoord(t, regel, antwoord, a)) << regel;
        EXPECT_EQ(antwoord, "") << regel;
        // Quitting in the Regel mode asks for no stop or other movement.
        EXPECT_EQ(a.soort, aanvraag_geen);
    }
}

TEST(ProtocolGetal, NumbersWithPointOrCommaWhateverTheLocale)
{
    struct {
        const char* tekst;
        bool goed;
        // Compared only where goed is true; the zeros in the refused rows carry no meaning.
        double waarde;
    } gevallen[] = {
        {"90", true, 90.0},
        {"90.5", true, 90.5},
        {"-1.25", true, -1.25},
        {"+3", true, 3.0},
        {"5.", true, 5.0},
        {".25", true, 0.25},
        {"1E2", true, 100.0},
        {"2.5e-1", true, 0.25},
        {"0.1", true, 0.1},
        {"90,5", true, 90.5},
        {"-1,25", true, -1.25},
        {"+180,25", true, 180.25},
        {"1,5e1", true, 15.0},
        {",5", false, 0},
        {"5,", false, 0},
        {"-,5", false, 0},
        {"1,,5", false, 0},
        {"1.5,5", false, 0},
        {"90;5", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"e5", false, 0},
        {"1e+", false, 0},
        {"1.2.3", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"infinity", false, 0},
        {"++1", false, 0},
        {"--1", false, 0},
        {"1e400", false, 0},
    };
    for (const auto& g : gevallen) {
        // A value that no row expects, so a reader that returns true without storing a number
        // fails the comparison below.
        double w = -99.0;
        EXPECT_EQ(lees_getal(g.tekst, &w), g.goed) << '"' << g.tekst << '"';
        if (g.goed) {
            // Exact equality on purpose, with no tolerance: "90,5" must give the very same double
            // as "90.5", and "0.1" the same one as the literal in the table.
            EXPECT_EQ(w, g.waarde) << g.tekst;
        }
    }
    int16_t i = 0;
    // The lowest int16_t is still accepted; 32768, one above the highest, must be refused and not
    // wrap round to -32768.
    EXPECT_TRUE(lees_geheel("-32768", &i));
    EXPECT_EQ(i, -32768);
    EXPECT_FALSE(lees_geheel("32768", &i));
    // A whole number takes no decimal point, even when the fraction is zero.
    EXPECT_FALSE(lees_geheel("1.0", &i));
    EXPECT_FALSE(lees_geheel("+", &i));
    EXPECT_FALSE(lees_geheel("", &i));
}

}  // namespace
