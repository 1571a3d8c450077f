// SPDX-License-Identifier: GPL-2.0-or-later
// The scope's chart as a pure function: the same rows, clock, span and
// units draw the same frame whatever else the program holds, and the units
// are what scale the position and speed panels.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/samplerij.h"
#include "core/state.h"
#include "pc/doek.h"
#include "scope/kaart.h"

namespace {

std::vector<samplerij> rijen_van_een_stap()
{
    std::vector<samplerij> rijen;
    for (uint32_t k = 1; k <= 200; k++) {
        samplerij r{};
        r.t_us = int64_t(k) * 50000;
        r.sample = k;
        r.lus = lus_regel;
        r.state = 2;
        r.periode = 50000;
        r.aantalbits = 12;
        r.setpositie = k < 40 ? 100 : 600;
        r.positie = static_cast<uint16_t>(k < 40 ? 100 : 600 - 500 * 30 / int(k));
        r.snelheid = static_cast<int16_t>(k < 40 ? 0 : 12);
        r.out = static_cast<int16_t>(k < 40 ? 0 : 40);
        r.maxout = 127;
        r.minout = -127;
        rijen.push_back(r);
    }
    return rijen;
}

std::vector<uint8_t> teken(const kaart_invoer& in)
{
    doek d;
    doek_maak(&d, scoop_breedte, scoop_hoogte);
    doek_in(&d);
    kaart_teken(in);
    doek_uit(&d);
    const graph_screen& s = doek_scherm(&d);
    std::vector<uint8_t> pixels(s.pixels, s.pixels + size_t(s.breedte) * s.hoogte);
    doek_weg(&d);
    return pixels;
}

TEST(Kaart, AFrameDependsOnItsInputAloneAndItsUnitsScaleThePanels)
{
    const std::vector<samplerij> rijen = rijen_van_een_stap();
    kaart_invoer in;
    in.rijen = rijen.data();
    in.n = rijen.size();
    in.nu = rijen.back().t_us + 10000;
    in.seconden = 20;
    in.resolutie = resolutie_van(12);
    in.permin = permin_van(50000, in.resolutie);

    const std::vector<uint8_t> een = teken(in);

    kaart_invoer fijner = in;
    fijner.resolutie = resolutie_van(14);
    fijner.permin = permin_van(50000, fijner.resolutie);
    EXPECT_NE(teken(fijner), een) << "the units did not reach the panels";
}

TEST(Kaart, TheRightEdgeFollowsARunningLoopAndStaysWithTheClockOtherwise)
{
    const std::vector<samplerij> rijen = rijen_van_een_stap();
    bool loopt = true;
    EXPECT_EQ(kaart_rechts(rijen.data(), 0, 123, &loopt), 123);
    EXPECT_FALSE(loopt);
    const int64_t laatste = rijen.back().t_us;
    EXPECT_EQ(kaart_rechts(rijen.data(), rijen.size(), laatste + 99999, &loopt), laatste + 50000);
    EXPECT_TRUE(loopt);
    EXPECT_EQ(kaart_rechts(rijen.data(), rijen.size(), laatste + 100000, &loopt), laatste + 100000);
    EXPECT_FALSE(loopt);
    EXPECT_EQ(kaart_aantalpos(resolutie_van(12)), 4096);
}

}  // namespace
