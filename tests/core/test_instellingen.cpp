// SPDX-License-Identifier: GPL-2.0-or-later
// The settings' table on its own: each field read and written in its own
// type, shown as the screen shows it, and its range, fixed or on the turn
// of aantalbits (half a turn less one: 2047 at 12 bits).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "core/instellingen.h"
#include "core/parm.h"

namespace {

TEST(Instellingen, EachFieldIsReadAndWrittenInItsOwnType)
{
    struct parm p;
    vul_standaard(&p);
    char t[16];
    const char* verwacht[aantal_velden] = {"12", "50000", "102", "-102", "0.08", "0.08", "1", "1", "500"};
    for (int16_t v = 0; v < aantal_velden; v++) {
        veld_tekst(&p, v, t);
        EXPECT_STREQ(t, verwacht[v]) << instelvelden[v].naam;
    }
    struct parm q = p;
    EXPECT_TRUE(zelfde_instellingen(&p, &q));
    zet_veld(&q, veld_minout, -7);
    zet_veld(&q, veld_Kpir, 0.25);
    zet_veld(&q, veld_periode, 65535);
    EXPECT_EQ(q.minout, -7);
    EXPECT_EQ(q.Kpir, 0.25f);
    EXPECT_EQ(q.periode, 65535);
    EXPECT_EQ(q.maxout, p.maxout);  // its neighbours untouched
    EXPECT_EQ(q.Kpil, p.Kpil);
    EXPECT_FALSE(zelfde_instellingen(&p, &q));
}

TEST(Instellingen, TheRangesAndTheirLines)
{
    struct parm p;
    vul_standaard(&p);  // 12 bits
    struct geval {
        int16_t veld;
        double waarde;
        bool goed;
        const char* regel1;  // when refused
        const char* regel2;
    };
    const double oneindig = std::numeric_limits<double>::infinity();
    const geval gevallen[] = {
        {veld_aantalbits, 1, true, "", ""},
        {veld_aantalbits, 14, true, "", ""},
        {veld_aantalbits, 15, false, "aantalbits buiten bereik", "toegestaan: 1 tot 14 bits"},
        {veld_periode, 152, false, "periode buiten bereik", "toegestaan: 153 tot 65535 \xE6s"},
        {veld_periode, 153, true, "", ""},
        {veld_maxout, 2047, true, "", ""},
        {veld_maxout, 2048, false, "maxout buiten bereik", "bij 12 bits: 1 tot 2047"},
        {veld_maxout, 0, false, "maxout buiten bereik", "bij 12 bits: 1 tot 2047"},
        {veld_minout, -2047, true, "", ""},
        {veld_minout, 0, false, "minout buiten bereik", "bij 12 bits: -2047 tot -1"},
        {veld_Kpr, 1e-3, true, "", ""},
        {veld_Kpr, 0, false, "Kpr moet groter dan 0 zijn", "toegestaan: groter dan 0"},
        {veld_Kpl, 1e-50, false, "Kpl moet groter dan 0 zijn", "toegestaan: groter dan 0"},  // 0 in single precision
        {veld_Kpir, oneindig, false, "Kpir moet groter dan 0 zijn", "toegestaan: groter dan 0"},
        {veld_Tpi, 0, false, "Tpi buiten bereik", "toegestaan: 1 tot 65535 ms"},
    };
    for (const geval& g : gevallen) {
        struct instelmelding m;
        std::memset(&m, 0, sizeof m);
        const std::string w = std::string(instelvelden[g.veld].naam) + " " + std::to_string(g.waarde);
        ASSERT_EQ(controleer_veld(&p, g.veld, g.waarde, &m), g.goed) << w;
        if (g.goed) continue;
        EXPECT_STREQ(m.tekstregel1, g.regel1) << w;
        EXPECT_STREQ(m.tekstregel2, g.regel2) << w;
    }
    // The limits follow the turn: at 8 bits half a turn is 128.
    p.aantalbits = 8;
    char t[48];
    veld_bereik(&p, veld_maxout, t);
    EXPECT_STREQ(t, "bij 8 bits: 1 tot 127");
    p.aantalbits = 1;
    veld_bereik(&p, veld_minout, t);
    EXPECT_STREQ(t, "bij 1 bit is geen grens mogelijk");
}

}  // namespace
