// SPDX-License-Identifier: GPL-2.0-or-later
// Running the settings screen in-process on the headless main screen, with the
// keys given as a list (each 10 ms after the one before, so the type-ahead
// buffer never fills up).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

#include "screens/schermen.h"
#include "core/parm.h"
#include "instruments/vizier.h"
#include "modes/instellen.h"
#include "tests/support/harness.h"

inline std::string toetsen(std::initializer_list<const char*> lijst)
{
    std::string s;
    for (const char* t : lijst) {
        s += s.empty() ? "+10 " : " +10 ";
        s += t;
    }
    return s;
}

// The record as start-up leaves it, with the simulated drive's port.
inline struct parm start_parm()
{
    struct parm p;
    vul_standaard(&p);
    p.lpt = 4;
    p.lpt_adres = 0;
    return p;
}

// A scratch directory of its own for each test.
inline std::filesystem::path kladmap()
{
    // A parameterised test's name holds a '/': one level, not two.
    std::string naam = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : naam)
        if (c == '/') c = '_';
    std::filesystem::path d = std::filesystem::temp_directory_path() /
                              ("quintara_instellen_" + std::to_string(getpid()) + "_" + naam);
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

inline bool zelfde_instellingen(const struct parm& a, const struct parm& b)
{
    return a.aantalbits == b.aantalbits && a.periode == b.periode && a.maxout == b.maxout &&
           a.minout == b.minout && a.Kpr == b.Kpr && a.Kpl == b.Kpl && a.Kpir == b.Kpir &&
           a.Kpil == b.Kpil && a.Tpi == b.Tpi && a.lpt == b.lpt && a.lpt_adres == b.lpt_adres;
}
