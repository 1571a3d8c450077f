// SPDX-License-Identifier: GPL-2.0-or-later
// A test with a directory of its own under the temporary directory, removed
// afterwards, and reading a file whole.
#pragma once
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::string lees_heel(const std::filesystem::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class MetMap : public ::testing::Test {
protected:
    std::filesystem::path map;
    void SetUp() override
    {
        std::string sjabloon = (std::filesystem::temp_directory_path() / "quintara-XXXXXX").string();
        ASSERT_NE(mkdtemp(sjabloon.data()), nullptr);
        map = sjabloon;
    }
    void TearDown() override { std::filesystem::remove_all(map); }
};
