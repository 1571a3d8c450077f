/*
 * Feeds key scripts as text to lees_script and checks the steps, times and error message that come
 * back. A script is a row of tokens split by white space: keys, waits such as +100, and shot: with
 * a path. Waits add up to a running clock that stamps each following step, and the end time also
 * includes waits after the last step. A refused script must quote the offending token in its
 * error.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/script.h"

namespace {

struct toets_geval {
    const char* token;
    uint8_t code;
    uint8_t scan;  // checked for extended keys only
};

TEST(Script, KeyTokens)
{
    const toets_geval gevallen[] = {
        {"1", '1', 0},         {"r", 'r', 0},         {"R", 'R', 0},          {"?", '?', 0},
        {"esc", 27, 0},        {"ESC", 27, 0},        {"enter", 13, 0},       {"bksp", 8, 0},
        {"tab", 9, 0},         {"space", ' ', 0},     {"plus", '+', 0},       {"up", 0, 72},
        {"down", 0, 80},       {"left", 0, 75},       {"right", 0, 77},       {"alt+left", 0, 155},
        {"alt+right", 0, 157}, {"alt+up", 0, 152},    {"alt+down", 0, 160},   {"home", 0, 71},
        {"end", 0, 79},        {"pgup", 0, 73},       {"pgdn", 0, 81},        {"ins", 0, 82},
        {"del", 0, 83},        {"f1", 0, 59},         {"f10", 0, 68},         {"Alt+Right", 0, 157},
    };
    // Single characters keep their case ("r" and "R" differ), while names ignore it: "ESC" gives
    // 27 just like "esc".
    for (const toets_geval& g : gevallen) {
        toetsscript s;
        std::string fout;
        ASSERT_TRUE(lees_script(g.token, s, fout)) << g.token << ": " << fout;
        ASSERT_EQ(s.stappen.size(), 1u) << g.token;
        EXPECT_FALSE(s.stappen[0].is_shot);
        EXPECT_EQ(s.stappen[0].code, g.code) << g.token;
        // Code 0 marks an extended key, and only then does the scan code tell which key it is.
        if (g.code == 0) {
            EXPECT_EQ(s.stappen[0].scan, g.scan) << g.token;
        }
    }
}

TEST(Script, TimesAddUpAndStepsKeepTheirOrder)
{
    toetsscript s;
    std::string fout;
    // The clock runs 100, then 100 + 350 = 450. The shot takes no time and +0 adds none, so three
    // steps share 450; the final +50 moves only the end, to 500.
    ASSERT_TRUE(lees_script("  +100 1\n+350\tesc shot:uit/a.png 2 +0 +50  ", s, fout)) << fout;
    ASSERT_EQ(s.stappen.size(), 4u);
    EXPECT_EQ(s.stappen[0].tijd_ms, 100);
    EXPECT_EQ(s.stappen[0].code, '1');
    EXPECT_EQ(s.stappen[1].tijd_ms, 450);
    EXPECT_EQ(s.stappen[1].code, 27);
    EXPECT_EQ(s.stappen[2].tijd_ms, 450);
    EXPECT_TRUE(s.stappen[2].is_shot);
    EXPECT_EQ(s.stappen[2].pad, "uit/a.png");
    EXPECT_EQ(s.stappen[3].tijd_ms, 450);
    EXPECT_EQ(s.stappen[3].code, '2');
    EXPECT_EQ(s.eind_ms, 500);

    // The same script object is used again, so the four old steps and the end time must be
    // cleared.
    ASSERT_TRUE(lees_script("", s, fout));
    EXPECT_TRUE(s.stappen.empty());
    EXPECT_EQ(s.eind_ms, 0);
}

TEST(Script, BadTokensAreNamedInTheError)
{
    // Several sit just past a limit: f10 is a key but f11 is not, and 0 and 256 are both refused
    // as a code.
    const char* slecht[] = {"escape", "+", "+1.5", "+-3", "+12x", "+", "shot:", "alt+x", "f11", "\xC3\xA9",
                            "+99999999999", "code:0", "code:256", "scan:256", "code:", "scan:-1", "code:1x",
                            "code:0001", "code", "key:5"};
    for (const char* token : slecht) {
        toetsscript s;
        std::string fout;
        // Good tokens surround the bad one, so the error has to pick out the right word.
        std::string tekst = std::string("+10 1 ") + token + " 2";
        EXPECT_FALSE(lees_script(tekst, s, fout)) << token;
        EXPECT_NE(fout.find(std::string("'") + token + "'"), std::string::npos) << token << " -> " << fout;
    }
}

}  // namespace
