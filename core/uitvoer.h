// SPDX-License-Identifier: GPL-2.0-or-later
// The one way the program writes a file (the trace, screenshots, tools).
//
// PATH is resolved first: a symbolic link is followed and its target written,
// the link kept.  A regular file or none is replaced whole: the bytes go to a
// new file in the target's own directory, which is put in the target's place
// (renamed over it) only once every write and the close succeeded; until then
// the old file stays as it was.  The new file has no name while it is written
// where the file system allows (O_TMPFILE), so that a kill leaves nothing
// behind; it gets an unpredictable name (".NAME.XXXXXX", NAME shortened to
// fit) only for the rename.  Elsewhere it is made under such a name with
// O_CREAT | O_EXCL.  A device, FIFO or terminal is written directly
// (`--screenshot /dev/stdout`); a FIFO waits for its reader.  A directory is
// an error.  Every error is one line naming the file and why.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The exit status of a run whose output could not be written whole.
constexpr int uitvoer_exitcode = 4;

struct uitvoer {
    int fd = -1;
    std::string pad;         // as given
    std::string doel;        // where the bytes belong, links followed
    std::string tijdelijk;   // the new file's name until it is renamed; empty when direct
    bool anoniem = false;    // the new file has no name yet (O_TMPFILE)
    int64_t geschreven = 0;  // bytes written and kept
    std::string fout;        // the first error, "" while all went well
};

// A new file not yet in the target's place.
inline bool uitvoer_nieuw(const struct uitvoer* u) { return !u->tijdelijk.empty() || u->anoniem; }

// Open `pad` for writing; false with the reason in u->fout.
bool uitvoer_open(struct uitvoer* u, const char* pad);
// Write all of it; false (and u->fout) on the first failure, after which
// nothing more is written.
bool uitvoer_schrijf(struct uitvoer* u, const void* data, size_t n);
// Put the new file in the target's place now, before the end: a stream that
// must be readable while it grows (the trace).  Writes go on into it.
bool uitvoer_plaats(struct uitvoer* u);
// Close; a new file that is not yet in place is renamed over the target
// when everything succeeded, else removed.  false with u->fout.
bool uitvoer_sluit(struct uitvoer* u);
// Give up: close, and remove a new file that is not yet in place (the old
// file stays untouched).
void uitvoer_weg(struct uitvoer* u);

// The file `pad` would write, links followed, as a key: two paths with the
// same key are one file (its device and inode when it is there, else the
// name to be made in its directory's real path).  "" for a device, FIFO or
// terminal, written directly, and for a path that cannot be written.
std::string uitvoer_sleutel(const char* pad);

// While set (a run ending on a signal), a FIFO with no reader fails at once
// ("no reader came before the signal") instead of waiting for one.
void uitvoer_wacht_niet_op_lezer(bool aan);

// Could `pad` be written?  Tried as uitvoer_open would, without touching what
// is there (a FIFO is not opened).  "" or the reason.
std::string uitvoer_proef(const char* pad);
