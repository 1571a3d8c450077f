// SPDX-License-Identifier: GPL-2.0-or-later
// The key script's tokens for the requests of tracking programs and its
// pauses to the microsecond: what each reads as, the errors with the
// ranges of the servers, and that what a recording writes reads back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/script.h"
#include "runtime/script_aanvraag.h"

namespace {

// Reads request and pause tokens, compares every field, and writes them out again, so that a
// recording replays as it was made. Requests go through lees_script and come out as a step with
// is_aanvraag set, which aanvraag_token turns back into text. Pauses and the exact doubles are
// tested directly on lees_pauze and lees_aanvraag_token. Refused tokens must give a message that
// names the token and the accepted range. The last test covers the elevation line at the head of a
// script, which script_past compares with the option of the run.
TEST(ScriptAanvraag, TokensReadAsTheRequestsOfTheServers)
{
    // Fields that a request does not use must be zero: a move has only procent, an el: position
    // leaves az at 0. A stop without an axis and a park count for both axes. The serial: prefix
    // changes bron and nothing else.
    const struct {
        const char* token;
        int8_t soort;
        double az;
        int16_t procent;
        char bron;
        int8_t as;
        double el;
    } gevallen[] = {
        {"az:180.25", aanvraag_positie, 180.25, 0, bron_net, as_az, 0.0},
        {"az:0", aanvraag_positie, 0.0, 0, bron_net, as_az, 0.0},
        {"az:360", aanvraag_positie, 360.0, 0, bron_net, as_az, 0.0},
        {"az:-180", aanvraag_positie, -180.0, 0, bron_net, as_az, 0.0},
        {"az:450", aanvraag_positie, 450.0, 0, bron_net, as_az, 0.0},
        {"serial:az:90.5", aanvraag_positie, 90.5, 0, bron_serieel, as_az, 0.0},
        {"azel:120,45", aanvraag_positie, 120.0, 0, bron_net, as_beide, 45.0},
        {"azel:-45.5,0.25", aanvraag_positie, -45.5, 0, bron_net, as_beide, 0.25},
        {"serial:azel:200,180", aanvraag_positie, 200.0, 0, bron_serieel, as_beide, 180.0},
        {"el:30", aanvraag_positie, 0.0, 0, bron_net, as_el, 30.0},
        {"move:100", aanvraag_beweeg, 0.0, 100, bron_net, as_az, 0.0},
        {"move:-1", aanvraag_beweeg, 0.0, -1, bron_net, as_az, 0.0},
        {"serial:move:-40", aanvraag_beweeg, 0.0, -40, bron_serieel, as_az, 0.0},
        {"el:move:-70", aanvraag_beweeg, 0.0, -70, bron_net, as_el, 0.0},
        {"serial:el:move:25", aanvraag_beweeg, 0.0, 25, bron_serieel, as_el, 0.0},
        {"stop", aanvraag_stop, 0.0, 0, bron_net, as_beide, 0.0},
        {"az:stop", aanvraag_stop, 0.0, 0, bron_net, as_az, 0.0},
        {"serial:el:stop", aanvraag_stop, 0.0, 0, bron_serieel, as_el, 0.0},
        {"park", aanvraag_park, 0.0, 0, bron_net, as_beide, 0.0},
        {"serial:park", aanvraag_park, 0.0, 0, bron_serieel, as_beide, 0.0},
    };
    for (const auto& g : gevallen) {
        toetsscript s;
        std::string fout;
        ASSERT_TRUE(lees_script(std::string("+5 ") + g.token, s, fout)) << g.token << ": " << fout;
        // The +5 before the token sets the time to 5000 us but is no step itself.
        ASSERT_EQ(s.stappen.size(), 1u);
        const script_stap& st = s.stappen[0];
        EXPECT_TRUE(st.is_aanvraag) << g.token;
        EXPECT_EQ(st.tijd_us, 5000);
        EXPECT_EQ(st.aanvraag.soort, g.soort) << g.token;
        EXPECT_EQ(st.aanvraag.az, g.az) << g.token;
        EXPECT_EQ(st.aanvraag.procent, g.procent) << g.token;
        EXPECT_EQ(st.aanvraag.bron, g.bron) << g.token;
        EXPECT_EQ(st.aanvraag.as, g.as) << g.token;
        EXPECT_EQ(st.aanvraag.el, g.el) << g.token;
        // A new row must be spelled just as aanvraag_token writes it, or this line fails even when
        // the parse is right.
        EXPECT_EQ(aanvraag_token(st.aanvraag), g.token);
    }
    // A stop in Continu, as the loops take it, is written as the stop it was.
    EXPECT_EQ(aanvraag_token(rot_aanvraag{aanvraag_stilstand, 0.0, 0, bron_net, as_el, 0.0}), "el:stop");
    // Both axes together are written without an axis name. Read back, this text gives
    // aanvraag_stop, so the two kinds share one spelling.
    EXPECT_EQ(aanvraag_token(rot_aanvraag{aanvraag_stilstand, 0.0, 0, bron_serieel, as_beide, 0.0}), "serial:stop");
    toetsscript s;
    std::string fout;
    ASSERT_TRUE(lees_script("3 quit", s, fout)) << fout;
    // The key 3 is step 0, which makes quit step 1.
    EXPECT_TRUE(s.stappen[1].is_einde);
}

// The limits themselves are accepted in the table above, so 450.0001 is just outside and 450 is
// not. Other rows fail on their form: 1e2 would be 100 and within range, but exponents, a leading
// + and a number without a digit before its point are not taken. Form and range errors give the
// same text.
TEST(ScriptAanvraag, OutOfRangeAndMalformedRequestsAreRefusedWithTheRange)
{
    const struct {
        const char* token;
        const char* waarom;
    } gevallen[] = {
        {"az:450.0001", "az:DEG takes an azimuth DEG of -180 to 450 degrees"},
        {"az:-180.5", "-180 to 450 degrees"},
        {"az:", "-180 to 450 degrees"},
        {"az:-", "-180 to 450 degrees"},
        {"az:--5", "-180 to 450 degrees"},
        {"az:1e2", "-180 to 450 degrees"},
        {"az:180,25", "-180 to 450 degrees"},
        {"az:nan", "-180 to 450 degrees"},
        {"az:.5", "-180 to 450 degrees"},
        {"azel:120", "azel:AZ,EL takes an azimuth AZ of -180 to 450 and an elevation EL of 0 to 180"},
        {"azel:120,-1", "elevation EL of 0 to 180"},
        {"azel:120,180.5", "elevation EL of 0 to 180"},
        {"azel:500,10", "azimuth AZ of -180 to 450"},
        {"azel:,10", "azimuth AZ of -180 to 450"},
        {"azel:10,20,30", "elevation EL of 0 to 180"},
        {"el:-5", "el:DEG takes an elevation DEG of 0 to 180"},
        {"el:move:0", "el:move:PCT takes a speed PCT of 1 to 100 %"},
        {"el:stopp", "el:DEG takes"},
        {"move:0", "move:PCT takes a speed PCT of 1 to 100 %"},
        {"move:101", "1 to 100 %"},
        {"move:-101", "1 to 100 %"},
        {"move:+5", "1 to 100 %"},
        {"move:99999", "1 to 100 %"},
        {"serial:esc", "serial: goes before az:DEG, azel:AZ,EL, el:DEG, move:PCT, el:move:PCT, stop, az:stop, el:stop or park"},
        {"serial:", "serial: goes before"},
    };
    for (const auto& g : gevallen) {
        toetsscript s;
        std::string fout;
        // The key before the request is valid, so the message has to name the second token. For a
        // serial: token it quotes the prefix too.
        EXPECT_FALSE(lees_script(std::string("1 ") + g.token, s, fout)) << g.token;
        EXPECT_EQ(fout.rfind(std::string("bad key script token '") + g.token + "': ", 0), 0u) << fout;
        EXPECT_NE(fout.find(g.waarom), std::string::npos) << g.token << " -> " << fout;
    }
}

// A pause is in milliseconds with up to three decimals, so +0.153 is 153 us. Writing drops the
// zeros that are not needed: 12500 us becomes +12.5 and 1000 us becomes +1.
TEST(ScriptAanvraag, PausesToTheMicrosecondReadBackAsWritten)
{
    const struct {
        const char* token;
        int64_t us;
    } gevallen[] = {
        {"+1", 1000},
        {"+0.153", 153},
        {"+12.5", 12500},
        {"+0.001", 1},
        {"+1000000000", 1000000000000},
    };
    for (const auto& g : gevallen) {
        int64_t us = 0;
        std::string reden;
        ASSERT_TRUE(lees_pauze(g.token, us, reden)) << g.token << ": " << reden;
        EXPECT_EQ(us, g.us) << g.token;
        EXPECT_EQ(pauze_token(g.us), g.token);
    }
    int64_t us = 0;
    std::string reden;
    // The limit holds for one pause, down to the microsecond, and the refusal must fill in a
    // reason.
    EXPECT_FALSE(lees_pauze("+1000000000.001", us, reden));
    EXPECT_NE(reden, "");
    // An azimuth a recording writes reads back as the same double.
    for (double az : {0.1, 1.0 / 3.0, 359.99999999999994, 237.27, 1e-9, 5e-324, -1.0 / 3.0, -5e-324}) {
        // The values are chosen to be hard to write: 1/3 needs 17 digits and 5e-324 is the
        // smallest double above zero. Rounding to a fixed number of decimals would turn the latter
        // into 0, and an exponent would be refused on reading. This first form leaves as and el at
        // their defaults.
        rot_aanvraag a{aanvraag_positie, az, 0, bron_net}, b{};
        // The result is a number and not a bool, so it is compared with 1; a plain truth test
        // would let other nonzero values pass.
        ASSERT_EQ(lees_aanvraag_token(aanvraag_token(a), b, reden), 1) << aanvraag_token(a);
        EXPECT_EQ(b.az, az) << aanvraag_token(a);
        // The absolute value keeps the elevation at 0 or above for the negative azimuths, and 360
        // / 7 is about 51, well below 180. The smallest doubles divided by 7 round to 0.
        a = rot_aanvraag{aanvraag_positie, az, 0, bron_net, as_beide, std::abs(az) / 7.0};
        ASSERT_EQ(lees_aanvraag_token(aanvraag_token(a), b, reden), 1) << aanvraag_token(a);
        EXPECT_EQ(b.az, az) << aanvraag_token(a);
        EXPECT_EQ(b.el, a.el) << aanvraag_token(a);
    }
}

}  // namespace

namespace {

TEST(ScriptElevatie, ARecordingOfTheOptionNamesItFirstAndNeedsItToReplay)
{
    toetsscript s;
    std::string fout;
    ASSERT_TRUE(lees_script("elevation:180\n3 +5 azel:10,170", s, fout)) << fout;
    EXPECT_EQ(s.elevatie, 180);
    // The elevation line sets s.elevatie and adds no step, so only the 3 and the azel request
    // count.
    EXPECT_EQ(s.stappen.size(), 2u);
    EXPECT_TRUE(script_past(s, 180, fout));
    // Here 0 is a run without the option. It is refused just like 90, because the value has to be
    // equal to the recorded 180.
    for (uint16_t anders : {0, 90}) {
        EXPECT_FALSE(script_past(s, anders, fout));
        EXPECT_EQ(fout, "the key script was recorded with --elevation=180: replay it with that option");
    }
    // A script without the line runs with or without the option.
    ASSERT_TRUE(lees_script("3 el:45", s, fout)) << fout;
    // The same s held 180 from the first parse, so each parse must set elevatie anew.
    EXPECT_EQ(s.elevatie, 0);
    EXPECT_TRUE(script_past(s, 90, fout));
    EXPECT_TRUE(script_past(s, 0, fout));
    // In turn: the line after a key, a value other than 90 or 180, no value, and a leading zero.
    // One message covers them all.
    for (const char* fout_script : {"3 elevation:90", "elevation:45", "elevation:", "elevation:090"}) {
        EXPECT_FALSE(lees_script(fout_script, s, fout)) << fout_script;
        EXPECT_NE(fout.find("elevation:90 or elevation:180 comes first"), std::string::npos) << fout;
    }
}

}  // namespace
