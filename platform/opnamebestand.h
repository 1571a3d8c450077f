// The file of a recording (--record): opened in place, so that what was
// written survives a kill; every write and the close checked.
#pragma once
#include <string>

// Open `pad` for writing, emptied; never through a symbolic link.  -1 with
// the reason in `fout`.
int opnamebestand_open(const std::string& pad, std::string& fout);
// Write all of `tekst`; false with the reason.
bool opnamebestand_schrijf(int fd, const std::string& tekst, std::string& fout);
// Bring it to the disk and close it; false with the reason.
bool opnamebestand_sluit(int fd, std::string& fout);
