/*
 * Thin wrappers over the POSIX file calls: the caller keeps the descriptor from open, passes it to
 * each write and gives it up to close, and a failure comes back as text in `fout`.
 */
#include "platform/opnamebestand.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

int opnamebestand_open(const std::string& pad, std::string& fout)
{
    const int fd = ::open(pad.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        fout = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
    return fd;
}

bool opnamebestand_schrijf(int fd, const std::string& tekst, std::string& fout)
{
    size_t klaar = 0;
    while (klaar < tekst.size()) {
        const ssize_t n = ::write(fd, tekst.data() + klaar, tekst.size() - klaar);
        // A signal that came before any byte went out leaves `klaar` as it was, so the same range
        // is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fout = n < 0 ? std::strerror(errno) : "nothing was written";
            return false;
        }
        klaar += static_cast<size_t>(n);
    }
    return true;
}

bool opnamebestand_sluit(int fd, std::string& fout)
{
    // A device or pipe takes no fsync; a file must reach the disk.
    bool goed = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    if (!goed) fout = std::strerror(errno);
    // Closed even when fsync failed; `fout` then keeps the first reason.
    if (::close(fd) != 0 && goed) {
        fout = std::strerror(errno);
        goed = false;
    }
    return goed;
}
