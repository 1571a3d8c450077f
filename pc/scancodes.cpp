// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/scancodes.h"

#include "pc/keys.h"

// Queues a key for getch; when the buffer is full the key is lost.
void geef_toets(pc_toets t)
{
    // Either may be 0 alone: special keys have code 0, Ctrl+A is {1, 0}.
    if (t.code || t.scan) toets_in_buffer(t.code, t.scan);
}
