// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/sdl/gpuproef.h"

#include <SDL.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "host/sdl/sdl_beeld.h"

// Runs a helper process that prints one line, the name of the OpenGL renderer, and collects it
// without blocking the caller. A start spawns the helper with its output on a pipe; the caller
// then polls with its own clock until the poll returns true, which happens on exit or some time
// after the deadline's kill. The record carries the pipe, the process id and the text between
// calls, with -1 marking a pipe closed or a process no longer waited for. The last function is the
// helper's own side, run in the child.
extern char** environ;

namespace {

constexpr int64_t genade_us = 1000000;  // a killed helper's time to be reaped

void sluit_pijp(gpu_proef* p)
{
    if (p->fd >= 0) close(p->fd);
    p->fd = -1;
}

// Drains what the pipe holds now and returns at once when it is empty, since the read end is
// non-blocking. End of file and any other read error both close the pipe.
void lees(gpu_proef* p)
{
    char stuk[256];
    while (p->fd >= 0) {
        const ssize_t n = read(p->fd, stuk, sizeof stuk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (n <= 0) {
            p->einde = true;
            sluit_pijp(p);
            return;
        }
        // Tested before the append, so the kept text never exceeds gpu_proef_max.
        if (p->uit.size() + size_t(n) > gpu_proef_max) {
            // More than any renderer's name: not an answer.
            if (p->pid > 0 && !p->gedood) kill(p->pid, SIGKILL);
            p->gedood = true;
            sluit_pijp(p);
            return;
        }
        p->uit.append(stuk, size_t(n));
    }
}

// Reaped now (or by someone else): the helper is gone.
bool geoogst(gpu_proef* p)
{
    int st = 0;
    pid_t r;
    do r = waitpid(p->pid, &st, WNOHANG);
    while (r < 0 && errno == EINTR);
    if (r == 0) return false;
    // When waitpid fails there is no exit status; -1 makes the poll report no name.
    p->status = r == p->pid ? st : -1;
    p->pid = -1;
    return true;
}

}  // namespace

bool gpu_proef_start(gpu_proef* p, const char* pad, const char* const argv[], int64_t nu_us, int64_t termijn_us,
                     std::string& reden)
{
    gpu_proef_stop(p);
    *p = gpu_proef{};
    int pijp[2];
    if (pipe2(pijp, O_CLOEXEC) != 0) {
        reden = std::string("no pipe: ") + std::strerror(errno);
        return false;
    }
    // Only the read end is non-blocking; the helper's writes remain ordinary blocking ones.
    fcntl(pijp[0], F_SETFL, fcntl(pijp[0], F_GETFL) | O_NONBLOCK);

    posix_spawn_file_actions_t acties;
    posix_spawnattr_t eigen;
    posix_spawn_file_actions_init(&acties);
    posix_spawnattr_init(&eigen);
    posix_spawn_file_actions_addopen(&acties, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The copy made by dup2 loses close-on-exec, so the helper keeps its output while both
    // original pipe ends close.
    posix_spawn_file_actions_adddup2(&acties, pijp[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&acties, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 34)
    // Not the servers' sockets nor the display's connection.
    posix_spawn_file_actions_addclosefrom_np(&acties, STDERR_FILENO + 1);
#endif
    // Normal scheduling, whatever this thread runs at; no signal blocked or
    // ignored because this program has it so.
    sigset_t leeg, standaard;
    sigemptyset(&leeg);
    sigemptyset(&standaard);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGCHLD}) sigaddset(&standaard, s);
    posix_spawnattr_setsigmask(&eigen, &leeg);
    posix_spawnattr_setsigdefault(&eigen, &standaard);
    sched_param gewoon{};
    posix_spawnattr_setschedpolicy(&eigen, SCHED_OTHER);
    posix_spawnattr_setschedparam(&eigen, &gewoon);
    posix_spawnattr_setflags(&eigen, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSCHEDULER);

    pid_t pid = -1;
    // posix_spawn returns the error number itself instead of setting errno.
    const int fout = posix_spawn(&pid, pad, &acties, &eigen, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&acties);
    posix_spawnattr_destroy(&eigen);
    // While this copy of the write end stayed open, the reader would never see end of file.
    close(pijp[1]);
    if (fout != 0) {
        close(pijp[0]);
        reden = std::string("cannot start ") + pad + ": " + std::strerror(fout);
        return false;
    }
    p->pid = pid;
    p->fd = pijp[0];
    p->tot_us = nu_us + termijn_us;
    return true;
}

// False means ask again; true with an empty name means no usable answer. With a deadline at
// 5000000, a poll then kills the helper and moves the deadline to 6000000, after which an unreaped
// helper is given up.
bool gpu_proef_klaar(gpu_proef* p, int64_t nu_us, std::string* naam)
{
    naam->clear();
    lees(p);
    if (p->pid > 0) {
        if (!geoogst(p)) {
            if (nu_us < p->tot_us) return false;
            if (p->gedood) {
                p->pid = -1;  // beyond reaping: given up
            } else {
                kill(p->pid, SIGKILL);
                p->gedood = true;
                p->tot_us = nu_us + genade_us;
                return false;
            }
        }
        lees(p);  // what it wrote before it ended
    }
    sluit_pijp(p);
    const size_t eol = p->uit.find('\n');
    // The name counts only after a normal exit with status 0 and a complete, non-empty first line.
    if (!p->gedood && p->status >= 0 && WIFEXITED(p->status) && WEXITSTATUS(p->status) == 0 &&
        eol != std::string::npos && eol > 0)
        *naam = p->uit.substr(0, eol);
    return true;
}

void gpu_proef_stop(gpu_proef* p)
{
    if (p->pid > 0) {
        kill(p->pid, SIGKILL);
        // A killed process ends at once, unless the kernel holds it (a
        // driver's call); then it is left to the system.
        for (int i = 0; i < 50 && !geoogst(p); i++) {
            const timespec ms{0, 1000000};
            nanosleep(&ms, nullptr);
        }
        p->pid = -1;
        p->gedood = true;
    }
    sluit_pijp(p);
}

int gpu_proef_kind()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
    std::string naam;
    if (SDL_Window* w = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
        naam = sdl_beeld_gl_naam(w);
        SDL_DestroyWindow(w);
    }
    SDL_Quit();
    for (char& c : naam)
        if (c == '\n' || c == '\r') c = ' ';
    if (naam.empty()) return 1;
    std::printf("%s\n", naam.c_str());
    // The output is buffered, so a failed write may show only at the flush; the exit status then
    // tells the parent to drop the name.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
