// SPDX-License-Identifier: GPL-2.0-or-later
// The program run headless on the real clock with its rotator server on a
// free loopback port, for the tests against real sockets.  Every wait is
// bounded; a run that does not end in time is killed.
#pragma once
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

struct programma {
    pid_t pid = -1;
    int fout_fd = -1;  // the program's stderr
    std::string fout;  // what it wrote there
    uint16_t poort = 0;
    std::string uit_pad;  // its stdout, in a file

    programma() = default;
    programma(programma&& a) noexcept
        : pid(a.pid), fout_fd(a.fout_fd), fout(std::move(a.fout)), poort(a.poort), uit_pad(std::move(a.uit_pad))
    {
        a.pid = -1;
        a.fout_fd = -1;
    }
    programma& operator=(programma&& a) noexcept
    {
        std::swap(pid, a.pid);
        std::swap(fout_fd, a.fout_fd);
        fout.swap(a.fout);
        std::swap(poort, a.poort);
        uit_pad.swap(a.uit_pad);
        return *this;
    }
    // A test that stops early (a failed ASSERT) leaves no program running.
    ~programma()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (fout_fd >= 0) close(fout_fd);
    }
};

// Starts QUINTARA_BIN --headless --realtime --rotctld 127.0.0.1:0 with
// `args` and reads the port from the line the server writes on stderr.
inline programma programma_start(const std::vector<std::string>& args, const std::string& uit_pad)
{
    programma p;
    p.uit_pad = uit_pad;
    int pijp[2];
    if (pipe(pijp) != 0)
        return p;
    std::vector<std::string> alle = {QUINTARA_BIN, "--headless", "--realtime", "--rotctld",
                                     "127.0.0.1:0"};
    alle.insert(alle.end(), args.begin(), args.end());
    p.pid = fork();
    if (p.pid == 0) {
        int uit = open(uit_pad.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int niets = open("/dev/null", O_RDONLY);
        dup2(niets, 0);
        dup2(uit, 1);
        dup2(pijp[1], 2);
        close(pijp[0]);
        std::vector<char*> argv;
        for (std::string& a : alle)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pijp[1]);
    p.fout_fd = pijp[0];
    // The line "quintara: rotator server (rotctld protocol) on 127.0.0.1:PORT", within 10 s.
    auto eind = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const std::string sleutel = "(rotctld protocol) on 127.0.0.1:";
    while (std::chrono::steady_clock::now() < eind) {
        size_t k = p.fout.find(sleutel);
        if (k != std::string::npos && p.fout.find('\n', k) != std::string::npos) {
            p.poort = static_cast<uint16_t>(std::atoi(p.fout.c_str() + k + sleutel.size()));
            break;
        }
        pollfd pf{p.fout_fd, POLLIN, 0};
        if (poll(&pf, 1, 100) > 0) {
            char buf[512];
            ssize_t n = read(p.fout_fd, buf, sizeof buf);
            if (n <= 0)
                break;
            p.fout.append(buf, static_cast<size_t>(n));
        }
    }
    return p;
}

// The rest of the line of the program's stderr that holds `sleutel`, read
// for up to `seconden`; "" when none came.
inline std::string programma_regel(programma& p, const std::string& sleutel, int seconden)
{
    auto eind = std::chrono::steady_clock::now() + std::chrono::seconds(seconden);
    for (;;) {
        size_t k = p.fout.find(sleutel);
        size_t nl = k == std::string::npos ? k : p.fout.find('\n', k);
        if (nl != std::string::npos)
            return p.fout.substr(k + sleutel.size(), nl - k - sleutel.size());
        pollfd pf{p.fout_fd, POLLIN, 0};
        if (std::chrono::steady_clock::now() >= eind)
            return "";
        if (poll(&pf, 1, 100) > 0) {
            char buf[512];
            ssize_t n = read(p.fout_fd, buf, sizeof buf);
            if (n <= 0)
                return "";
            p.fout.append(buf, static_cast<size_t>(n));
        }
    }
}

// Waits up to `seconden` for the end; the exit status, or -1 after a kill.
inline int programma_einde(programma& p, int seconden)
{
    auto eind = std::chrono::steady_clock::now() + std::chrono::seconds(seconden);
    int status = 0;
    pid_t r = 0;
    while ((r = waitpid(p.pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < eind) {
        pollfd pf{p.fout_fd, POLLIN, 0};
        if (poll(&pf, 1, 20) > 0) {
            char buf[512];
            ssize_t n = read(p.fout_fd, buf, sizeof buf);
            if (n > 0)
                p.fout.append(buf, static_cast<size_t>(n));
        }
    }
    if (r == 0) {
        kill(p.pid, SIGKILL);
        waitpid(p.pid, &status, 0);
        status = -1;
    } else if (WIFEXITED(status)) {
        status = WEXITSTATUS(status);
    } else {
        status = 128 + WTERMSIG(status);
    }
    char buf[512];
    ssize_t n;
    fcntl(p.fout_fd, F_SETFL, O_NONBLOCK);
    while ((n = read(p.fout_fd, buf, sizeof buf)) > 0)
        p.fout.append(buf, static_cast<size_t>(n));
    close(p.fout_fd);
    p.fout_fd = -1;
    p.pid = -1;
    return status;
}

inline std::string lees_bestand(const std::string& pad)
{
    std::ifstream f(pad);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A client connection to the program's server on 127.0.0.1; -1 if refused.
inline int verbind(uint16_t poort)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(poort);
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// A program on the PATH (a test peer such as rotctl), "" when there is none.
inline std::string zoek_programma(const std::string& naam)
{
    const char* pad = std::getenv("PATH");
    std::string rest = pad ? pad : "/usr/bin:/bin";
    size_t begin = 0;
    while (begin <= rest.size()) {
        size_t eind = rest.find(':', begin);
        std::string map = rest.substr(begin, eind == std::string::npos ? std::string::npos : eind - begin);
        std::string kandidaat = (map.empty() ? "." : map) + "/" + naam;
        if (access(kandidaat.c_str(), X_OK) == 0)
            return kandidaat;
        if (eind == std::string::npos)
            break;
        begin = eind + 1;
    }
    return "";
}

// One run of rotctl (the test peer `prog`) with `args` (model, port and
// commands), at most 10 s: its standard output (where Hamlib writes its
// errors too) and exit status.
inline int rotctl(const std::string& prog, const std::string& args, std::string& uit)
{
    std::string cmd = "timeout 10 " + prog + " " + args + " 2>/dev/null </dev/null";
    uit.clear();
    FILE* f = popen(cmd.c_str(), "r");
    if (!f)
        return -1;
    char buf[256];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        uit.append(buf, n);
    int status = pclose(f);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A scratch file name of this process and test.
inline std::string kladpad(const char* naam)
{
    return "/tmp/quintara-net-" + std::to_string(getpid()) + "-" + naam;
}
