// SPDX-License-Identifier: GPL-2.0-or-later
#include "net/serial_port.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <termios.h>
#include <unistd.h>

#include "core/aanhaling.h"
#include "core/setpunt.h"

namespace {

// Replies not yet written; beyond this a client that reads none loses them
// rather than holding the program up.
constexpr size_t uit_max = 4096;
// Reads of up to 512 bytes per poll.
constexpr int lees_rondes = 8;
// A vanished device is looked for again this often.
constexpr time_t opnieuw_s = 1;

struct baud_waarde {
    int32_t baud;
    speed_t code;
};
const baud_waarde snelheden[] = {
    {300, B300},
    {600, B600},
    {1200, B1200},
    {2400, B2400},
    {4800, B4800},
    {9600, B9600},
    {19200, B19200},
    {38400, B38400},
    {57600, B57600},
    {115200, B115200},
};

serieel_opties opties;
serieel_stand stand;
std::string pad;    // the slave or the device
std::string uit;    // replies not yet written
int lijn_fd = -1;   // the pseudo-terminal's master or the device; -1 while gone
int wacht_fd = -1;  // pseudo-terminal: inotify on the slave; device: a timer while gone
bool pty = false;
bool client = true;  // pseudo-terminal: the slave may be open
bool weg = false;    // device: vanished, looked for again every second
bool vol_gemeld = false;
uint32_t fout_gemeld = 0;  // the kinds of input fault reported, one bit each

const char* naam()
{
    return serieel_naam(opties.protocol);
}

// No echo of what the program writes: a client may have left the slave in a
// mode that would send every reply back as input.
void rauw(int fd)
{
    termios t;
    if (tcgetattr(fd, &t) != 0 || !(t.c_lflag & (ECHO | ICANON)))
        return;
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
}

// The device raw at its speed, 8N1, no flow control, no modem lines.
int open_apparaat(std::string& fout)
{
    int fd = open(opties.apparaat.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        fout = std::strerror(errno);
        return -1;
    }
    termios t;
    if (!isatty(fd) || tcgetattr(fd, &t) != 0) {
        fout = "not a terminal";
        close(fd);
        return -1;
    }
    speed_t code = B9600;
    for (const baud_waarde& s : snelheden)
        if (s.baud == opties.baud)
            code = s.code;
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | CRTSCTS);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    cfsetispeed(&t, code);
    cfsetospeed(&t, code);
    if (tcsetattr(fd, TCSANOW, &t) != 0) {
        fout = std::strerror(errno);
        close(fd);
        return -1;
    }
    tcflush(fd, TCIOFLUSH);
    return fd;
}

bool open_pty(std::string& fout)
{
    lijn_fd = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    char slaaf[128];
    if (lijn_fd < 0 || grantpt(lijn_fd) != 0 || unlockpt(lijn_fd) != 0 ||
        ptsname_r(lijn_fd, slaaf, sizeof slaaf) != 0) {
        fout = std::string("a pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    pad = slaaf;
    // Raw from the start, set through the master.  The master reads EIO
    // while no client holds the slave open, and cannot be waited on then;
    // an open of the slave is seen through inotify instead.
    rauw(lijn_fd);
    wacht_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (wacht_fd < 0 || inotify_add_watch(wacht_fd, slaaf, IN_OPEN) < 0) {
        fout = std::string("inotify on ") + slaaf + ": " + std::strerror(errno);
        return false;
    }
    if (opties.link.empty())
        return true;
    struct stat s;
    if (lstat(opties.link.c_str(), &s) == 0 && !S_ISLNK(s.st_mode)) {
        fout = "--serial-link " + opties.link + ": exists and is not a symbolic link";
        return false;
    }
    unlink(opties.link.c_str());
    if (symlink(slaaf, opties.link.c_str()) != 0) {
        fout = "--serial-link " + opties.link + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void meld_fouten(uint32_t fouten_voor)
{
    static const char* const wat[serieel_fout_soorten] = {
        "",
        "ignored a command it does not know",
        "ignored a line over 128 bytes",
        "ignored bytes outside a frame",
        "dropped a command that a client left unfinished as it closed the line",
        "ignored a command that the mode does not take",
    };
    const uint32_t bit = 1u << stand.laatste_fout;
    if (stand.fouten == fouten_voor || (fout_gemeld & bit))
        return;
    fout_gemeld |= bit;
    std::fprintf(stderr, "serial %s: %s (reported once)\n", naam(), wat[stand.laatste_fout]);
    static_assert(serieel_max_tekstregel == 128, "the report names the longest line");
}

void verwerk(const char* bytes, size_t n)
{
    const uint32_t voor = stand.fouten;
    std::string antwoord;
    rot_aanvraag a;
    serieel_lees(stand, setpunt_toestand(), std::string_view(bytes, n), antwoord, a);
    setpunt_vraag(&a);
    meld_fouten(voor);
    if (uit.size() + antwoord.size() <= uit_max) {
        uit += antwoord;
    } else if (!vol_gemeld) {
        vol_gemeld = true;
        std::fprintf(stderr, "serial %s: the client reads no replies; dropping them (reported once)\n",
                     naam());
    }
}

// Reads and answers what came.  False when the line is gone: the last client
// closed the slave (EIO) or the device hung up or vanished; `reden` says why.
bool lees(std::string& reden)
{
    for (int k = 0; k < lees_rondes; k++) {
        char buf[512];
        ssize_t n = read(lijn_fd, buf, sizeof buf);
        if (n > 0) {
            verwerk(buf, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return true;
        reden = n == 0 ? "hung up" : std::strerror(errno);
        return false;
    }
    return true;
}

bool schrijf(std::string& reden)
{
    if (pty && !uit.empty())
        rauw(lijn_fd);
    while (!uit.empty()) {
        ssize_t n = write(lijn_fd, uit.data(), uit.size());
        if (n > 0) {
            uit.erase(0, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return true;
        reden = n == 0 ? "hung up" : std::strerror(errno);
        return false;
    }
    return true;
}

// Whether anything came on the descriptor waited on, which is then emptied.
bool leeg_wacht()
{
    char buf[4096];
    bool iets = false;
    while (read(wacht_fd, buf, sizeof buf) > 0)
        iets = true;
    return iets;
}

void bedien_pty()
{
    if (!client && !leeg_wacht())
        return;  // nobody opened the slave since the last client left
    std::string reden;
    // A few rounds: a client may open the slave as the last one leaves.
    for (int ronde = 0; ronde < 4; ronde++) {
        if (lees(reden)) {
            client = true;
            schrijf(reden);
            return;
        }
        // Every client has closed the slave.  What they wrote has been read
        // and answered; the next one starts afresh.
        const uint32_t voor = stand.fouten;
        serieel_afbreken(stand);
        meld_fouten(voor);
        uit.clear();
        client = false;
        if (!leeg_wacht())
            return;
    }
    // Still coming and going: look at the master again on the next call.
    client = true;
}

void bedien_apparaat()
{
    std::string reden;
    if (weg) {
        if (!leeg_wacht())
            return;
        lijn_fd = open_apparaat(reden);
        if (lijn_fd < 0)
            return;
        weg = false;
        itimerspec uit_timer{};
        timerfd_settime(wacht_fd, 0, &uit_timer, nullptr);
        std::fprintf(stderr, "serial %s: %s is back\n", naam(), pad.c_str());
    }
    if (lees(reden) && schrijf(reden))
        return;
    std::fprintf(stderr, "serial %s: %s: %s; trying to open it again every second\n", naam(),
                 pad.c_str(), reden.c_str());
    close(lijn_fd);
    lijn_fd = -1;
    weg = true;
    serieel_afbreken(stand);
    uit.clear();
    itimerspec elke{{opnieuw_s, 0}, {opnieuw_s, 0}};
    timerfd_settime(wacht_fd, 0, &elke, nullptr);
}

}  // namespace

bool serieel_baud_geldig(int32_t baud)
{
    for (const baud_waarde& s : snelheden)
        if (s.baud == baud)
            return true;
    return false;
}

bool serieel_keuze(const std::string& tekst, serieel_opties& o, std::string& fout)
{
    const size_t dp = tekst.find(':');
    std::string protocol = tekst.substr(0, dp);
    for (char& c : protocol) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    o.protocol = serieel_van_naam(protocol);
    if (o.protocol == serieel_aantal) {
        fout = "--serial: not a protocol " + aanhaling(protocol) +
               ": give gs232a, gs232b, easycomm2, easycomm3, "
               "rot2prog or rot1prog";
        return false;
    }
    o.apparaat = dp == std::string::npos ? "" : tekst.substr(dp + 1);
    if (dp != std::string::npos && o.apparaat.empty()) {
        fout = "--serial " + tekst + ": no device after the ':'";
        return false;
    }
    return true;
}

bool serieel_start(const serieel_opties& o, std::string& fout)
{
    serieel_stop();
    opties = o;
    stand = serieel_begin(o.protocol);
    pty = o.apparaat.empty();
    bool goed = false;
    if (pty) {
        goed = open_pty(fout);
    } else {
        pad = o.apparaat;
        lijn_fd = open_apparaat(fout);
        wacht_fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (lijn_fd >= 0 && wacht_fd < 0)
            fout = std::string("a timer: ") + std::strerror(errno);
        goed = lijn_fd >= 0 && wacht_fd >= 0;
        if (!goed)
            fout = "--serial " + pad + ": " + fout;
    }
    if (!goed) {
        serieel_stop();
        return false;
    }
    if (pty && !o.link.empty())
        std::fprintf(stderr, "serial %s on %s (link %s)\n", naam(), pad.c_str(), o.link.c_str());
    else if (pty)
        std::fprintf(stderr, "serial %s on %s\n", naam(), pad.c_str());
    else
        std::fprintf(stderr, "serial %s on %s at %d baud\n", naam(), pad.c_str(), o.baud);
    return true;
}

void serieel_stop()
{
    if (lijn_fd >= 0)
        close(lijn_fd);
    if (wacht_fd >= 0)
        close(wacht_fd);
    // The link only while it still leads to this line.
    if (pty && !opties.link.empty()) {
        char doel[128];
        ssize_t n = readlink(opties.link.c_str(), doel, sizeof doel);
        if (n > 0 && pad == std::string(doel, static_cast<size_t>(n)))
            unlink(opties.link.c_str());
    }
    lijn_fd = wacht_fd = -1;
    opties = serieel_opties{};
    pad.clear();
    uit.clear();
    pty = false;
    client = true;
    weg = false;
    vol_gemeld = false;
    fout_gemeld = 0;
}

bool serieel_aan()
{
    return opties.protocol != serieel_aantal;
}

const std::string& serieel_pad()
{
    return pad;
}

void serieel_poll()
{
    if (!serieel_aan())
        return;
    if (pty)
        bedien_pty();
    else
        bedien_apparaat();
}

int serieel_descriptors(pollfd* fds, int max)
{
    if (!serieel_aan() || max < 1)
        return 0;
    if ((pty && !client) || weg)
        fds[0] = pollfd{wacht_fd, POLLIN, 0};
    else
        fds[0] = pollfd{lijn_fd, static_cast<short>(POLLIN | (uit.empty() ? 0 : POLLOUT)), 0};
    return 1;
}
