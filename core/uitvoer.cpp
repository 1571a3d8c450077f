// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/uitvoer.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

enum class soort { nieuw,
                   gewoon,
                   direct };

bool zonder_lezer = false;  // uitvoer_wacht_niet_op_lezer

// Gives "." for a bare name, "/" for "/x" and "/a" for "/a/b", so a "/" and a name can be appended
// to any result.
std::string map_van(const std::string& p)
{
    const size_t streep = p.rfind('/');
    if (streep == std::string::npos) return ".";
    return streep == 0 ? "/" : p.substr(0, streep);
}

std::string naam_van(const std::string& p)
{
    const size_t streep = p.rfind('/');
    return streep == std::string::npos ? p : p.substr(streep + 1);
}

std::string fout_van(const std::string& pad, const char* reden)
{
    return "cannot write " + pad + ": " + reden;
}

// Where the bytes of `pad` belong and how they get there; false with the
// reason.
bool zoek_doel(const std::string& pad, std::string& doel, soort& s, mode_t& modus, std::string& reden)
{
    struct stat st;
    if (stat(pad.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            reden = "it is a directory";
            return false;
        }
        if (!S_ISREG(st.st_mode)) {  // a device, FIFO or terminal, perhaps behind links
            doel = pad;
            s = soort::direct;
            return true;
        }
        char* echt = realpath(pad.c_str(), nullptr);
        if (!echt) {
            reden = std::strerror(errno);
            return false;
        }
        doel = echt;
        std::free(echt);
        s = soort::gewoon;
        modus = st.st_mode & 07777;
        return true;
    }
    // Only ENOENT leaves something to create; a circle of links or a directory that may not be
    // searched ends here.
    if (errno != ENOENT) {
        reden = std::strerror(errno);
        return false;
    }
    // Not there, or a link to a file that is not there yet: the links are
    // followed by hand to the name that is to be made.
    std::string p = pad;
    for (int hop = 0; hop < 40; hop++) {
        struct stat l;
        if (lstat(p.c_str(), &l) != 0 || !S_ISLNK(l.st_mode)) {
            doel = p;
            s = soort::nieuw;
            return true;
        }
        char buf[PATH_MAX];
        const ssize_t n = readlink(p.c_str(), buf, sizeof buf);
        // readlink cuts silently and adds no terminating zero, so a result that fills buf may be
        // incomplete and is refused.
        if (n <= 0 || n >= static_cast<ssize_t>(sizeof buf)) {
            reden = n < 0 ? std::strerror(errno) : "a symbolic link too long to follow";
            return false;
        }
        std::string naar(buf, static_cast<size_t>(n));
        // A relative target counts from the directory of the link itself: a/l pointing to ../b
        // gives a/../b.
        p = naar[0] == '/' ? naar : map_van(p) + "/" + naar;
    }
    reden = std::strerror(ELOOP);
    return false;
}

// ".NAME.XXXXXX" beside `doel`, NAME cut to fit a file name.
std::string sjabloon_van(const std::string& doel)
{
    constexpr size_t rest = sizeof ".XXXXXX";  // its NUL counts the leading dot
    return map_van(doel) + "/." + naam_van(doel).substr(0, NAME_MAX - rest) + ".XXXXXX";
}

// The name a file on descriptor `fd` can be linked from.
std::string fd_pad(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// A new file beside `doel`: without a name where the file system allows it
// (anoniem), else of an unpredictable name; -1 with errno.
int maak_tijdelijk(const std::string& doel, std::string& naam, bool& anoniem)
{
    int fd = open(map_van(doel).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    struct stat st;
    if (fd >= 0 && stat(fd_pad(fd).c_str(), &st) == 0) {  // it can be linked later
        anoniem = true;
        return fd;
    }
    if (fd >= 0) close(fd);
    std::string sjabloon = sjabloon_van(doel);
    fd = mkostemp(sjabloon.data(), O_CLOEXEC);  // O_CREAT | O_EXCL, never a link
    if (fd >= 0) naam = sjabloon;
    return fd;
}

// Give the nameless file on `fd` an unpredictable name beside `doel`; false
// with errno.
bool geef_naam(int fd, const std::string& doel, std::string& naam)
{
    static const char tekens[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int poging = 0; poging < 100; poging++) {
        unsigned char toeval[6];
        if (getentropy(toeval, sizeof toeval) != 0) return false;
        std::string kandidaat = sjabloon_van(doel);
        for (size_t k = 0; k < sizeof toeval; k++) kandidaat[kandidaat.size() - 6 + k] = tekens[toeval[k] % 62];
        // linkat never follows a link at the new name: one planted there is EEXIST.
        if (linkat(AT_FDCWD, fd_pad(fd).c_str(), AT_FDCWD, kandidaat.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            naam = kandidaat;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

mode_t nieuwe_modus()
{
    // The mask can be read only by setting it, so it is put back at once; 022 gives mode 0644.
    const mode_t masker = umask(0);
    umask(masker);
    return 0666 & ~masker;
}

}  // namespace

bool uitvoer_open(struct uitvoer* u, const char* pad)
{
    *u = uitvoer{};
    u->pad = pad;
    soort s;
    mode_t modus = 0;
    std::string reden;
    if (!zoek_doel(u->pad, u->doel, s, modus, reden)) {
        u->fout = fout_van(u->pad, reden.c_str());
        return false;
    }
    if (s == soort::direct) {
        // A FIFO waits here for its reader; a signal ends the wait (EINTR).
        u->fd = open(u->doel.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (zonder_lezer ? O_NONBLOCK : 0));
        if (u->fd < 0 && errno == ENXIO && zonder_lezer) errno = EINTR;
        if (u->fd >= 0 && zonder_lezer) fcntl(u->fd, F_SETFL, fcntl(u->fd, F_GETFL) & ~O_NONBLOCK);
    } else {
        u->fd = maak_tijdelijk(u->doel, u->tijdelijk, u->anoniem);
        if (u->fd >= 0 && fchmod(u->fd, s == soort::gewoon ? modus : nieuwe_modus()) != 0) {
            const int e = errno;
            uitvoer_weg(u);
            errno = e;
        }
    }
    if (u->fd < 0) {
        // EINTR: a FIFO that waited for its reader until a signal came.
        u->fout = fout_van(u->pad, errno == EINTR ? "no reader came before the signal" : std::strerror(errno));
        return false;
    }
    return true;
}

bool uitvoer_schrijf(struct uitvoer* u, const void* data, size_t n)
{
    if (!u->fout.empty() || u->fd < 0) return false;
    const char* p = static_cast<const char*>(data);
    size_t rest = n;
    while (rest > 0) {
        const ssize_t w = write(u->fd, p, rest);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            // A write of 0 bytes sets no errno, so it is reported as a full disk.
            u->fout = fout_van(u->pad, std::strerror(w < 0 ? errno : ENOSPC));
            // A regular file keeps only what was written whole: no cut piece.
            struct stat st;
            if (fstat(u->fd, &st) == 0 && S_ISREG(st.st_mode)) {
                // geschreven grows only after a complete call: with 100 bytes kept and 30 of the
                // next 50 written, the file goes back to 100.
                const int weg = ftruncate(u->fd, u->geschreven);
                (void)weg;  // the error above is the one to tell
            }
            return false;
        }
        p += w;
        rest -= static_cast<size_t>(w);
    }
    u->geschreven += static_cast<int64_t>(n);
    return true;
}

bool uitvoer_plaats(struct uitvoer* u)
{
    if (!u->fout.empty()) return false;
    if (!uitvoer_nieuw(u)) return true;
    if (u->anoniem) {
        // A name for the rename alone (a link cannot replace a file).
        if (u->fd < 0 || !geef_naam(u->fd, u->doel, u->tijdelijk)) {
            u->fout = fout_van(u->pad, std::strerror(u->fd < 0 ? EBADF : errno));
            return false;
        }
        u->anoniem = false;
    }
    if (std::rename(u->tijdelijk.c_str(), u->doel.c_str()) != 0) {
        u->fout = fout_van(u->pad, std::strerror(errno));
        return false;
    }
    u->tijdelijk.clear();
    return true;
}

bool uitvoer_sluit(struct uitvoer* u)
{
    // A nameless file is put in place while its descriptor is open.
    if (u->fout.empty() && u->anoniem) uitvoer_plaats(u);
    if (u->fd >= 0 && close(u->fd) != 0 && u->fout.empty()) u->fout = fout_van(u->pad, std::strerror(errno));
    u->fd = -1;
    if (u->fout.empty()) uitvoer_plaats(u);
    if (!u->tijdelijk.empty()) unlink(u->tijdelijk.c_str());
    u->tijdelijk.clear();
    u->anoniem = false;
    return u->fout.empty();
}

void uitvoer_weg(struct uitvoer* u)
{
    if (u->fd >= 0) close(u->fd);
    u->fd = -1;
    if (!u->tijdelijk.empty()) unlink(u->tijdelijk.c_str());
    u->tijdelijk.clear();
    u->anoniem = false;
}

void uitvoer_wacht_niet_op_lezer(bool aan) { zonder_lezer = aan; }

std::string uitvoer_sleutel(const char* pad)
{
    std::string doel, reden;
    soort s;
    mode_t modus = 0;
    if (!zoek_doel(pad, doel, s, modus, reden) || s == soort::direct) return "";
    struct stat st;
    if (s == soort::gewoon) {
        if (stat(doel.c_str(), &st) != 0) return "";
        return "inode " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    }
    char* map = realpath(map_van(doel).c_str(), nullptr);
    if (!map) return "";
    std::string sleutel = std::string("name ") + map + "/" + naam_van(doel);
    std::free(map);
    return sleutel;
}

std::string uitvoer_proef(const char* pad)
{
    std::string doel, reden;
    soort s;
    mode_t modus = 0;
    if (!zoek_doel(pad, doel, s, modus, reden)) return fout_van(pad, reden.c_str());
    if (s == soort::direct) return access(doel.c_str(), W_OK) == 0 ? "" : fout_van(pad, std::strerror(errno));
    std::string naam;
    bool anoniem = false;
    const int fd = maak_tijdelijk(doel, naam, anoniem);
    if (fd < 0) return fout_van(pad, std::strerror(errno));
    close(fd);
    if (!anoniem) unlink(naam.c_str());
    return "";
}
