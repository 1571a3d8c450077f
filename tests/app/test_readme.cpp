// SPDX-License-Identifier: GPL-2.0-or-later
// The example commands of the README and of every page in docs/, run as
// they stand: each indented block
// after a line "<!-- doc-test -->" holds commands (lines that start with
// "quintara ", "./build/quintara " or "tools/") and under each the output it
// quotes, standard output and standard error together, where a line "..."
// stands for whatever follows.  A command that quotes nothing must succeed.
// The blocks of a page run in order in one scratch directory of its own that
// has build/ and tools/ in it, so a file one block writes is there for the
// next.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct voorbeeld {
    int regel;  // in the README, from 1
    std::string opdracht;
    std::vector<std::string> uitvoer;
};

bool is_opdracht(const std::string& r)
{
    for (const char* begin : {"quintara ", "./build/quintara ", "tools/"})
        if (r.rfind(begin, 0) == 0) return true;
    return false;
}

std::vector<voorbeeld> voorbeelden(const std::string& tekst)
{
    std::vector<voorbeeld> uit;
    std::istringstream in(tekst);
    std::string r;
    int nummer = 0;
    bool gemarkeerd = false, in_blok = false;
    while (std::getline(in, r)) {
        nummer++;
        if (r == "<!-- doc-test -->") {
            gemarkeerd = true;
            continue;
        }
        // The mark holds for the next block, over blank lines only.
        const bool ingesprongen = r.rfind("    ", 0) == 0;
        if (gemarkeerd && ingesprongen) {
            in_blok = true;
        } else if (!ingesprongen) {
            if (in_blok || !r.empty()) gemarkeerd = false;
            in_blok = false;
        }
        if (!in_blok) continue;
        const std::string regel = r.substr(4);
        if (is_opdracht(regel))
            uit.push_back({nummer, regel, {}});
        else if (!uit.empty())
            uit.back().uitvoer.push_back(regel);
    }
    return uit;
}

std::vector<std::string> regels(const std::string& tekst)
{
    std::vector<std::string> uit;
    std::istringstream in(tekst);
    for (std::string r; std::getline(in, r);) uit.push_back(r);
    return uit;
}

// The README and the pages of docs/, README first.
std::vector<fs::path> paginas()
{
    std::vector<fs::path> uit;
    for (const auto& e : fs::directory_iterator(fs::path(QUINTARA_SRC) / "docs"))
        if (e.path().extension() == ".md") uit.push_back(e.path());
    std::sort(uit.begin(), uit.end());
    uit.insert(uit.begin(), fs::path(QUINTARA_SRC) / "README.md");
    return uit;
}

void draai_voorbeelden(const fs::path& pagina, const std::vector<voorbeeld>& alle)
{
    const std::string naam = pagina.lexically_relative(QUINTARA_SRC).string();
    std::string sjabloon = (fs::temp_directory_path() / "quintara-readme-XXXXXX").string();
    ASSERT_NE(mkdtemp(sjabloon.data()), nullptr);
    const fs::path map = sjabloon;
    const fs::path bin = fs::path(QUINTARA_BIN).parent_path();
    fs::create_directory_symlink(bin, map / "build");
    fs::create_directory_symlink(fs::path(QUINTARA_SRC) / "tools", map / "tools");
    for (const voorbeeld& v : alle) {
        const std::string cmd = "cd '" + map.string() + "' && PATH='" + bin.string() + "':\"$PATH\"; { " + v.opdracht +
                                "; } </dev/null >uitvoer.txt 2>&1";
        const int st = std::system(cmd.c_str());
        std::ifstream u(map / "uitvoer.txt");
        std::stringstream t;
        t << u.rdbuf();
        std::vector<std::string> kreeg = regels(t.str());
        if (v.uitvoer.empty()) {
            EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0)
                << naam << " line " << v.regel << ": " << v.opdracht << " failed:\n"
                << t.str();
            continue;
        }
        std::vector<std::string> verwacht = v.uitvoer;
        if (verwacht.back() == "...") {
            verwacht.pop_back();
            EXPECT_GT(kreeg.size(), verwacht.size()) << naam << " line " << v.regel << ": " << v.opdracht;
            if (kreeg.size() > verwacht.size()) kreeg.resize(verwacht.size());
        }
        EXPECT_EQ(kreeg, verwacht) << naam << " line " << v.regel << ": " << v.opdracht;
    }
    fs::remove_all(map);
}

TEST(Readme, ExampleCommandsGiveTheOutputTheyQuote)
{
    size_t gevonden = 0;
    for (const fs::path& pagina : paginas()) {
        std::ifstream f(pagina);
        std::stringstream s;
        s << f.rdbuf();
        const std::vector<voorbeeld> alle = voorbeelden(s.str());
        gevonden += alle.size();
        draai_voorbeelden(pagina, alle);
    }
    EXPECT_GE(gevonden, 10u) << "the marked examples of the README and docs/ were not found";
}

}  // namespace
