// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/trace_lezen.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

const char* const kop = "t_us,loop,sample,state,positie,snelheid,out,setpositie,setsnelheid,key";

// A whole number in [laag, hoog]; false for anything else.
bool getal(const std::string& tekst, long long laag, long long hoog, long long& w)
{
    if (tekst.empty())
        return false;
    char* eind = nullptr;
    errno = 0;
    w = std::strtoll(tekst.c_str(), &eind, 10);
    return errno == 0 && *eind == 0 && w >= laag && w <= hoog &&
           !std::isspace(static_cast<unsigned char>(tekst[0]));
}

// The key column: empty, a code, 0:scan, or a letter and a set point.
bool sleutel(const std::string& tekst, struct samplerij* r)
{
    r->toets = -1;
    r->bron = 0;
    r->aanvraag = 0;
    if (tekst.empty())
        return true;
    long long w;
    const size_t dubbel = tekst.find(':');
    if (dubbel == std::string::npos) {
        if (!getal(tekst, 0, 255, w))
            return false;
        r->toets = static_cast<int32_t>(w);
        return true;
    }
    const std::string links = tekst.substr(0, dubbel), rechts = tekst.substr(dubbel + 1);
    if (links == "0") {
        if (!getal(rechts, 0, 255, w))
            return false;
        r->toets = static_cast<int32_t>(0x100 | w);
        return true;
    }
    if (links.size() != 1 || !std::isupper(static_cast<unsigned char>(links[0])) ||
        !getal(rechts, -32768, 65535, w))
        return false;
    r->bron = links[0];
    r->aanvraag = static_cast<int32_t>(w);
    return true;
}

}  // namespace

bool trace_lees(const char* pad, int16_t aantalpos, std::vector<struct samplerij>& rijen,
                std::string& fout)
{
    rijen.clear();
    std::ifstream f(pad, std::ios::binary);
    if (!f) {
        fout = std::string("cannot read the trace ") + pad + ": " + std::strerror(errno);
        return false;
    }
    std::string regel;
    if (!std::getline(f, regel) || (regel.erase(regel.find_last_not_of('\r') + 1), regel != kop)) {
        fout = std::string(pad) + ": not a trace (its first line is not the header " + kop + ")";
        return false;
    }
    size_t nummer = 1;
    while (std::getline(f, regel)) {
        ++nummer;
        if (!regel.empty() && regel.back() == '\r')
            regel.pop_back();
        if (regel.empty())
            continue;
        std::vector<std::string> velden;
        size_t begin = 0;
        for (;;) {
            const size_t komma = regel.find(',', begin);
            velden.push_back(regel.substr(begin, komma == std::string::npos ? std::string::npos
                                                                            : komma - begin));
            if (komma == std::string::npos)
                break;
            begin = komma + 1;
        }
        const std::string plaats = std::string(pad) + " line " + std::to_string(nummer) + ": ";
        if (velden.size() != 10) {
            fout = plaats + std::to_string(velden.size()) + " fields, the header has 10";
            return false;
        }
        struct samplerij r{};
        long long w[9] = {};
        static const long long laag[9] = {0, 0, 1, 0, 0, -32768, -32768, 0, -32768};
        static const long long hoog[9] = {INT64_MAX, 0, UINT32_MAX, 4, 65535, 32767, 32767, 65535, 32767};
        static const char* const kolom[9] = {"t_us", "loop", "sample", "state", "positie",
                                             "snelheid", "out", "setpositie", "setsnelheid"};
        for (int k = 0; k < 9; k++) {
            if (k == 1)
                continue;
            if (!getal(velden[k], laag[k], hoog[k], w[k])) {
                fout = plaats + "bad value '" + velden[k] + "' in column " + kolom[k];
                return false;
            }
        }
        r.lus = lus_van_naam(velden[1].c_str());
        if (r.lus < 0) {
            fout = plaats + "unknown loop '" + velden[1] + "'";
            return false;
        }
        if (w[4] >= aantalpos || w[7] >= aantalpos) {
            fout = plaats + "a position beyond the turn of " + std::to_string(aantalpos) + " counts";
            return false;
        }
        if (!sleutel(velden[9], &r)) {
            fout = plaats + "bad value '" + velden[9] + "' in column key";
            return false;
        }
        r.t_us = w[0];
        r.sample = static_cast<uint32_t>(w[2]);
        r.state = static_cast<int16_t>(w[3]);
        r.positie = static_cast<uint16_t>(w[4]);
        r.snelheid = static_cast<int16_t>(w[5]);
        r.out = static_cast<int16_t>(w[6]);
        r.setpositie = static_cast<uint16_t>(w[7]);
        r.setsnelheid = static_cast<int16_t>(w[8]);
        rijen.push_back(r);
    }
    // The sample period: the middle one of the steps of t_us within calls.
    std::vector<int64_t> stappen;
    for (size_t k = 1; k < rijen.size(); k++)
        if (rijen[k].sample == rijen[k - 1].sample + 1 && rijen[k].t_us > rijen[k - 1].t_us)
            stappen.push_back(rijen[k].t_us - rijen[k - 1].t_us);
    uint16_t periode = 50000;
    if (!stappen.empty()) {
        std::nth_element(stappen.begin(), stappen.begin() + stappen.size() / 2, stappen.end());
        periode = static_cast<uint16_t>(std::min<int64_t>(stappen[stappen.size() / 2], 65535));
    }
    for (struct samplerij& r : rijen)
        r.periode = periode;
    return true;
}
