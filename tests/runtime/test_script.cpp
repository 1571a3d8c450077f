// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "pc/console.h"
#include "pc/keys.h"
#include "runtime/script.h"
#include "tests/support/harness.h"

namespace {

// Checks the key script's text format from both sides: lees_script turns text into timed steps or
// an error text, and script_token and script_toets turn a key into its token and back. The parse
// tests hand lees_script a toetsscript and a string fout, then look at the steps, the times or the
// message. The clock tests push the running time up to script_max_us and one step past it. The
// last test goes through the harness instead and reads the scripted keys with getch, so it has to
// stop the harness at its end. A row of this table is one token and the code it must give.
struct toets_geval {
    const char* token;
    uint8_t code;
    uint8_t scan;  // checked for extended keys only
};

// Names are read without regard to case, so esc and ESC both give 27, but a single character
// stands for itself: r and R stay different keys. The plus key needs a name because a token that
// begins with + is a pause.
TEST(Script, KeyTokens)
{
    const toets_geval gevallen[] = {
        {"1", '1', 0},
        {"r", 'r', 0},
        {"R", 'R', 0},
        {"?", '?', 0},
        {"esc", 27, 0},
        {"ESC", 27, 0},
        {"enter", 13, 0},
        {"bksp", 8, 0},
        {"tab", 9, 0},
        {"space", ' ', 0},
        {"plus", '+', 0},
        {"up", 0, 72},
        {"down", 0, 80},
        {"left", 0, 75},
        {"right", 0, 77},
        {"alt+left", 0, 155},
        {"alt+right", 0, 157},
        {"alt+up", 0, 152},
        {"alt+down", 0, 160},
        {"home", 0, 71},
        {"end", 0, 79},
        {"pgup", 0, 73},
        {"pgdn", 0, 81},
        {"ins", 0, 82},
        {"del", 0, 83},
        {"f1", 0, 59},
        {"f10", 0, 68},
        {"Alt+Right", 0, 157},
    };
    for (const toets_geval& g : gevallen) {
        toetsscript s;
        std::string fout;
        // This and the size check are ASSERTs because the lines below index stappen[0], which does
        // not exist after a failed parse.
        ASSERT_TRUE(lees_script(g.token, s, fout)) << g.token << ": " << fout;
        ASSERT_EQ(s.stappen.size(), 1u) << g.token;
        EXPECT_FALSE(s.stappen[0].is_shot);
        EXPECT_EQ(s.stappen[0].code, g.code) << g.token;
        if (g.code == 0) {
            EXPECT_EQ(s.stappen[0].scan, g.scan) << g.token;
        }
    }
}

// Pauses add up: +100 puts the 1 at 100000 us and +350 puts esc at 450000 us. The shot and the 2
// have no pause before them, so they share that time and only their place in stappen keeps them in
// order.
TEST(Script, TimesAddUpAndStepsKeepTheirOrder)
{
    toetsscript s;
    std::string fout;
    ASSERT_TRUE(lees_script("  +100 1\n+350\tesc shot:uit/a.png 2 +0 +50  ", s, fout)) << fout;
    ASSERT_EQ(s.stappen.size(), 4u);
    EXPECT_EQ(s.stappen[0].tijd_us, 100000);
    EXPECT_EQ(s.stappen[0].code, '1');
    EXPECT_EQ(s.stappen[1].tijd_us, 450000);
    EXPECT_EQ(s.stappen[1].code, 27);
    EXPECT_EQ(s.stappen[2].tijd_us, 450000);
    EXPECT_TRUE(s.stappen[2].is_shot);
    // The step carries only pad, with which the path is looked up in paden.
    EXPECT_EQ(s.paden.at(s.stappen[2].pad), "uit/a.png");
    EXPECT_EQ(s.stappen[3].tijd_us, 450000);
    EXPECT_EQ(s.stappen[3].code, '2');
    // The closing +0 +50 belongs to no step but still moves the end: 450000 + 0 + 50000 us. The
    // end can therefore lie after the last step.
    EXPECT_EQ(s.eind_us, 500000);

    // The same s still holds four steps here, so a parse has to replace the old contents, not add
    // to them. Empty text is a valid script.
    ASSERT_TRUE(lees_script("", s, fout));
    EXPECT_TRUE(s.stappen.empty());
    EXPECT_EQ(s.eind_us, 0);
}

TEST(Script, EveryKeyHasATokenThatReadsBackAsIt)
{
    // Code 0 is left out because it marks an extended key, which is told apart by its scan code in
    // the loop below.
    for (int code = 1; code <= 255; code++) {
        uint8_t c = 0, sc = 0;
        const std::string t = script_token(static_cast<uint8_t>(code), 0);
        ASSERT_TRUE(script_toets(t, c, sc)) << code << " -> " << t;
        EXPECT_EQ(c, code) << t;
    }
    for (int scan = 0; scan <= 255; scan++) {
        // Starting c at 1 makes the check for 0 mean something: script_toets must really write it.
        uint8_t c = 1, sc = 0;
        const std::string t = script_token(0, static_cast<uint8_t>(scan));
        ASSERT_TRUE(script_toets(t, c, sc)) << scan << " -> " << t;
        EXPECT_EQ(c, 0) << t;
        EXPECT_EQ(sc, scan) << t;
    }
    // With a code other than 0 the scan code plays no part in the token. Keys with neither a name
    // nor a printable character fall back to code:N or scan:N, which is how all 255 codes and 256
    // scan codes can be written.
    EXPECT_EQ(script_token(27, 1), "esc");
    EXPECT_EQ(script_token('+', 0), "plus");
    EXPECT_EQ(script_token('a', 0), "a");
    EXPECT_EQ(script_token(0, 157), "alt+right");
    EXPECT_EQ(script_token(200, 0), "code:200");
    EXPECT_EQ(script_token(0, 200), "scan:200");
}

TEST(Script, ErrorsSayWhyATokenIsNoKey)
{
    const struct {
        std::string token;
        const char* waarom;
        const char* geciteerd = nullptr;  // how the message quotes it, when not as 'TOKEN'
    } gevallen[] = {
        {"code:0", "code:N takes a key code N of 1 to 255"},
        {"code:256", "code:N takes a key code N of 1 to 255"},
        {"code:1x", "code:N takes a key code N of 1 to 255"},
        {"scan:300", "scan:N takes a scan code N of 0 to 255"},
        {"scan:", "scan:N takes a scan code N of 0 to 255"},
        {"code", "write code:N"},
        {"f11", "the function keys are f1 to f10"},
        {"F12", "the function keys are f1 to f10"},
        {"alt+x", "the Alt keys are alt+left, alt+right, alt+up and alt+down"},
        {"escape", "no key has this name"},
        {"\xC3\xA9", "one printable ASCII character", "'\\xC3\\xA9'"},
        // No control byte reaches the terminal; a NUL does not cut the message.
        {"\x1B[31m\x07", "one printable ASCII character", "'\\x1B[31m\\x07'"},
        {std::string("a\0b\x9B\xFF", 5), "one printable ASCII character", "'a\\x00b\\x9B\\xFF'"},
        {"it's\\", "no key has this name", "'it\\x27s\\x5C'"},
        // At most 40 bytes of it.
        {std::string(41, 'x'), "no key has this name", "'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx'..."},
        {"+", "write plus for the + key"},
        {"+1.5555", "+N needs a number of milliseconds up to 1000000000, with at most three decimals"},
        {"+1.", "+N needs a number of milliseconds"},
        {"shot:", "shot: needs a file name"},
    };
    for (const auto& g : gevallen) {
        toetsscript s;
        std::string fout;
        EXPECT_FALSE(lees_script(g.token, s, fout)) << g.token;
        // A row's own quoting includes the quote marks, since a cut token has its dots after the
        // closing one: 41 times x becomes 40 in quotes and then three dots.
        const std::string geciteerd = g.geciteerd ? g.geciteerd : "'" + g.token + "'";
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test.
        EXPECT_EQ(fout.rfind("bad key script token " + geciteerd + ": ", 0), 0u) << fout;
        EXPECT_NE(fout.find(g.waarom), std::string::npos) << g.token << " -> " << fout;
    }
}

TEST(Script, BadTokensAreNamedInTheError)
{
    const char* slecht[] = {"escape", "+", "+1.5555", "+1.", "+.5", "+-3", "+12x", "+", "shot:", "alt+x", "f11", "\xC3\xA9",
                            "+99999999999", "code:0", "code:256", "scan:256", "code:", "scan:-1", "code:1x",
                            "code:0001", "code", "key:5"};
    for (const char* token : slecht) {
        toetsscript s;
        std::string fout;
        // Good tokens stand on both sides, so one bad token must refuse the whole script and be
        // the one that is named.
        std::string tekst = std::string("+10 1 ") + token + " 2";
        EXPECT_FALSE(lees_script(tekst, s, fout)) << token;
        // Comparing with a std::string compares the characters; two const char pointers would
        // compare addresses.
        const std::string geciteerd = token == std::string("\xC3\xA9") ? "\\xC3\\xA9" : token;
        EXPECT_NE(fout.find("'" + geciteerd + "'"), std::string::npos) << token << " -> " << fout;
    }
}

// The clock may reach script_max_us but not pass it, and a negative clock or step is refused. In
// the rows with INT64_MAX the sum itself does not fit in 64 bits, so adding first and comparing
// afterwards would already overflow.
TEST(Script, TheClockStopsAtItsLimitWithoutOverflow)
{
    const struct {
        int64_t klok, n;
        bool goed;
    } gevallen[] = {
        {0, 0, true},
        {0, script_max_us, true},
        {script_max_us - 1, 1, true},
        {script_max_us, 0, true},
        {script_max_us, 1, false},
        {1, script_max_us, false},
        {INT64_MAX, INT64_MAX, false},
        {script_max_us / 2 + 1, INT64_MAX - 1, false},
        {0, -1, false},
        {-1, 0, false},
    };
    for (const auto& g : gevallen) {
        // script_klok_verder changes its argument, so it gets a copy and the row keeps the old
        // value. After a refusal the clock must be unchanged.
        int64_t klok = g.klok;
        EXPECT_EQ(script_klok_verder(klok, g.n), g.goed) << g.klok << " + " << g.n;
        EXPECT_EQ(klok, g.goed ? g.klok + g.n : g.klok) << g.klok << " + " << g.n;
    }
}

TEST(Script, AScriptPastTheLimitIsRefusedAtTheTokenThatPassesIt)
{
    // 4 611 686 pauses of eleven days and 18 427 387.904 ms reach the limit
    // to the microsecond; one microsecond more passes it.
    const int64_t pauzes = script_max_us / 1000000000000 + 1;
    // The last, shorter pause is included in pauzes, so the loop adds one fewer of the long ones.
    std::string tekst = "x ";
    // A long pause with its space is 12 characters, which makes some 55 MB of text; reserving it
    // avoids copying the string each time it grows.
    tekst.reserve(static_cast<size_t>(pauzes) * 12 + 32);
    for (int64_t k = 0; k + 1 < pauzes; k++) tekst += "+1000000000 ";
    tekst += "+18427387.904 ";
    toetsscript s;
    std::string fout;
    ASSERT_TRUE(lees_script(tekst, s, fout)) << fout;
    EXPECT_EQ(s.eind_us, script_max_us);
    for (const char* voorbij : {"+0.001", "+1000000000"}) {
        EXPECT_FALSE(lees_script(tekst + "y " + voorbij, s, fout)) << voorbij;
        // Tokens count from 1: x is the first, the pauses run from 2 to pauzes + 1, y is pauzes +
        // 2, and the refused pause is pauzes + 3.
        EXPECT_EQ(fout, std::string("bad key script token '") + voorbij +
                            "': the script's time passes 2^62 us (4611686018427387904 us, some 146 000 years) "
                            "at token " +
                            std::to_string(pauzes + 3));
    }
}

TEST(ToetsenScript, ScriptKeysArriveAsCodesAndAFullBufferDropsThem)
{
    // Seventeen keys at the same moment: m and n find the buffer full.
    harness_start("up alt+left 5 a b c d e f g h i j k l m n");
    // An extended key takes one place in the buffer but two reads, 0 and then its scan code. The
    // fifteen keys that fit, up to the l, therefore take seventeen reads.
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 72);
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 155);
    EXPECT_EQ(getch(), '5');
    for (char c = 'a'; c <= 'l'; c++) EXPECT_EQ(getch(), c);
    // Nothing is left, so m and n were dropped and not held back until there was room.
    EXPECT_EQ(toetsen_aantal(), 0);
    harness_stop();
}

}  // namespace
