// SPDX-License-Identifier: GPL-2.0-or-later
// What OpenGL runs on, asked of a helper process.  Loading the OpenGL
// libraries to ask costs more than opening the window and drawing its first
// frame, so the window opens on its own surface and a helper asks: the
// program itself (/proc/self/exe) with a fixed argument list, started
// without a shell or a PATH lookup, under normal scheduling whatever the
// program's thread runs at, with standard input and error on /dev/null and
// no other descriptor of the program than the pipe of its answer.  The
// answer is read without blocking, at most gpu_proef_max bytes; a helper
// that has not answered in its time is killed; one that ended is reaped,
// and one still running when the window closes is killed and reaped.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>

constexpr size_t gpu_proef_max = 1024;

struct gpu_proef {
    pid_t pid = -1;       // the helper, -1 when none runs (or it is reaped)
    int fd = -1;          // the read end of its answer, non-blocking
    int64_t tot_us = 0;   // killed when not done by then
    bool gedood = false;  // killed (late, or too much to say)
    bool einde = false;   // its output has ended
    int status = -1;      // its exit status once reaped
    std::string uit;      // what it wrote so far
};

// Start `pad` with `argv` (null-terminated; no shell, no PATH) at `nu_us`
// on the real clock, to be done within `termijn_us`.  False with the reason
// when it cannot start.
bool gpu_proef_start(gpu_proef* p, const char* pad, const char* const argv[], int64_t nu_us, int64_t termijn_us,
                     std::string& reden);

// The descriptor to wait on while the helper runs, -1 when none.
int gpu_proef_fd(const gpu_proef* p);

// Read what it wrote and reap it if it ended, without blocking; true once
// it is done, with its answer in `naam`: the first line it wrote when it
// ended with status 0 in time, "" otherwise (no OpenGL, a failure, no
// answer in time, more than gpu_proef_max bytes).
bool gpu_proef_klaar(gpu_proef* p, int64_t nu_us, std::string* naam);

// Kill and reap a helper still running (waiting for it at most briefly), and
// close the pipe.
void gpu_proef_stop(gpu_proef* p);

// The helper the window starts, `pad` with `argv` (null: none, the window
// stays on its own surface): the window module gives the program itself.
void sdl_proef_programma(const char* pad, const char* const argv[]);

// The helper's side: the renderer string of a hidden OpenGL window and its
// vendor, a line on standard output; 0 when there is one, 1 when not.
int gpu_proef_kind();
