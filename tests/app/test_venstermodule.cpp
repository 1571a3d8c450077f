// SPDX-License-Identifier: GPL-2.0-or-later
// The window module: a headless run loads no window libraries (nor libpng
// until it writes a screenshot), a run with a window loads them from the
// module, and a missing module is a clear error.  The module takes nothing
// from the program but the services its host is handed: it imports no
// symbol the program defines, and the program exports none.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/map.h"

namespace {

namespace fs = std::filesystem;

class VensterModule : public MetMap {
protected:
    int status = -1;
    std::string fout;
    // Runs the program with the dynamic loader naming every library it
    // loads (on standard error, with the program's own messages).
    void draai(const std::string& bin, const std::string& args, const std::string& omgeving = "")
    {
        // A run that does not end is killed after a minute.
        const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + omgeving + " timeout -s KILL 60 '" + bin +
                                "' " + args + " </dev/null >/dev/null 2>'" + (map / "fout").string() + "'";
        const int r = std::system(cmd.c_str());
        status = WIFEXITED(r) ? WEXITSTATUS(r) : -1;
        fout = lees_heel(map / "fout");
    }
};

// The names of `nm -D` on `pad` with `opties`, without versions.
std::set<std::string> symbolen(const std::string& opties, const std::string& pad)
{
    std::set<std::string> namen;
    FILE* p = popen(("nm -D " + opties + " '" + pad + "'").c_str(), "r");
    if (!p) return namen;
    char regel[1024];
    while (std::fgets(regel, sizeof regel, p)) {
        std::istringstream in(regel);
        std::string woord, laatste;
        while (in >> woord) laatste = woord;
        namen.insert(laatste.substr(0, laatste.find('@')));
    }
    pclose(p);
    return namen;
}

TEST_F(VensterModule, TheModuleImportsNothingOfTheProgramWhichExportsNothing)
{
    const std::string module = std::string(QUINTARA_BUILD_DIR) + "/quintara-sdl.so";
    const std::set<std::string> nodig = symbolen("--undefined-only", module);
    ASSERT_FALSE(nodig.empty());
    // What the program's own layers define (their libraries in the build),
    // less the C++ library's templates they instantiate (weak).
    std::set<std::string> eigen;
    for (const char* laag : {"core", "pc", "scope", "runtime", "host"}) {
        const std::string lib = std::string(QUINTARA_BUILD_DIR) + "/libquintara_" + laag + ".a";
        FILE* p = popen(("nm --defined-only --extern-only '" + lib + "' 2>/dev/null").c_str(), "r");
        ASSERT_NE(p, nullptr);
        char regel[1024];
        while (std::fgets(regel, sizeof regel, p)) {
            std::istringstream in(regel);
            std::string adres, soort, naam;
            if (in >> adres >> soort >> naam && soort != "W" && soort != "V") eigen.insert(naam);
        }
        pclose(p);
    }
    ASSERT_GT(eigen.size(), 100u);
    for (const std::string& s : nodig) EXPECT_EQ(eigen.count(s), 0u) << "the module imports " << s;
    for (const std::string& s : symbolen("--defined-only", QUINTARA_BIN))
        EXPECT_EQ(eigen.count(s), 0u) << "the program exports " << s;
}

TEST_F(VensterModule, AHeadlessRunLoadsNoWindowLibraries)
{
    for (const char* args : {"--headless --keys '+100 5'", "--headless --realtime --keys 5"}) {
        draai(QUINTARA_BIN, args, "LD_DEBUG=libs");
        EXPECT_EQ(status, 0) << args;
        EXPECT_NE(fout.find("libc.so.6"), std::string::npos) << "the loader named no libraries";
        for (const char* lib : {"libSDL2", "libX11", "libGL", "libEGL", "quintara-sdl", "libpng", "libz"})
            EXPECT_EQ(fout.find(lib), std::string::npos) << args << " loads " << lib;
    }
    // libpng comes when a screenshot is written, and writes it.
    const fs::path png = map / "s.png";
    draai(QUINTARA_BIN, "--headless --keys '+100 5' --screenshot '" + png.string() + "'", "LD_DEBUG=libs");
    EXPECT_EQ(status, 0) << fout;
    EXPECT_NE(fout.find("libpng16.so.16"), std::string::npos);
    EXPECT_TRUE(fs::file_size(png) > 0);
    // The window's run loads them (and ends here for want of a display).
    draai(QUINTARA_BIN, "--keys x", "LD_DEBUG=libs SDL_VIDEODRIVER=x11");
    EXPECT_EQ(status, 1);
    for (const char* lib : {"quintara-sdl.so", "libSDL2", "libX11"})
        EXPECT_NE(fout.find(lib), std::string::npos) << lib;
}

TEST_F(VensterModule, WithoutTheModuleTheWindowIsAClearErrorAndHeadlessRuns)
{
    const fs::path bin = map / "bin" / "quintara";
    fs::create_directories(bin.parent_path());
    fs::copy_file(QUINTARA_BIN, bin);
    draai(bin.string(), "--keys x");
    // Not a fault of the command line: the graphics screen cannot start.
    EXPECT_EQ(status, 1);
    const std::string naast = (map / "bin").string() + "/quintara-sdl.so";
    // Both places named: beside the binary, and the installation's folder.
    EXPECT_EQ(fout.rfind("quintara: the window module is not there: looked for " + naast + " and " +
                             (map / "bin").string() + "/../lib/",
                         0),
              0u)
        << fout;
    const std::string eind =
        "/quintara/quintara-sdl.so; install the program whole, or run it headless (quintara --headless --realtime)\n";
    EXPECT_EQ(fout.find(eind), fout.size() - eind.size()) << fout;
    draai(bin.string(), "--headless --keys '+100 5'");
    EXPECT_EQ(status, 0) << fout;
}

// The program and its module together, on SDL's offscreen driver (no
// display needed): a Scan with the scope's window, the screenshots written,
// the end by the script's Stoppen and by SIGTERM.  Each keeps its own C++
// runtime; what crosses between them (strings of reasons, the calls of the
// contract, the end of a run) must work across.
TEST_F(VensterModule, EchteTijdAWindowRunEndsCleanly)
{
    const fs::path png = map / "s.png", scoop = map / "scoop.png";
    draai(QUINTARA_BIN,
          "--scope --stats --screenshot '" + png.string() +
              "' --keys '+100 1 r 1 enter 0 enter +600 esc +6000 "
              "scopeshot:" +
              scoop.string() + " +100 5'",
          "SDL_VIDEODRIVER=offscreen QUINTARA_RENDERER=software");
    EXPECT_EQ(status, 0) << fout;
    EXPECT_NE(fout.find("quintara: stats: renderer: software"), std::string::npos) << fout;
    EXPECT_TRUE(fs::exists(png) && fs::file_size(png) > 0) << fout;
    EXPECT_TRUE(fs::exists(scoop) && fs::file_size(scoop) > 0) << fout;

    // One SIGTERM, to the program alone (timeout sends a second one to its
    // group otherwise, and a second signal ends the program at once).
    draai("timeout", "--foreground --preserve-status -s TERM 1 '" + std::string(QUINTARA_BIN) + "' --keys '+100 2 +200 up +60000 esc +3000 5'",
          "SDL_VIDEODRIVER=offscreen QUINTARA_RENDERER=software");
    EXPECT_EQ(status, 128 + 15) << fout;
    EXPECT_NE(fout.find("ended by SIGTERM"), std::string::npos) << fout;
}

}  // namespace
