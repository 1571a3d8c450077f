// SPDX-License-Identifier: GPL-2.0-or-later
// Where the program's output goes, for the trace, the recording and a
// screenshot alike: each kind of thing at PATH, and a full disk.  Each case
// ends either with the whole output where it belongs and exit 0, or with the
// old file as it was, one clear error and a non-zero exit; never with a stray
// temporary file.  Cases that need a file system of their own (read-only,
// full) mount a tmpfs in a mount namespace of their own (root), or are
// skipped.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/map.h"

namespace fs = std::filesystem;

namespace {

// A short Regel run: a trace of about 120 rows and a screen to save.
const char* const toetsen = "+100 3 +2000 alt+right +3000 esc +3000 5";

// A Regel run of 300 set positions, for a recording of some 6 KB.
std::string aanvragen()
{
    std::string t = "+100 3 +1000";
    for (int k = 0; k < 300; k++) t += " +50 az:" + std::to_string(k) + ".1234567";
    return t + " +3000 esc +3000 5";
}

bool kan_mounten()
{
    return std::system("unshare -m sh -c 'mount -t tmpfs -o size=4k tmpfs /mnt' >/dev/null 2>&1") == 0;
}

struct geval {
    const char* naam;
    // Shell before the run, in the case's own directory, and the output's
    // path from there.
    const char* voor;
    const char* pad;
    // Shell after the run (inside the same shell: a mount is still there).
    const char* na;
    bool mount;        // needs its own tmpfs
    int status;        // expected exit status
    const char* heel;  // where the whole output must be ("" none)
    const char* oud;   // a file that must still hold "old" ("" none)
};

// A name of 250 bytes: the new file's temporary name must fit as well.
const std::string lang(250, 'n');

const geval gevallen[] = {
    {"missing file", "", "uit", "", false, 0, "uit", ""},
    {"regular file", "echo old > uit", "uit", "", false, 0, "uit", ""},
    {"symbolic link to a file", "echo old > doel; ln -s doel uit", "uit", "test -L uit || echo 'not a link' >&2",
     false, 0, "doel", ""},
    {"link to a file not there yet", "ln -s nieuw uit", "uit", "test -L uit || echo 'not a link' >&2", false, 0,
     "nieuw", ""},
    // The old temporary name and any other guess lead nowhere: the new file
    // is made with O_EXCL under a random name.
    {"links planted at temporary names", "echo old > slachtoffer; ln -s slachtoffer uit.tmp; ln -s slachtoffer .uit.tmp",
     "uit", "test -L uit.tmp && test -L .uit.tmp && rm uit.tmp .uit.tmp", false, 0, "uit", "slachtoffer"},
    {"device that fills (/dev/full)", "", "/dev/full", "test -c /dev/full || echo '/dev/full is no longer a device' >&2",
     false, 4, "", ""},
    {"link to /dev/full", "ln -s /dev/full uit", "uit",
     "test -c /dev/full || echo '/dev/full is no longer a device' >&2", false, 4, "", ""},
    {"FIFO with a reader", "mkfifo uit; cat uit > gelezen & echo $! > lezer", "uit",
     "wait $(cat lezer); rm lezer; test -p uit || echo 'not a FIFO' >&2", false, 0, "gelezen", ""},
    {"directory", "mkdir uit", "uit", "rmdir uit || echo 'the directory changed' >&2", false, 2, "", ""},
    {"read-only directory", "mkdir ro; mount -t tmpfs -o size=64k tmpfs ro; echo old > ro/uit; mount -o remount,ro ro",
     "ro/uit", "cp ro/uit oud; ls -A ro > ro.inhoud; umount ro; rmdir ro", true, 2, "", "oud"},
    // 8 KiB: the old file takes one page, the output needs two.
    {"file system that fills", "mkdir vol; mount -t tmpfs -o size=8k tmpfs vol; echo old > vol/uit", "vol/uit",
     "cp vol/uit oud; ls -A vol > vol.inhoud; umount vol; rmdir vol", true, 4, "", "oud"},
    {"a name of 250 bytes", "", lang.c_str(), "", false, 0, lang.c_str(), ""},
    // Without /proc the new file cannot be linked from its descriptor: it
    // is made under a temporary name instead.
    {"a name of 250 bytes, the new file named", "umount -l /proc", lang.c_str(), "", true, 0, lang.c_str(), ""},
    {"links planted, the new file named", "umount -l /proc; echo old > slachtoffer; ln -s slachtoffer .uit.tmp",
     "uit", "test -L .uit.tmp && rm .uit.tmp", true, 0, "uit", "slachtoffer"},
};

#ifdef __SANITIZE_ADDRESS__
constexpr bool sanitizers = true;  // they read their options and threads in /proc
#else
constexpr bool sanitizers = false;
#endif

class Uitvoer : public MetMap {
protected:
    // The run with `optie` PATH, in a shell (of its own mount namespace
    // when asked); the exit status, stderr in $D/fout.
    int draai(const geval& g, const fs::path& d, const std::string& optie)
    {
        const std::string keys = optie == "--record" ? aanvragen() : toetsen;
        const std::string binnen = std::string("cd '") + d.string() + "' && " + g.voor + "\n'" QUINTARA_BIN "' --headless --keys '" + keys + "' " + optie + " '" + g.pad +
                                   "' >/dev/null 2>fout; echo $? > status\n" + g.na;
        std::ofstream(d / "run.sh") << binnen;
        const std::string cmd = std::string(g.mount ? "unshare -m " : "") + "sh '" + (d / "run.sh").string() +
                                "' 2>'" + (d / "sh.fout").string() + "'";
        if (std::system(cmd.c_str()) != 0) return -1;
        fs::remove(d / "run.sh");
        return std::stoi(lees_heel(d / "status"));
    }
};

TEST_F(Uitvoer, EveryKindOfPathForTheTraceTheRecordingAndTheScreenshot)
{
    const bool mount = kan_mounten();
    for (const std::string optie : {"--trace", "--record", "--screenshot"}) {
        // The output of the run, written to a plain new file.
        const fs::path ref = map / "ref";
        fs::create_directory(ref);
        ASSERT_EQ(draai(gevallen[0], ref, optie), 0) << lees_heel(ref / "fout");
        const std::string verwacht = lees_heel(ref / "uit");
        ASSERT_GT(verwacht.size(), 5000u) << optie;  // more than the 8 KiB tmpfs takes beside "old"
        for (const geval& g : gevallen) {
            const std::string wat = optie + ", " + g.naam;
            if (g.mount && !mount) {
                std::printf("skipped (%s): cannot mount a tmpfs here (needs root and unshare -m)\n", wat.c_str());
                continue;
            }
            if (sanitizers && std::strstr(g.voor, "umount -l /proc")) {
                std::printf("skipped (%s): the sanitizers cannot run without /proc\n", wat.c_str());
                continue;
            }
            const fs::path d = map / "geval";
            fs::remove_all(d);
            fs::create_directory(d);
            const int status = draai(g, d, optie);
            const std::string fout = lees_heel(d / "fout");
            EXPECT_EQ(status, g.status) << wat << ": " << fout;
            EXPECT_EQ(lees_heel(d / "sh.fout"), "") << wat;
            if (*g.heel) {
                EXPECT_TRUE(lees_heel(d / g.heel) == verwacht) << wat << ": not the whole output";
            }
            if (*g.oud) {
                EXPECT_EQ(lees_heel(d / g.oud), "old\n") << wat;
            }
            if (g.status == 0) {
                EXPECT_EQ(fout, "") << wat;
            } else {
                // One line, naming the file and why.
                EXPECT_NE(fout.find(std::string("cannot write ") + g.pad + ": "), std::string::npos) << wat << fout;
                EXPECT_EQ(fout.find('\n'), fout.size() - 1) << wat << fout;
            }
            // Nothing left over beside the output.
            for (const auto& e : fs::recursive_directory_iterator(d)) {
                const std::string naam = e.path().filename().string();
                EXPECT_NE(naam[0], '.') << wat << ": " << naam << " left behind";
                if (naam.size() > 7 && naam.substr(naam.size() - 7) == ".inhoud") {
                    const std::string inhoud = lees_heel(e.path());
                    EXPECT_EQ(inhoud, "uit\n") << wat << ": the mounted directory holds more";
                }
            }
        }
        fs::remove_all(ref);
    }
}

// A run that cannot start leaves an old trace or recording as it was, and
// nothing else.
TEST_F(Uitvoer, ARunThatDoesNotStartLeavesTheOldTraceAndRecording)
{
    // A port in use: the test's own listener.
    const int bezet = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adres{};
    adres.sin_family = AF_INET;
    adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t lengte = sizeof adres;
    ASSERT_EQ(bind(bezet, reinterpret_cast<sockaddr*>(&adres), sizeof adres), 0);
    ASSERT_EQ(listen(bezet, 1), 0);
    ASSERT_EQ(getsockname(bezet, reinterpret_cast<sockaddr*>(&adres), &lengte), 0);
    const std::string poort = std::to_string(ntohs(adres.sin_port));
    const struct {
        const char* naam;
        std::string voor, args;
        int status;
    } gevallen[] = {
        {"no display", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ", "--keys x", 1},
        {"a --rotctld port in use", "", "--headless --realtime --rotctld 127.0.0.1:" + poort + " --keys '+100 5'", 2},
    };
    for (const std::string optie : {"--trace", "--record"}) {
        const fs::path pad = map / "uit";
        for (const auto& g : gevallen) {
            std::ofstream(pad) << "old\n";
            const std::string cmd = g.voor + "'" QUINTARA_BIN "' " + g.args + " " + optie + " '" + pad.string() +
                                    "' </dev/null >/dev/null 2>/dev/null";
            const int status = std::system(cmd.c_str());
            EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, g.status) << optie << ", " << g.naam;
            EXPECT_EQ(lees_heel(pad), "old\n") << optie << ", " << g.naam;
            for (const auto& e : fs::directory_iterator(map))
                EXPECT_EQ(e.path(), pad) << optie << ", " << g.naam << ": left behind";
        }
    }
    close(bezet);
}

// Two outputs that name one file, by the same name, another path, a link
// or a hard link, are refused before the run: the file is left as it was.
TEST_F(Uitvoer, TwoOutputsOnOneFileAreRefusedBeforeTheRun)
{
    const struct {
        const char* voor;  // shell in the case's directory, after "echo old > X"
        const char* args;
        const char* fout;  // the options named, "" when the run goes on
    } gevallen[] = {
        {"", "--trace X --record X", "--trace and --record name the same file (X, X)"},
        {"ln -s X L", "--trace L --screenshot X", "--trace and --screenshot name the same file (L, X)"},
        {"ln -s Nieuw L", "--trace Nieuw --screenshot L", "--trace and --screenshot name the same file (Nieuw, L)"},
        {"ln X H", "--screenshot X --scope-screenshot H",
         "--screenshot and --scope-screenshot name the same file (X, H)"},
        {"mkdir m", "--record ./X --scope-screenshot m/../X",
         "--record and --scope-screenshot name the same file (./X, m/../X)"},
        {"", "--trace X --record Y", ""},
        {"", "--trace /dev/null --record /dev/null --screenshot /dev/null", ""},
    };
    for (const auto& g : gevallen) {
        const fs::path d = map / "geval";
        fs::remove_all(d);
        fs::create_directory(d);
        const std::string cmd = "cd '" + d.string() + "' && echo old > X && " + (*g.voor ? g.voor : "true") +
                                " && '" QUINTARA_BIN "' --headless --keys '+100 5' " + g.args +
                                " >uit 2>fout; echo $? > status";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << g.args;
        const int status = std::stoi(lees_heel(d / "status"));
        if (!*g.fout) {
            EXPECT_EQ(status, 0) << g.args << ": " << lees_heel(d / "fout");
            continue;
        }
        EXPECT_EQ(status, 2) << g.args;
        EXPECT_EQ(lees_heel(d / "fout"),
                  std::string("quintara: options ") + g.fout + ": give each output a file of its own; see --help\n");
        EXPECT_EQ(lees_heel(d / "uit"), "") << g.args << ": the run started";
        EXPECT_EQ(lees_heel(d / "X"), "old\n") << g.args;
    }
}

// The program with `args` in `d`, its stdout `uit`, its stderr d/fout, and
// SIGPIPE as a shell leaves it.
pid_t start(const fs::path& d, const std::vector<std::string>& args, int uit)
{
    const pid_t kind = fork();
    if (kind == 0) {
        signal(SIGPIPE, SIG_DFL);
        dup2(uit, 1);
        const int fout = open((d / "fout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fout, 2);
        if (chdir(d.c_str()) != 0) _exit(127);
        std::vector<char*> argv{const_cast<char*>(QUINTARA_BIN)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(QUINTARA_BIN, argv.data());
        _exit(127);
    }
    return kind;
}

// The exit status; a program that hangs is killed after 20 s (-1).
int exitstatus(pid_t kind)
{
    const int pid = static_cast<int>(syscall(SYS_pidfd_open, kind, 0));
    pollfd w{pid, POLLIN, 0};
    const bool hangt = poll(&w, 1, 20000) == 0;
    close(pid);
    if (hangt) kill(kind, SIGKILL);
    int status = 0;
    waitpid(kind, &status, 0);
    if (hangt) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The run with `args` in `d`, its stdout a pipe of one page that nobody
// reads: once the pipe is full (the program waits in a write) the reader
// goes away.  The exit status.
int draai_in_pijp(const fs::path& d, const std::vector<std::string>& args)
{
    int p[2];
    if (pipe2(p, O_CLOEXEC) != 0) return -1;
    if (fcntl(p[1], F_SETPIPE_SZ, 4096) < 0) return -1;
    const pid_t kind = start(d, args, p[1]);
    // Until the pipe is full (its one page taken) or the program ended.
    const int pid = static_cast<int>(syscall(SYS_pidfd_open, kind, 0));
    for (;;) {
        pollfd w[2] = {{p[1], POLLOUT, 0}, {pid, POLLIN, 0}};
        poll(w, 2, 0);
        if (!(w[0].revents & POLLOUT) || (w[1].revents & POLLIN)) break;
        poll(&w[1], 1, 10);
    }
    close(pid);
    close(p[1]);
    close(p[0]);
    return exitstatus(kind);
}

// A reader that goes away early fails that output alone: one line, exit 4,
// the other outputs whole and nothing left behind.
TEST_F(Uitvoer, APipeClosedEarlyFailsItsOutputAlone)
{
    const std::vector<std::pair<std::string, std::string>> uitvoer = {
        {"--trace", "t.csv"}, {"--record", "r.keys"}, {"--screenshot", "s.png"}, {"--scope-screenshot", "c.png"}};
    const std::string keys = aanvragen();
    auto args = [&](const std::string& naar_pijp) {
        std::vector<std::string> a{"--headless", "--keys", keys};
        for (const auto& [optie, naam] : uitvoer) {
            a.push_back(optie);
            a.push_back(optie == naar_pijp ? "/dev/stdout" : naam);
        }
        return a;
    };
    const fs::path ref = map / "ref";
    fs::create_directory(ref);
    ASSERT_EQ(draai_in_pijp(ref, args("")), 0) << lees_heel(ref / "fout");
    for (const auto& [optie, naam] : uitvoer)
        ASSERT_GT(fs::file_size(ref / naam), 4096u) << optie << ": no bigger than the pipe";
    for (const auto& [kapot, _] : uitvoer) {
        const fs::path d = map / "geval";
        fs::remove_all(d);
        fs::create_directory(d);
        EXPECT_EQ(draai_in_pijp(d, args(kapot)), 4) << kapot;
        EXPECT_EQ(lees_heel(d / "fout"), "quintara: " + kapot + ": cannot write /dev/stdout: Broken pipe\n");
        for (const auto& [optie, naam] : uitvoer) {
            if (optie == kapot) {
                EXPECT_FALSE(fs::exists(d / naam)) << kapot;
                continue;
            }
            EXPECT_TRUE(lees_heel(d / naam) == lees_heel(ref / naam)) << kapot << ": " << naam << " not whole";
        }
        for (const auto& e : fs::directory_iterator(d))
            EXPECT_NE(e.path().filename().string()[0], '.') << kapot << ": " << e.path() << " left behind";
    }
}

// Until `klaar` holds or the program `kind` ended, looking every 10 ms.
template <class F>
void wacht_tot(pid_t kind, F klaar)
{
    const int pid = static_cast<int>(syscall(SYS_pidfd_open, kind, 0));
    pollfd w{pid, POLLIN, 0};
    while (!klaar() && poll(&w, 1, 10) == 0) {
    }
    close(pid);
}

// A FIFO that no reader opens: the run waits for one until a signal, which
// ends it as a signal always does, whatever the output, at the start of the
// run or at its end.  A signal during the run does not then wait at the end.
TEST_F(Uitvoer, AFifoWithoutAReaderWaitsUntilASignalEndsTheRun)
{
    const struct {
        const char* optie;
        int signaal;
        bool tijdens;  // sent while the run goes on, before the output is opened
    } gevallen[] = {
        {"--trace", SIGTERM, false},
        {"--record", SIGTERM, false},
        {"--screenshot", SIGINT, false},
        {"--scope-screenshot", SIGHUP, false},
        {"--screenshot", SIGHUP, true},
        {"--scope-screenshot", SIGTERM, true},
    };
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    for (const auto& g : gevallen) {
        const std::string wat = std::string(g.optie) + (g.tijdens ? " during the run" : "");
        const fs::path d = map / "geval";
        fs::remove_all(d);
        fs::create_directory(d);
        ASSERT_EQ(mkfifo((d / "F").c_str(), 0644), 0);
        std::vector<std::string> args{"--headless", "--keys", "+100 3 +1000 esc +3000 5", g.optie, "F"};
        if (g.tijdens) args = {"--headless", "--realtime", "--keys", "+100 3 +60000 esc +3000 5", "--trace", "t.csv",
                               g.optie, "F"};
        const pid_t kind = start(d, args, null);
        const std::string wchan = "/proc/" + std::to_string(kind) + "/wchan";
        // Waiting in the FIFO's open, or with the trace begun on the real clock.
        wacht_tot(kind, [&] {
            return g.tijdens ? lees_heel(d / "t.csv").size() > 0 : lees_heel(wchan) == "wait_for_partner";
        });
        kill(kind, g.signaal);
        EXPECT_EQ(exitstatus(kind), 128 + g.signaal) << wat;
        const std::string fout = lees_heel(d / "fout");
        const std::string einde = std::string("quintara: ") + (g.signaal == SIGTERM ? "ended by SIGTERM" : g.signaal == SIGINT ? "ended by SIGINT (Ctrl+C)"
                                                                                                                               : "ended by SIGHUP") +
                                  "\n";
        const std::string fifo = std::string("quintara: ") + g.optie + ": cannot write F: no reader came before the signal\n";
        EXPECT_EQ(fout, g.tijdens ? einde + fifo : fifo + einde) << wat;
    }
    close(null);
}

}  // namespace
