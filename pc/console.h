// SPDX-License-Identifier: GPL-2.0-or-later
// Console: keyboard and text screen.
// kbhit reports a waiting key without consuming it; getch returns one code per
// call without echo: a plain key as its character code, an extended key as 0
// followed, on the next call, by its scan code.  Both may wait inside for a
// short while (until the next input event, frame or timer end) so that the
// callers' tight polling loops leave the processor idle.
#pragma once

int kbhit();
int getch();
void clrscr();
