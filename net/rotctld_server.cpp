// SPDX-License-Identifier: GPL-2.0-or-later
#include "net/rotctld_server.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/rotctld.h"
#include "net/rotctld_plaatsen.h"

// Per client: the bytes read but not yet answered, and the reply not yet sent.
// A client whose replies pile up is not read from until they are out, so that
// one that sends without reading is held back by TCP itself.
constexpr size_t in_max = 1024;
// A soft limit: it is tested before a line is answered, not while its reply is appended. With 2047
// bytes waiting one more line is still answered, so the buffer can pass 2048 by the length of that
// reply.
constexpr size_t uit_max = 2048;
// Keeps one client that sends many lines at once from holding up the others. Lines beyond the 32nd
// stay in its buffer for the next poll.
constexpr int tekstregels_per_poll = 32;
// A tracker on a laptop that went to sleep leaves a connection that nothing
// closes, holding one of the few places.  TCP keepalive probes a connection
// idle for a minute every 10 s; after three unanswered probes (at most 90 s
// of silence in all) the kernel drops it and the place is free again.  A
// live peer's kernel answers the probes, however long its program is quiet.
constexpr int keepalive_rust_s = 60;
constexpr int keepalive_tussen_s = 10;
constexpr int keepalive_pogingen = 3;

struct rot_client {
    int fd = -1;                        // -1: a free place
    int64_t laatste_tekstregel_us = 0;  // its last line that was not empty, or when it came
    bool bediend = false;               // it sent a line that was not empty
    bool einde = false;                 // it sent all it will send: answered, then closed
    char in[in_max];
    size_t in_len = 0;
    bool te_lang = false;  // the rest of an over-long line is thrown away
    bool sluiten = false;  // close once the reply is out
    std::string uit;
};

// -1 means the server is off; polling, waiting and the queries all go by this value.
static int luister_fd = -1;
static uint16_t luister_poort = 0;
static rot_client clients[rotctld_max_clients];
static int64_t stilgrens_us = rotctld_stil_standaard_us;

// Counts from an arbitrary start and does not jump when the wall clock is set, so quiet times stay
// right. 2 s and 5000 ns give 2000005.
static int64_t monotone_klok()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

static int64_t (*klok)() = monotone_klok;

static void sluit_client(rot_client& c)
{
    if (c.fd >= 0)
        close(c.fd);
    c.fd = -1;
    c.in_len = 0;
    c.te_lang = false;
    c.sluiten = false;
    c.bediend = false;
    c.einde = false;
    c.uit.clear();
}

// ---------------------------------------------------------------------------
// Address: "PORT", "ADDR:PORT" or "[ADDR6]:PORT".

static bool lees_poort(const char* s, uint16_t* poort)
{
    uint32_t w = 0;
    if (*s == 0)
        return false;
    for (; *s; s++) {
        if (*s < '0' || *s > '9')
            return false;
        // The range test after each digit keeps w at 65535 or less before the next multiplication,
        // so the sum is at most 655359 and cannot overflow, however long the text is.
        w = w * 10 + static_cast<uint32_t>(*s - '0');
        if (w > 65535)
            return false;
    }
    *poort = static_cast<uint16_t>(w);
    return true;
}

// Takes numeric addresses and the word localhost; no name lookup is done, so starting never waits
// for DNS. The outputs count only when it returns true.
static bool lees_adres(const char* tekst, sockaddr_storage* sa, socklen_t* len)
{
    std::string host = "127.0.0.1";
    const char* poort_tekst = tekst;
    if (tekst[0] == '[') {
        const char* dicht = std::strchr(tekst, ']');
        if (!dicht || dicht[1] != ':')
            return false;
        host.assign(tekst + 1, dicht);
        poort_tekst = dicht + 2;
    } else if (const char* dp = std::strrchr(tekst, ':')) {
        // Splits at the last colon. "::1:4533" leaves the host "::1", which still holds a colon
        // and is refused. ":4533" leaves an empty host, which neither inet_pton call accepts.
        host.assign(tekst, dp);
        poort_tekst = dp + 1;
        if (host.find(':') != std::string::npos)
            return false;  // IPv6 goes in brackets
    }
    if (host == "localhost")
        host = "127.0.0.1";
    uint16_t poort = 0;
    if (!lees_poort(poort_tekst, &poort))
        return false;
    // Clears the fields that are not set below, such as the flow and scope of an IPv6 address,
    // before bind reads them.
    std::memset(sa, 0, sizeof *sa);
    auto* v4 = reinterpret_cast<sockaddr_in*>(sa);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(sa);
    if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(poort);
        *len = sizeof *v4;
        return true;
    }
    if (inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(poort);
        *len = sizeof *v6;
        return true;
    }
    return false;
}

static bool is_loopback(const sockaddr_storage& sa)
{
    if (sa.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(sa);
        return (ntohl(v4.sin_addr.s_addr) >> 24) == 127;
    }
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(sa);
    return IN6_IS_ADDR_LOOPBACK(&v6.sin6_addr);
}

static std::string adres_tekst(const sockaddr_storage& sa)
{
    char host[INET6_ADDRSTRLEN] = "?";
    uint16_t poort = 0;
    if (sa.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(sa);
        inet_ntop(AF_INET, &v4.sin_addr, host, sizeof host);
        poort = ntohs(v4.sin_port);
        return std::string(host) + ":" + std::to_string(poort);
    }
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(sa);
    inet_ntop(AF_INET6, &v6.sin6_addr, host, sizeof host);
    poort = ntohs(v6.sin6_port);
    return "[" + std::string(host) + "]:" + std::to_string(poort);
}

bool rotctld_start(const char* adres, std::string& fout)
{
    sockaddr_storage sa;
    socklen_t len = 0;
    if (!lees_adres(adres, &sa, &len)) {
        fout = std::string("--rotctld: not an address [ADDR:]PORT: ") + adres +
               " (ADDR is an IPv4 address, an IPv6 address in brackets or localhost)";
        return false;
    }
    int fd = socket(sa.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        fout = std::string("--rotctld: socket: ") + std::strerror(errno);
        return false;
    }
    int aan = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &aan, sizeof aan);
    if (bind(fd, reinterpret_cast<sockaddr*>(&sa), len) != 0 || listen(fd, 2 * rotctld_max_clients) != 0) {
        fout = std::string("--rotctld ") + adres + ": " + std::strerror(errno);
        close(fd);
        return false;
    }
    len = sizeof sa;
    getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    luister_poort = ntohs(sa.ss_family == AF_INET ? reinterpret_cast<sockaddr_in&>(sa).sin_port
                                                  : reinterpret_cast<sockaddr_in6&>(sa).sin6_port);
    luister_fd = fd;
    std::string tekst = adres_tekst(sa);
    std::fprintf(stderr, "quintara: rotator server (rotctld protocol) on %s\n", tekst.c_str());
    if (!is_loopback(sa))
        std::fprintf(stderr,
                     "quintara: warning: the rotctld protocol has no authentication; anyone who can reach "
                     "%s can turn the antenna\n",
                     tekst.c_str());
    return true;
}

void rotctld_stop()
{
    for (rot_client& c : clients)
        sluit_client(c);
    if (luister_fd >= 0)
        close(luister_fd);
    luister_fd = -1;
    luister_poort = 0;
}

bool rotctld_aan()
{
    return luister_fd >= 0;
}

uint16_t rotctld_poort()
{
    return luister_poort;
}

int rotctld_aantal_clients()
{
    int n = 0;
    for (const rot_client& c : clients)
        n += c.fd >= 0;
    return n;
}

// ---------------------------------------------------------------------------

void rotctld_zet_stilgrens(int64_t us)
{
    stilgrens_us = us;
}

void rotctld_zet_klok(int64_t (*k)())
{
    klok = k ? k : monotone_klok;
}

static rot_client* plaats_voor_nieuwe(int64_t nu)
{
    rot_plaats plaatsen[rotctld_max_clients];
    for (int k = 0; k < rotctld_max_clients; k++)
        plaatsen[k] = rot_plaats{clients[k].fd >= 0, clients[k].laatste_tekstregel_us, clients[k].bediend};
    const int k = rotctld_plaats_voor(plaatsen, rotctld_max_clients, nu);
    return k < 0 ? nullptr : &clients[k];
}

static void neem_aan(int64_t nu)
{
    // A bounded number per call: every place and one refusal.
    for (int k = 0; k <= rotctld_max_clients; k++) {
        int fd = accept4(luister_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        // The listening socket is non-blocking, so an empty queue ends the loop here, as does any
        // other error; the next poll tries again.
        if (fd < 0)
            return;
        rot_client* vrij = plaats_voor_nieuwe(nu);
        if (!vrij) {
            static const char vol[] = "RPRT -11\n";
            (void)!send(fd, vol, sizeof vol - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            close(fd);
            continue;
        }
        int aan = 1;
        // Replies are short, and without this a small one could be held back until the previous
        // one is acknowledged.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &aan, sizeof aan);
        setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &aan, sizeof aan);
        setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &keepalive_rust_s, sizeof keepalive_rust_s);
        setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &keepalive_tussen_s, sizeof keepalive_tussen_s);
        setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &keepalive_pogingen, sizeof keepalive_pogingen);
        // Must come before the new descriptor is stored, or it would close the connection just
        // accepted.
        sluit_client(*vrij);  // a free place, or the quiet one's
        vrij->fd = fd;
        // Quiet time counts from arrival, so a client that has sent nothing yet gets the full
        // limit.
        vrij->laatste_tekstregel_us = nu;
    }
}

static void verwerk_tekstregels(rot_client& c, int64_t nu)
{
    int regels = 0;
    size_t begin = 0;
    while (!c.sluiten && regels < tekstregels_per_poll && c.uit.size() < uit_max && begin < c.in_len) {
        const std::string_view rest(c.in + begin, c.in_len - begin);
        size_t lengte = rotctld_tekstregeleinde(rest);
        if (lengte == std::string_view::npos) {
            // No end of line in more than a line's worth: refuse it once and
            // drop it up to its end.
            if (rest.size() > rotctld_max_tekstregel) {
                if (!c.te_lang)
                    c.uit += "RPRT -1\n";
                c.te_lang = true;
                begin = c.in_len;
                break;
            }
            // The client sent all it will: its last line needs no end.
            if (!c.einde)
                break;
            lengte = rest.size();
        }
        const std::string_view tekstregel = rest.substr(0, lengte);
        if (c.te_lang)
            c.te_lang = false;
        else if (lengte > rotctld_max_tekstregel)
            c.uit += "RPRT -1\n";
        else if (!rotctld_tekstregel(tekstregel, c.uit))
            c.sluiten = true;
        begin += lengte < rest.size() ? lengte + 1 : lengte;
        regels++;
        if (!rotctld_tekstregel_leeg(tekstregel)) {
            c.laatste_tekstregel_us = nu;
            c.bediend = true;
        }
    }
    if (begin > 0) {
        std::memmove(c.in, c.in + begin, c.in_len - begin);
        c.in_len -= begin;
    }
}

static void schrijf(rot_client& c)
{
    while (!c.uit.empty()) {
        // MSG_NOSIGNAL makes a vanished peer an error return instead of a SIGPIPE that would end
        // the program.
        ssize_t n = send(c.fd, c.uit.data(), c.uit.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            c.uit.erase(0, static_cast<size_t>(n));
            continue;
        }
        // The kernel takes no more for now. The rest stays queued, and rotctld_descriptors asks
        // for POLLOUT because of it.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return;
        sluit_client(c);  // the peer is gone
        return;
    }
}

static void bedien(rot_client& c, int64_t nu)
{
    if (c.uit.size() < uit_max && c.in_len < in_max && !c.sluiten && !c.einde) {
        ssize_t n = recv(c.fd, c.in + c.in_len, in_max - c.in_len, MSG_DONTWAIT);
        if (n == 0)
            c.einde = true;  // closed for sending (or gone): what came is answered first
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            sluit_client(c);
            return;
        }
        if (n > 0)
            c.in_len += static_cast<size_t>(n);
    }
    verwerk_tekstregels(c, nu);
    schrijf(c);
    if (c.fd >= 0 && (c.sluiten || (c.einde && c.in_len == 0 && c.uit.empty()) ||
                      rotctld_te_stil(c.laatste_tekstregel_us, nu, stilgrens_us)))
        sluit_client(c);
}

void rotctld_poll()
{
    if (luister_fd < 0)
        return;
    const int64_t nu = klok();
    // Accepting comes first, so a newcomer whose command has already arrived is answered in this
    // same poll.
    neem_aan(nu);
    for (rot_client& c : clients)
        if (c.fd >= 0)
            bedien(c, nu);
}

int rotctld_descriptors(pollfd* fds, int max)
{
    int n = 0;
    if (luister_fd < 0 || max < 1 + rotctld_max_clients)
        return 0;
    fds[n++] = pollfd{luister_fd, POLLIN, 0};
    for (const rot_client& c : clients) {
        if (c.fd < 0)
            continue;
        short wat = 0;
        if (c.uit.size() < uit_max && c.in_len < in_max && !c.sluiten && !c.einde)
            wat |= POLLIN;
        if (!c.uit.empty())
            wat |= POLLOUT;
        // Lines already read and waiting for room in the reply: no sleep.
        if (c.in_len > 0 && c.uit.size() < uit_max &&
            (c.einde || rotctld_tekstregeleinde(std::string_view(c.in, c.in_len)) != std::string_view::npos))
            return -1;
        fds[n++] = pollfd{c.fd, wat, 0};
    }
    return n;
}

void rotctld_wacht(int64_t max_us)
{
    pollfd fds[1 + rotctld_max_clients];
    int n = rotctld_descriptors(fds, 1 + rotctld_max_clients);
    // Lines still waiting for an answer turn the wait into a mere check, with no descriptors and
    // no sleep.
    if (max_us < 0 || n < 0)
        max_us = 0;
    timespec t;
    t.tv_sec = static_cast<time_t>(max_us / 1000000);
    // The remainder keeps tv_nsec below one second, as ppoll requires: 1500000 µs becomes 1 s and
    // 500000000 ns.
    t.tv_nsec = static_cast<long>(max_us % 1000000) * 1000;
    // The result is not needed: after a timeout, a signal or a ready socket alike, rotctld_poll
    // tries each open socket without blocking.
    ppoll(fds, static_cast<nfds_t>(n < 0 ? 0 : n), &t, nullptr);
    rotctld_poll();
}
