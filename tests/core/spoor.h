// SPDX-License-Identifier: GPL-2.0-or-later
// Reading back the per-sample trace of the control loops in tests.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "core/trace.h"

// Captures the loops' comma-separated trace in memory and turns it into one record per sample. A
// test calls `spoor_begin` before the loop runs and `spoor_einde` once after it, which closes the
// trace, parses the text and frees the buffer. The elevation fields keep their zeros unless `el`
// is set.
struct spoorrij {
    int64_t t_us = 0;
    std::string loop;
    uint32_t sample = 0;
    int state = 0;
    unsigned positie = 0;
    int snelheid = 0;
    int out = 0;
    unsigned setpositie = 0;
    int setsnelheid = 0;
    std::string key;
    // The elevation's columns, in a run with the axis.
    bool el = false;
    unsigned el_positie = 0;
    int el_snelheid = 0;
    int el_out = 0;
    unsigned el_setpositie = 0;
};

inline std::vector<spoorrij> spoor_lees(const std::string& tekst)
{
    std::vector<spoorrij> rijen;
    std::istringstream in(tekst);
    std::string regel;
    std::getline(in, regel);  // header
    while (std::getline(in, regel)) {
        std::vector<std::string> v;
        std::string veld;
        std::istringstream r(regel);
        while (std::getline(r, veld, ','))
            v.push_back(veld);
        // `getline` gives no last field after a closing comma: a row without a key and without the
        // axis would yield 9 fields, not 10.
        if (regel.back() == ',')
            v.push_back("");
        if (v.size() < 10)
            continue;
        spoorrij s;
        s.t_us = std::stoll(v[0]);
        s.loop = v[1];
        s.sample = static_cast<uint32_t>(std::stoul(v[2]));
        s.state = std::stoi(v[3]);
        s.positie = static_cast<unsigned>(std::stoul(v[4]));
        s.snelheid = std::stoi(v[5]);
        s.out = std::stoi(v[6]);
        s.setpositie = static_cast<unsigned>(std::stoul(v[7]));
        s.setsnelheid = std::stoi(v[8]);
        s.key = v[9];
        // Ten columns are the azimuth's; the axis adds four behind the key.
        if (v.size() >= 14) {
            s.el = true;
            s.el_positie = static_cast<unsigned>(std::stoul(v[10]));
            s.el_snelheid = std::stoi(v[11]);
            s.el_out = std::stoi(v[12]);
            s.el_setpositie = static_cast<unsigned>(std::stoul(v[13]));
        }
        rijen.push_back(s);
    }
    return rijen;
}

// Trace into memory for the length of a test.
struct spoor {
    // Allocated by `open_memstream`, which keeps the addresses of both members: the struct must
    // stay in place until `spoor_einde`.
    char* buf = nullptr;
    size_t len = 0;
};

inline void spoor_begin(spoor& s)
{
    trace_naar(open_memstream(&s.buf, &s.len));
}

inline std::vector<spoorrij> spoor_einde(spoor& s)
{
    // Close first: `buf` and `len` are only up to date after a flush or close.
    trace_sluit();
    std::string tekst(s.buf ? s.buf : "", s.len);
    std::free(s.buf);
    s.buf = nullptr;
    return spoor_lees(tekst);
}
