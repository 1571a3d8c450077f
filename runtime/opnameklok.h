// SPDX-License-Identifier: GPL-2.0-or-later
// The clock of a recording's replay.  A recorded run may run on the real
// clock; its replay runs headless on the virtual clock, which moves only
// while the program waits: to the end of an interval, or, when nothing is
// armed, on to the script's next step.  This record follows where that
// clock will stand at each read of a key or a request, so that the step
// written for it is played just in time for the same read.  Pure: the
// caller hands in the events and the run's own clock.
#pragma once
#include <cstdint>

struct opnameklok {
    int64_t v = 0;           // the replay's clock now
    bool loopt = false;      // an interval is armed
    int64_t begin = 0;       // the replay's clock at its arming
    int64_t eind = 0;        // and at its end
    int64_t echt_begin = 0;  // the run's clock at its arming
    bool gewacht = false;    // the program waited since
};

// An interval of `micro` microseconds is armed; `echt` is the run's clock.
void opnameklok_start(struct opnameklok* k, uint32_t micro, int64_t echt);
// The program saw it elapse: the replay's clock is at its end.
void opnameklok_om(struct opnameklok* k);
// It was cancelled before its end.
void opnameklok_stop(struct opnameklok* k);
// The program waited (slept or jumped on to a time).
void opnameklok_wacht(struct opnameklok* k);
// A key or request is read at the run's clock `echt`: the replay's clock of
// that read, which the step for it must carry.  In a control sample (armed,
// no wait since) it is the sample's start; later in an interval, as far into
// it as on the run's clock, but before its end; with nothing armed the
// program idles until the step comes, so the run's own clock, rounded to the
// millisecond when `rond` (the real clock), and never before what went before.
int64_t opnameklok_lees(struct opnameklok* k, int64_t echt, bool rond);
