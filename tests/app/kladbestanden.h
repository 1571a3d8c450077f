// SPDX-License-Identifier: GPL-2.0-or-later
// The scratch files of a test, removed however it ends.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

struct kladbestanden {
    std::vector<std::string> paden;
    ~kladbestanden()
    {
        for (const std::string& p : paden) std::remove(p.c_str());
    }
};
