// SPDX-License-Identifier: GPL-2.0-or-later
// The screenshots under docs/, written by the program itself from key
// scripts.  Runs only with QUINTARA_DOCS set:
//   QUINTARA_DOCS=1 quintara_tests --gtest_filter='Docs.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/png.h"

namespace {

struct opname {
    const char* bestand;
    const char* opties;
    const char* toetsen;  // "%s" stands for the file
};

const opname opnamen[] = {
    {"main-screen.png", "", "+100 shot:%s 5"},
    {"main-screen-vga.png", "--vga", "+100 shot:%s 5"},
    {"info-screen.png", "", "+100 ? +500 shot:%s x +200 5"},
    {"mode-screen.png", "", "+100 3 +1000 alt+right +700 shot:%s esc +3000 5"},
    {"settings-screen.png", "", "+100 4 +200 down down down down +100 0 . 1 2 +200 shot:%s esc esc +200 5"},
    // The scope 4.5 s into a Regel step of ten degrees, its figures final.
    {"scope-regel.png", "", "+100 3 +1500 alt+right +4500 scopeshot:%s esc +3000 5"},
};

TEST(Docs, Screenshots)
{
    if (!std::getenv("QUINTARA_DOCS")) GTEST_SKIP() << "set QUINTARA_DOCS to write docs/*.png";
    for (const opname& o : opnamen) {
        const std::string pad = std::string(QUINTARA_SRC) + "/docs/" + o.bestand;
        std::string toetsen = o.toetsen;
        toetsen.replace(toetsen.find("%s"), 2, pad);
        const std::string opdracht = std::string(QUINTARA_BIN) + " --headless " + o.opties + " --keys '" +
                                     toetsen + "' > /dev/null";
        EXPECT_EQ(std::system(opdracht.c_str()), 0) << opdracht;
        std::vector<uint8_t> pixels;
        int breedte = 0, hoogte = 0;
        ASSERT_TRUE(lees_png(pad.c_str(), pixels, breedte, hoogte)) << pad;
        EXPECT_EQ(breedte, 640);
        const bool scoop = std::string(o.bestand).rfind("scope", 0) == 0;
        EXPECT_EQ(hoogte, scoop || std::string(o.opties) == "--vga" ? 480 : 350);
    }
}

}  // namespace
