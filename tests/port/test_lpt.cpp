// SPDX-License-Identifier: GPL-2.0-or-later
// Port discovery: the port panel after the listing and after the handshake
// pass, and the port that is chosen.
#include <gtest/gtest.h>

#include <string>

#include "instruments/paneel.h"
#include "core/parm.h"
#include "pc/graphics.h"
#include "port/lpt.h"
#include "tests/instruments/beeld.h"
#include "tests/support/harness.h"

namespace {

// One case: the four addresses handed to harness_lpt and the text each row must then show. Address
// 0 stands for an absent port; its text stays null and is not read, since the tests expect "NA"
// there.
struct tabel {
    uint16_t adres[4];
    const char* tekst[4];  // the address as the row shows it, "& " and four places
};

// The last case leaves gaps before and between its ports, so an address that moved up to a lower
// row would be noticed.
const tabel tabellen[] = {
    {{0, 0, 0, 0}, {}},
    {{0x378, 0x278, 0, 0}, {"&  378", "&  278"}},
    {{0, 0xABCD, 0, 0x3BC}, {nullptr, "& ABCD", nullptr, "&  3BC"}},
};

struct Lpt : ::testing::TestWithParam<tabel> {
    void SetUp() override
    {
        harness_start();
        const tabel& t = GetParam();
        harness_lpt(t.adres[0], t.adres[1], t.adres[2], t.adres[3]);
        setwritemode(COPY_PUT);
        // Colour 7 is one that none of the colour checks below looks for, so bare background
        // cannot pass for panel or text.
        setfillstyle(SOLID_FILL, 7);
        bar(0, 0, 639, 349);
    }
    void TearDown() override { harness_stop(); }
};

// Rows count from 0; 210 is midway between the panel's 190 and 230, so row 2 has its text at 370
// before pixy.
int rij(int k) { return pixy(210 + 80 * k); }

// Inside the edges of row k's label panel and of its number box with shadow.
rechthoek label_vlak(int k) { return {pixx(125) + 2, pixy(190 + 80 * k) + 2, pixx(390) - 2, pixy(230 + 80 * k) - 2}; }
rechthoek nummer_vak(int k) { return {pixx(45), pixy(190 + 80 * k), pixx(105), pixy(250 + 80 * k)}; }

std::string lpt_tekst(int k) { return "LPT " + std::to_string(k + 1) + " :"; }

void verwacht_leeg_vak(int k)
{
    const rechthoek v = nummer_vak(k);
    // Both corners belong to the rectangle, hence the + 1; the whole area, shadow included, must
    // be colour 1.
    EXPECT_EQ(met_kleur({1}, v).size(), size_t(v.x1 - v.x0 + 1) * (v.y1 - v.y0 + 1)) << "number box " << k + 1;
}

// The label panel of row k shows exactly "LPT k :" in white and `rest` in
// `kleur`, on the cyan face.
void verwacht_label(int k, const std::string& rest, int kleur)
{
    const rechthoek r = label_vlak(k);
    const punten wit = binnen(tekst_punten(pixx(210), rij(k), lpt_tekst(k).c_str()), r);
    const punten andere = binnen(tekst_punten(pixx(310), rij(k), rest.c_str()), r);
    // With white as `kleur` the two texts cannot be told apart by colour, so their union is
    // compared.
    if (kleur == 15) {
        EXPECT_EQ(met_kleur({15}, r), vereniging(wit, andere)) << "row " << k + 1;
    } else {
        EXPECT_EQ(met_kleur({15}, r), wit) << "row " << k + 1;
        EXPECT_EQ(met_kleur({kleur}, r), andere) << "row " << k + 1;
    }
    // Face, white and `kleur` pixels must add up to the whole area. For white the third term is 0,
    // or those pixels would count twice.
    const size_t vlak = size_t(r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1);
    EXPECT_EQ(met_kleur({3}, r).size() + met_kleur({15}, r).size() + (kleur == 15 ? 0 : met_kleur({kleur}, r).size()),
              vlak)
        << "row " << k + 1 << ": traces of an earlier text";
}

TEST_P(Lpt, ListingShowsAddressesAndBlanksAbsentPorts)
{
    const tabel& t = GetParam();
    // Starting from 1 proves that find_lpt itself writes the 0 of an absent port.
    uint16_t adressen[4] = {1, 1, 1, 1};
    int verwacht = 0;
    for (uint16_t a : t.adres) verwacht += a != 0;
    EXPECT_EQ(find_lpt(adressen), verwacht);

    EXPECT_EQ(met_kleur({15}, {pixx(125) + 2, pixy(100) + 2, pixx(390) - 2, pixy(140) - 2}),
              tekst_punten(pixx(255), pixy(120), "Parallelle poorten"));
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(adressen[k], t.adres[k]);
        if (t.adres[k]) {
            verwacht_label(k, t.tekst[k], 15);
            const rechthoek v = {pixx(45) + 2, pixy(190 + 80 * k) + 2, pixx(95) - 2, pixy(230 + 80 * k) - 2};
            EXPECT_EQ(met_kleur({15}, v), tekst_punten(pixx(70), rij(k), std::to_string(k + 1).c_str()));
            EXPECT_TRUE(met_kleur({4}, v).empty());
        } else {
            verwacht_label(k, "NA", 8);
            verwacht_leeg_vak(k);
        }
    }
}

TEST_P(Lpt, HandshakePassMarksEveryPortAndPort4IsChosen)
{
    const tabel& t = GetParam();
    uint16_t adressen[4];
    const int16_t gevonden = find_lpt(adressen);
    if (gevonden) {
        // No port passes the handshake here, so even the addresses just found must come back as 0.
        EXPECT_EQ(aantal_handshake_lpt(adressen), 0);
        for (uint16_t a : adressen) EXPECT_EQ(a, 0);
    }
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        verwacht_label(k, t.adres[k] ? "NH" : "NA", 8);
        verwacht_leeg_vak(k);
    }

    // The whole selection draws the same and always ends on port 4, address 0.
    const std::vector<uint8_t> paneel = beeld();
    // Wiping the screen makes gebruik_lpt draw the whole panel again before the pictures are
    // compared.
    setfillstyle(SOLID_FILL, 7);
    bar(0, 0, 639, 349);
    struct parm p {};
    vul_standaard(&p);
    // Both start values differ from the expected 4 and 0, so the selection must set them.
    p.lpt = 0;
    p.lpt_adres = 0xFFFF;
    EXPECT_EQ(gebruik_lpt(&p), 1);
    EXPECT_EQ(p.lpt, 4);
    EXPECT_EQ(p.lpt_adres, 0);
    EXPECT_EQ(p.aantalbits, 12);
    EXPECT_EQ(beeld(), paneel);
}

INSTANTIATE_TEST_SUITE_P(Tabellen, Lpt, ::testing::ValuesIn(tabellen));

}  // namespace
