// SPDX-License-Identifier: GPL-2.0-or-later
// A window test runs in a child of its own: SDL's video state and the
// runtime's start and end are the child's, and a test that fails there
// cannot leave the next one a window.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

// The exit status of `werk` run in a child; -1 when the child did not end
// by itself.
inline int kind_uitkomst(int (*werk)())
{
    const pid_t kind = fork();
    if (kind < 0) return -1;
    if (kind == 0) _exit(werk());
    int st = 0;
    if (waitpid(kind, &st, 0) != kind || !WIFEXITED(st)) return -1;
    return WEXITSTATUS(st);
}
