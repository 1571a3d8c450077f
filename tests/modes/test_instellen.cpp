// SPDX-License-Identifier: GPL-2.0-or-later
// The settings screen behind menu key 4, in-process on the headless screen:
// edits that are taken, values and sets that are refused with their message,
// and the main screen after leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instruments/paneel.h"
#include "pc/console.h"
#include "pc/graphics.h"
#include "pc/png.h"
#include "tests/instruments/beeld.h"
#include "tests/modes/instelhulp.h"
#include "tests/support/schermen.h"

namespace {

// --- edits that are taken -------------------------------------------------

struct bewerking {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* naam;
    // The complete script, with the Esc that leaves the editor as its last key.
    std::string keys;
    // A plain function pointer, so the lambdas in the table cannot capture. Each is run on a fresh
    // start_parm(), and the fields it does not touch must keep their defaults.
    void (*wijzig)(struct parm*);  // the expected change to the defaults
    uint16_t positie;
    // The same heading counted at the new number of bits, so it equals positie when the bits stay
    // as they are.
    uint16_t nieuwe_positie;
    // Expected degrees a count and, below, rev/min for one count a sample. They are written out as
    // numbers so that resolutie_van and permin_van are not checked against themselves.
    float resolutie;
    float permin;
};

// 360 / 4096 for the default 12 bits. This is an exact binary fraction, which lets the tests
// compare with EXPECT_EQ.
const float std_res = 0.087890625f;
// 60 000 000 / (50000 x 4096): one count a sample at the default 50000 us and 12 bits, exact as
// well.
const float std_permin = 0.29296875f;

// No SetUp: the key script differs from row to row, so the test body starts and stops the harness
// itself.
class Bewerking : public ::testing::TestWithParam<bewerking> {};

// Gains of 0.15 both ways, then 11 bits.
std::string elf_bits()
{
    // The cursor starts on aantalbits, with periode, maxout, minout, Kpr, Kpl, Kpir, Kpil and Tpi
    // below it. Four times Down therefore reaches Kpr, once more Kpl, and five times Up returns to
    // aantalbits. Enter takes a value without moving the cursor.
    return toetsen({"down", "down", "down", "down", "0", ".", "1", "5", "enter", "down", "0", ".",
                    "1", "5", "enter", "up", "up", "up", "up", "up", "1", "1", "enter", "esc"});
}

// Plays the row's keys through the editor and compares the record with one built apart from it:
// the defaults with wijzig applied. The position is checked separately, because it is not part of
// the record.
TEST_P(Bewerking, TakesEffectOnLeaving)
{
    const bewerking& b = GetParam();
    harness_start(b.keys.c_str());
    struct parm p = start_parm();
    uint16_t positie = b.positie;
    const struct scherm sch = harness_hoofdscherm(&p, positie);
    instellen(&sch, &p, &positie);
    EXPECT_FALSE(kbhit()) << "keys left over: the editor ended early";

    struct parm verwacht = start_parm();
    b.wijzig(&verwacht);
    // This compares lpt and lpt_adres too, so an edit must also leave the drive's port as
    // start_parm set it.
    EXPECT_TRUE(zelfde_instellingen(p, verwacht));
    EXPECT_EQ(positie, b.nieuwe_positie);
    EXPECT_EQ(resolutie_van(p.aantalbits), b.resolutie);
    EXPECT_EQ(permin_van(p.periode, resolutie_van(p.aantalbits)), b.permin);
    harness_stop();
}

// Only the set in force at the last Esc has to pass the check on the whole set; the sets on the
// way there may be unsafe. The expected position is positie x 2^new / 2^old, for instance 512 x
// 16384 / 4096 = 2048 for FourteenBits.
INSTANTIATE_TEST_SUITE_P(
    Instellen, Bewerking,
    ::testing::Values(
        bewerking{"Nothing", toetsen({"esc"}), [](struct parm*) {}, 512, 512, std_res, std_permin},
        bewerking{"Periode", toetsen({"down", "6", "5", "5", "3", "5", "enter", "esc"}),
                  // 60 000 000 / (65535 x 4096) rev/min a count a sample
                  [](struct parm* p) { p->periode = 65535; }, 512, 512, std_res, 0.22352083f},
        // The heading stays: 45 degrees is 256 of 2048 and 2048 of 16384.  At 11
        // bits ten degrees are 56 counts: the gains must give them an output
        // beyond the dead band.
        bewerking{"ElevenBits", elf_bits(), [](struct parm* p) {
                      // Ten degrees of 2048 counts are 56.9, cut to 56. With a gain of 0.15 that
                      // is 8.4, above the dead band of 6 at 50000 us.
                      p->aantalbits = 11;
                      p->Kpr = p->Kpl = 0.15f;
                  },
                  512, 256, 0.17578125f, 0.5859375f},
        bewerking{"FourteenBits", toetsen({"1", "4", "enter", "esc"}), [](struct parm* p) { p->aantalbits = 14; }, 512, 2048, 0.02197265625f, 0.0732421875f},
        // 4095 of 4096 is 2047.5 of 2048: rounded up, and that is 0 again.
        bewerking{"RoundsIntoTheTurn", elf_bits(), [](struct parm* p) {
                      p->aantalbits = 11;
                      p->Kpr = p->Kpl = 0.15f;
                  },
                  4095, 0, 0.17578125f, 0.5859375f},
        // Backspace, an edit dropped with Esc, Up wrapping round to Tpi.
        bewerking{"EditingKeys", toetsen({"1", "4", "bksp", "3", "enter", "up", "4", "0", "esc", "7", "0", "0", "enter", "esc"}), [](struct parm* p) {
                      // The digits 1 4, Backspace and 3 make 13. Esc has two meanings here: while
                      // a value is being typed it drops that value, so 40 never reaches Tpi, and
                      // with nothing typed it leaves the editor.
                      p->aantalbits = 13;
                      p->Tpi = 700;
                  },
                  512, 1024, 0.0439453125f, 0.146484375f},
        // Letters, a '-' where the field takes none and a second '.' are ignored.
        bewerking{"IgnoredCharacters", toetsen({"down", "down", "down", "down", "a", "-", "0", ".", "1", ".", "5", "enter", "esc"}), [](struct parm* p) { p->Kpr = 0.15f; }, 512, 512, std_res, std_permin},
        // Just outside the dead band: 101 x 0.0595 = 6.01 gives an output of 7.
        bewerking{"GainAtTheDeadBand", toetsen({"down", "down", "down", "down", "down", "0", ".", "0", "5", "9", "5", "enter", "esc"}), [](struct parm* p) { p->Kpl = 0.0595f; }, 512, 512, std_res, std_permin}, bewerking{"LimitsGainsAndIntegration", toetsen({"down", "down", "1", "5", "0", "enter", "down", "-", "1", "5", "0", "enter", "down", "0", ".", "0", "7", "enter", "down", "0", ".", "0", "7", "enter", "down", "2", "enter", "down", "0", ".", "5", "enter", "down", "2", "0", "0", "enter", "esc"}), [](struct parm* p) {
                                                                                                                                                                                                                                // Walks down the fields from maxout to Tpi. Kpir and
                                                                                                                                                                                                                                // Kpil get different values, so that swapping the
                                                                                                                                                                                                                                // two would show. A gain of 0.07 is enough at 12
                                                                                                                                                                                                                                // bits: 101 x 0.07 = 7.07 lies above the dead band
                                                                                                                                                                                                                                // of 6.
                                                                                                                                                                                                                                p->maxout = 150;
                                                                                                                                                                                                                                p->minout = -150;
                                                                                                                                                                                                                                p->Kpr = p->Kpl = 0.07f;
                                                                                                                                                                                                                                p->Kpir = 2.0f;
                                                                                                                                                                                                                                p->Kpil = 0.5f;
                                                                                                                                                                                                                                p->Tpi = 200;
                                                                                                                                                                                                                            },
                                                                                                                                                                                                                            512, 512, std_res, std_permin},
        // A set that needs several fields changed before it is safe: on the way
        // the gains overshoot at 50000 us, and 12 bits at 20000 us need
        // gains beyond the wider dead band.
        bewerking{"TenBitsAt20000", toetsen({"down", "down", "1", "5", "enter", "down", "-", "1", "5", "enter", "down", "0", ".", "6", "enter", "down", "0", ".", "6", "enter", "up", "up", "up", "up", "2", "0", "0", "0", "0", "enter", "up", "1", "0", "enter", "esc"}), [](struct parm* p) {
                      // The dead band at 20000 us is 14, so 15 is the smallest limit that still
                      // moves the drive. Ten degrees at 10 bits are 28 counts, and 28 x 0.6 = 16.8
                      // is beyond the band too.
                      p->maxout = 15;
                      p->minout = -15;
                      p->Kpr = p->Kpl = 0.6f;
                      p->periode = 20000;
                      p->aantalbits = 10;
                  },
                  512, 128, 0.3515625f, 2.9296875f}),
    [](const ::testing::TestParamInfo<bewerking>& i) { return std::string(i.param.naam); });

// The count is scaled by 2^nieuw / 2^oud, rounded with halves going up, and wrapped to the new
// turn. From 12 to 10 bits 4093 gives 1023.25, so 1023, while 4094 gives 1023.5, so 1024, which is
// 0 again. From 14 to 12 bits 2 gives 0.5 and becomes 1, but 1 gives 0.25 and becomes 0.
TEST(OmgerekendePositie, NearestCountInsideTheTurn)
{
    struct geval {
        uint16_t positie, oud, nieuw, verwacht;
    };
    const geval gevallen[] = {
        {512, 12, 10, 128},
        {4093, 12, 10, 1023},
        {4094, 12, 10, 0},
        {4095, 12, 10, 0},
        {1, 12, 14, 4},
        {2, 14, 12, 1},
        {1, 14, 12, 0},
        {16383, 14, 1, 0},
        {0, 12, 1, 0},
        {1, 1, 14, 8192},
    };
    for (const geval& g : gevallen)
        EXPECT_EQ(omgerekende_positie(g.positie, g.oud, g.nieuw), g.verwacht)
            << g.positie << " of 2^" << g.oud << " to 2^" << g.nieuw;
}

// --- values and sets that are refused -------------------------------------

struct weigering {
    const char* naam;
    std::vector<const char*> keys;  // up to and including the Enter refused
    const char* tekstregel1;
    const char* tekstregel2;
    // False means the value itself was turned down and the set stayed as it was, so one Esc
    // leaves. True means the value went into the edited set and made that unsafe.
    bool onveilig;  // the set is refused: the first Esc only warns
};

// Pixels of colour k in the rows of a text centred on row y.
punten kleur_in_regel(const std::vector<uint8_t>& pix, int breedte, int k, int y)
{
    // Takes the whole width of the picture, so a comparison with the expected text also fails on
    // stray pixels of this colour elsewhere in those rows. The caller must keep y at least 4 rows
    // from the top and 3 from the bottom, since the index is not checked.
    punten p;
    // Eight rows, the height of a character. The panel's lines at 572, 597 and 627 land on rows
    // 199, 208 and 218, so their bands 195-202, 204-211 and 214-221 do not overlap.
    for (int r = y - 4; r <= y + 3; ++r)
        for (int x = 0; x < breedte; ++x)
            if (pix[size_t(r) * breedte + x] == k) p.insert({x, r});
    return p;
}

class Weigering : public ::testing::TestWithParam<weigering> {};

// The message is gone once the editor has been left, so the script itself saves a picture right
// after the refused Enter. The record is checked after leaving, and the picture is read back last.
TEST_P(Weigering, ShowsItsMessageAndChangesNothing)
{
    const weigering& w = GetParam();
    // kladmap empties the directory first, so a picture from an earlier run cannot stand in for
    // one that was not made.
    const std::filesystem::path dir = kladmap();
    const std::string shot = (dir / "melding.png").string();
    std::vector<const char*> lijst = w.keys;
    // lijst holds bare pointers, so this string needs a name and must live until the loop below
    // has joined the keys; a temporary would leave a dangling pointer.
    const std::string shot_token = "shot:" + shot;
    lijst.push_back(shot_token.c_str());
    lijst.push_back("esc");
    // The first Esc only warns when the set is unsafe, and the second leaves. If the editor left
    // at the first one, the second would stay in the buffer and the kbhit check would fail.
    if (w.onveilig) lijst.push_back("esc");
    std::string keys;
    // The same form as toetsen makes, which takes an initializer_list and so cannot be given this
    // vector.
    for (const char* t : lijst) keys += std::string(keys.empty() ? "+10 " : " +10 ") + t;

    harness_start(keys.c_str());
    struct parm p = start_parm();
    uint16_t positie = 512;
    const struct scherm sch = harness_hoofdscherm(&p, positie);
    instellen(&sch, &p, &positie);
    EXPECT_FALSE(kbhit()) << "keys left over: the editor ended early";
    // Holds for both kinds of refusal: leaving an unsafe set with the second Esc brings back the
    // old values, including those that were accepted on the way.
    EXPECT_TRUE(zelfde_instellingen(p, start_parm()));
    EXPECT_EQ(positie, 512);
    EXPECT_EQ(resolutie_van(p.aantalbits), std_res);
    EXPECT_EQ(permin_van(p.periode, resolutie_van(p.aantalbits)), std_permin);

    // The message, in light red, in the two lines of the panel.
    std::vector<uint8_t> pix;
    int b = 0, h = 0;
    // Fatal on failure, because kleur_in_regel indexes pix without looking at its size.
    ASSERT_TRUE(lees_png(shot.c_str(), pix, b, h));
    EXPECT_EQ(kleur_in_regel(pix, b, 12, pixy(572)), tekst_punten(pixx(710), pixy(572), w.tekstregel1));
    EXPECT_EQ(kleur_in_regel(pix, b, 12, pixy(597)), tekst_punten(pixx(710), pixy(597), w.tekstregel2));
    // The status line already stands there before any Esc, as the picture is taken ahead of the
    // first one.
    const char* status = w.onveilig ? "Set onveilig: verlaten niet mogelijk" : "";
    EXPECT_EQ(kleur_in_regel(pix, b, 12, pixy(627)), tekst_punten(pixx(710), pixy(627), status));
    harness_stop();
    std::filesystem::remove_all(dir);
}

// Keys count from aantalbits, and Up wraps: six times Up passes Tpi, Kpil, Kpir, Kpl and Kpr to
// reach minout. Limits must stay inside half a turn, so 12 bits allow 2^11 - 1 = 2047 and 7 bits
// 63. A gain must bring 101 counts above the dead band: 6 / 101 = 0.05941 and 14 / 101 = 0.1386.
// Some rows first change other fields so that the intended check is the one that speaks:
// MaxoutInTheDeadBandAt20000 raises the gains to 0.2, and AltStepInTheDeadBand lowers the limits
// to 19, within the 31 that 6 bits allow.
INSTANTIATE_TEST_SUITE_P(
    Instellen, Weigering,
    ::testing::Values(
        // Each field on its own.
        weigering{"BitsHigh", {"1", "5", "enter"}, "aantalbits buiten bereik", "toegestaan: 1 tot 14 bits", false},
        weigering{"BitsZero", {"0", "enter"}, "aantalbits buiten bereik", "toegestaan: 1 tot 14 bits", false},
        weigering{"PeriodShort", {"down", "1", "5", "2", "enter"}, "periode buiten bereik", "toegestaan: 153 tot 65535 \xE6s", false},
        weigering{"PeriodLong", {"down", "6", "5", "5", "3", "6", "enter"}, "periode buiten bereik", "toegestaan: 153 tot 65535 \xE6s", false},
        weigering{"MaxoutZero", {"down", "down", "0", "enter"}, "maxout buiten bereik", "bij 12 bits: 1 tot 2047", false},
        weigering{"MaxoutHalfTurn", {"down", "down", "2", "0", "4", "8", "enter"}, "maxout buiten bereik", "bij 12 bits: 1 tot 2047", false},
        weigering{"MinoutPositive", {"up", "up", "up", "up", "up", "up", "5", "enter"}, "minout buiten bereik", "bij 12 bits: -2047 tot -1", false},
        weigering{"MinoutHalfTurn", {"down", "down", "down", "-", "2", "0", "4", "8", "enter"}, "minout buiten bereik", "bij 12 bits: -2047 tot -1", false},
        weigering{"MinoutNoDigits", {"down", "down", "down", "-", "enter"}, "minout: geen geldig getal", "bij 12 bits: -2047 tot -1", false},
        weigering{"GainZero", {"down", "down", "down", "down", "0", ".", "0", "enter"}, "Kpr moet groter dan 0 zijn", "toegestaan: groter dan 0", false},
        weigering{"GainNoDigits", {"up", "up", ".", "enter"}, "Kpil: geen geldig getal", "toegestaan: groter dan 0", false},
        weigering{"TpiZero", {"up", "0", "enter"}, "Tpi buiten bereik", "toegestaan: 1 tot 65535 ms", false},
        // The whole set.
        weigering{"BitsBelowTheLimits", {"7", "enter"}, "maxout buiten bereik", "bij 7 bits: 1 tot 63", true},
        weigering{"KprInTheDeadBand", {"down", "down", "down", "down", "0", ".", "0", "5", "enter"}, "Kpr te klein: motor start niet", "dode zone 6: Kpr boven 0.05941", true},
        // 101 x 0.0594 = 5.9994: an output of 6, which does not move the drive.
        weigering{"KplAtTheDeadBand",
                  {"down", "down", "down", "down", "down", "0", ".", "0", "5", "9", "4", "enter"},
                  "Kpl te klein: motor start niet",
                  "dode zone 6: Kpl boven 0.05941",
                  true},
        weigering{"MaxoutInTheDeadBand", {"down", "down", "6", "enter"}, "maxout te klein: motor start niet", "dode zone 6: maxout minstens 7", true},
        weigering{"MinoutInTheDeadBand", {"down", "down", "down", "-", "6", "enter"}, "minout te dicht bij 0: start niet", "dode zone 6: minout hoogstens -7", true},
        // A shorter period widens the dead band.
        weigering{"GainsInTheDeadBandAt20000", {"down", "2", "0", "0", "0", "0", "enter"}, "Kpr te klein: motor start niet", "dode zone 14: Kpr boven 0.1386", true},
        weigering{"MaxoutInTheDeadBandAt20000",
                  {"down", "down", "down", "down", "0", ".", "2", "enter", "down", "0", ".", "2",
                   "enter", "up", "up", "up", "up", "2", "0", "0", "0", "0", "enter", "down",
                   "1", "4", "enter"},
                  "maxout te klein: motor start niet",
                  "dode zone 14: maxout minstens 15",
                  true},
        weigering{"GainOverflows", {"down", "down", "down", "down", "1", "6", ".", "5", "enter"}, "Kpr te groot: uitgang loopt over", "bij 12 bits: Kpr onder 16", true},
        weigering{"MoveOvershoots", {"down", "down", "down", "down", "0", ".", "2", "enter"}, "beweging +101 eindigt 10 te ver", "Kpr of maxout aanpassen", true},
        weigering{"HalfTurnOvershoots",
                  {"down", "down", "down", "down", "down", "0", ".", "1", "enter"},
                  "beweging -2047 eindigt 34 te ver",
                  "Kpl of minout aanpassen",
                  true},
        weigering{"MoveNeverRests",
                  {"down", "down", "down", "down", "2", "enter", "down", "2", "enter"},
                  "beweging +101 komt niet tot rust",
                  "Kpr of maxout aanpassen",
                  true},
        // Ten degrees are one count at 6 bits: Alt+Right stays in the dead band.
        weigering{"AltStepInTheDeadBand",
                  {"down", "down", "1", "9", "enter", "down", "-", "1", "9", "enter", "down", "1",
                   ".", "8", "enter", "down", "1", ".", "8", "enter", "up", "up", "up", "up", "up",
                   "6", "enter"},
                  "Alt+Rechts blijft stilstaan",
                  "bij 6 bits: Kpr boven 6",
                  true},
        weigering{"SpeedLoopNeverRests", {"up", "1", "enter"}, "Continu +1: na Esc niet stil", "Kpir/Kpil of Tpi aanpassen", true},
        weigering{"SpeedGainOverflows", {"up", "up", "up", "2", "0", "0", "enter"}, "Kpir te groot: uitgang loopt over", "verklein Kpir/Kpil of vergroot Tpi", true}),
    [](const ::testing::TestParamInfo<weigering>& i) { return std::string(i.param.naam); });

// A maxout of 6 equals the dead band, so the set is unsafe though the value is within its field's
// range. The picture is taken between the two Escs, to show what the first one changed.
TEST(InstellenEsc, AnUnsafeSetIsNotLeftAndTheSecondEscKeepsTheOldSettings)
{
    const std::filesystem::path dir = kladmap();
    const std::string shot = (dir / "esc.png").string();
    // The temporary string lives until the end of this full expression, and toetsen has copied its
    // text by then, so no named string is needed here.
    const std::string keys =
        toetsen({"down", "down", "6", "enter", "esc", ("shot:" + shot).c_str(), "esc"});
    harness_start(keys.c_str());
    struct parm p = start_parm();
    uint16_t positie = 512;
    const struct scherm sch = harness_hoofdscherm(&p, positie);
    instellen(&sch, &p, &positie);
    EXPECT_FALSE(kbhit());
    EXPECT_TRUE(zelfde_instellingen(p, start_parm()));

    // After the first Esc the editor is still there, with the reason and the
    // way out.
    std::vector<uint8_t> pix;
    int b = 0, h = 0;
    ASSERT_TRUE(lees_png(shot.c_str(), pix, b, h));
    EXPECT_EQ(kleur_in_regel(pix, b, 12, pixy(572)),
              tekst_punten(pixx(710), pixy(572), "maxout te klein: motor start niet"));
    // The first Esc replaces the status line with the way out, while the reason above it stays.
    EXPECT_EQ(kleur_in_regel(pix, b, 12, pixy(627)),
              tekst_punten(pixx(710), pixy(627), "Nogmaals Esc: oude waarden terug"));
    harness_stop();
    std::filesystem::remove_all(dir);
}

// The cursor is still on maxout after the unsafe 6, and new digits start a fresh value: the result
// is 60, not 660. The warning must not outlast the set that caused it.
TEST(InstellenEsc, MakingTheSetSafeAgainLetsOneEscLeave)
{
    // maxout 6 is unsafe, 60 is safe again: one Esc leaves and takes it.
    harness_start(toetsen({"down", "down", "6", "enter", "6", "0", "enter", "esc"}).c_str());
    struct parm p = start_parm();
    uint16_t positie = 512;
    const struct scherm sch = harness_hoofdscherm(&p, positie);
    instellen(&sch, &p, &positie);
    EXPECT_FALSE(kbhit());
    EXPECT_EQ(p.maxout, 60);
    harness_stop();
}

// --- the screen after leaving ---------------------------------------------

TEST(InstellenScherm, LeavesTheMainScreenAsFreshlyDrawnInExclusiveOr)
{
    // Eleven bits: the position becomes 256, the dial's resolution read-out changes.
    harness_start(elf_bits().c_str());
    struct parm p = start_parm();
    uint16_t positie = 512;
    const struct scherm sch = harness_hoofdscherm(&p, positie);
    instellen(&sch, &p, &positie);
    // Fatal, because with the edit not taken the comparisons below would say nothing about
    // redrawing after a change.
    ASSERT_EQ(positie, 256);
    ASSERT_EQ(p.aantalbits, 11);
    const std::vector<uint8_t> na = beeld();

    // Exclusive-or: a line drawn twice leaves the screen as it was.
    setcolor(12);
    // In copy mode the second line would leave its colour behind. This comes before the redraw
    // below, so that it tests the write mode as instellen left it.
    line(0, 0, 50, 0);
    line(0, 0, 50, 0);
    EXPECT_EQ(beeld(), na);

    // Draws the main screen anew from the edited record and the converted position. Any remnant of
    // the settings panel, or a read-out still showing the old values, would make the two pictures
    // differ.
    harness_hoofdscherm(&p, positie);
    EXPECT_EQ(beeld(), na);
    harness_stop();
}

}  // namespace
