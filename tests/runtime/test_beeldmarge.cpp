// SPDX-License-Identifier: GPL-2.0-or-later
// Frames and samples: a frame that takes longer than the time left before
// the end of an interval waits, and a frame due when the interval has just
// elapsed waits until the next sample is armed; so a slow display never
// makes a sample start late.
#include <gtest/gtest.h>

#include <vector>

#include "host/host.h"
#include "pc/bios.h"
#include "runtime/run.h"
#include "runtime/runtime.h"
#include "runtime/statistiek.h"
#include "tests/support/harness.h"

namespace {

// A display on a clock of its own that always has a new frame to show and
// takes 4 ms to show one.
int64_t nep_klok = 0;
std::vector<int64_t> beelden;  // the clock as each frame began

bool nep_open(int, int, std::string&) { return true; }
void nep_niets() {}
void nep_toon()
{
    beelden.push_back(nep_klok);
    nep_klok += 4000;
}
void nep_wacht(int64_t tot) { nep_klok = std::max(nep_klok, tot); }
int64_t nep_tijd() { return nep_klok; }
int64_t nep_volgend_beeld() { return nep_klok; }

bool nep_start(const host_diensten&, std::string&) { return true; }

const host nep = {"nep", nep_start, nep_niets, nep_open, nep_niets,
                  nep_niets, nep_toon, nep_wacht, nep_tijd, nep_volgend_beeld};

TEST(Beeldmarge, ASlowFrameNeverMakesASampleLate)
{
    nep_klok = 0;
    harness_start("+999999", false, &nep);
    nep_klok = 0;
    beelden.clear();
    statistiek_begin(false);

    for (int sample = 0; sample < 40; sample++) {
        harness_interval_stop();
        harness_interval(50000);
        do
            wacht_op_interval();
        while (!(peekb(0x40, 0xA0) & 0x80));
    }
    statistiek_cijfers c = statistiek_nu(nep_klok);
    EXPECT_EQ(c.samples, 40u);
    EXPECT_EQ(c.gemeten, 39u);
    EXPECT_EQ(c.max_us, 0) << "a frame ran past the end of an interval";
    // Frames were shown all the same, a few in every interval.
    EXPECT_GE(beelden.size(), 40u * 5);
    for (int64_t b : beelden)
        EXPECT_LE(b % 50000 + 4000, 50000) << "a frame at " << b << " ends after its interval";

    harness_stop();
}

}  // namespace
