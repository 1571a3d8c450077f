// SPDX-License-Identifier: GPL-2.0-or-later
// The Debian package of this build: cpack makes it, dpkg -x unpacks it into
// a scratch root, and the program installed there runs headless.  Its manual
// page is the program's own --help and the README's key table, its desktop
// entry names the installed program and icon.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Result {
    int status;
    std::string out;
};

std::string quoted(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A shell command's exit status and standard output (standard error too
// when `with_err`).
Result run(const std::string& cmd, bool with_err = false)
{
    Result r{-1, ""};
    FILE* f = popen((cmd + (with_err ? " 2>&1" : " 2>/dev/null") + " </dev/null").c_str(), "r");
    if (!f)
        return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        r.out.append(buf, n);
    int status = pclose(f);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

bool have(const char* program)
{
    return run(std::string("command -v ") + program).status == 0;
}

std::string read_all(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The options of the help text: the first word of each line "  --...".
std::vector<std::string> help_options(const std::string& help)
{
    std::vector<std::string> names;
    std::istringstream lines(help);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("  --", 0) == 0)
            names.push_back(line.substr(2, line.find(' ', 2) - 2));
    return names;
}

// "--rotctld" as roff writes it: "\-\-rotctld".
std::string roff(const std::string& s)
{
    std::string r;
    for (char c : s)
        r += c == '-' ? std::string("\\-") : std::string(1, c);
    return r;
}

class Package : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* p : {"cpack", "dpkg-deb", "dpkg-shlibdeps", "gzip"})
            if (!have(p))
                GTEST_SKIP() << p << " is not installed (Debian packages cmake, dpkg-dev, gzip)";
        if (!fs::exists(fs::path(QUINTARA_BUILD_DIR) / "CPackConfig.cmake"))
            GTEST_SKIP() << "no CPackConfig.cmake in " << QUINTARA_BUILD_DIR;
        std::string pattern = (fs::temp_directory_path() / "quintara-package-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        ASSERT_NE(mkdtemp(buf.data()), nullptr);
        dir = buf.data();
    }
    void TearDown() override
    {
        if (!dir.empty())
            fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(Package, InstallsIntoAScratchRootAndRunsHeadless)
{
    const fs::path out = dir / "out";
    Result made = run("cd " + quoted(dir.string()) + " && cpack -G DEB --config " +
                          quoted((fs::path(QUINTARA_BUILD_DIR) / "CPackConfig.cmake").string()) + " -B " +
                          quoted(out.string()),
                      true);
    ASSERT_EQ(made.status, 0) << made.out;
    fs::path deb;
    for (const auto& e : fs::directory_iterator(out))
        if (e.path().extension() == ".deb")
            deb = e.path();
    ASSERT_FALSE(deb.empty()) << "cpack made no .deb:\n"
                              << made.out;

    // The libraries the program needs are declared.
    Result depends = run("dpkg-deb -f " + quoted(deb.string()) + " Depends");
    ASSERT_EQ(depends.status, 0);
    for (const char* lib : {"libc6", "libsdl2-2.0-0", "libx11-6", "libpng16-16", "libstdc++6"})
        EXPECT_NE(depends.out.find(lib), std::string::npos) << depends.out;
    EXPECT_EQ(run("dpkg-deb -f " + quoted(deb.string()) + " Package").out, "quintara\n");

    const fs::path root = dir / "root";
    ASSERT_EQ(run("dpkg -x " + quoted(deb.string()) + " " + quoted(root.string())).status, 0);
    const fs::path bin = root / "usr/bin/quintara";
    const fs::path man = root / "usr/share/man/man1/quintara.1.gz";
    const fs::path desktop = root / "usr/share/applications/quintara.desktop";
    const fs::path icon = root / "usr/share/icons/hicolor/scalable/apps/quintara.svg";
    for (const fs::path& p : {bin, man, desktop, icon})
        EXPECT_TRUE(fs::is_regular_file(p)) << p;
    // The window module in the program's private library folder, where the
    // installed program finds it: its window's run gets as far as the
    // display (there is none here).
    const Result module = run("find " + quoted((root / "usr/lib").string()) + " -path '*/quintara/quintara-sdl.so'");
    EXPECT_NE(module.out.find("/usr/lib/"), std::string::npos) << "no window module in the package";
    Result venster = run("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " + quoted(bin.string()) + " --keys x", true);
    EXPECT_EQ(venster.status, 1) << venster.out;
    EXPECT_EQ(venster.out.find("window module"), std::string::npos) << venster.out;

    // The installed program runs headless and ends normally.
    Result r = run(quoted(bin.string()) + " --headless --keys '+100 5'");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("DEMO Versie 1.1"), std::string::npos) << r.out;
    EXPECT_EQ(run(quoted(bin.string()) + " --version").out, "Quintara DEMO Versie 1.1\n");

    // The manual page: every option of --help, every key of the README's
    // table, and nothing groff warns about.
    Result page = run("gzip -dc " + quoted(man.string()));
    ASSERT_EQ(page.status, 0);
    const std::string help = run(quoted(bin.string()) + " --help").out;
    const std::vector<std::string> options = help_options(help);
    EXPECT_GE(options.size(), 11u) << help;
    for (const std::string& o : options)
        EXPECT_NE(page.out.find("\\fB\\%" + roff(o)), std::string::npos) << o;
    for (const char* key : {"Alt+Left, Alt+Right (Regel)", "Up, Down (Continu)", "F11, Alt+Enter (window)",
                            ".SH KEY SCRIPT", ".SH EXAMPLES", ".SH EXIT STATUS", ".TH QUINTARA 1 \"20",
                            "\\-\\-record", "shot:"})
        EXPECT_NE(page.out.find(key), std::string::npos) << key;
    if (have("groff")) {
        Result warn = run("gzip -dc " + quoted(man.string()) + " | groff -man -Tutf8 -ww -z", true);
        EXPECT_EQ(warn.status, 0);
        EXPECT_EQ(warn.out, "") << "groff warns about the manual page";
    }

    // Shown at 80 columns, every option of --help stays whole, its argument
    // too ("--serial PROTOCOL[:DEVICE]"), and nothing is hyphenated.
    if (have("man")) {
        Result shown = run("MANWIDTH=80 man -l " + quoted(man.string()));
        ASSERT_EQ(shown.status, 0);
        std::istringstream lines(help);
        std::string line;
        while (std::getline(lines, line))
            if (line.rfind("  --", 0) == 0) {
                std::string head = line.substr(2, line.find("  ", 2) - 2);
                if (line.size() > 24 && line[23] == ' ') head = line.substr(2, 21);
                head.erase(head.find_last_not_of(' ') + 1);
                EXPECT_NE(shown.out.find(head), std::string::npos) << "not whole in the manual page: " << head;
            }
        for (const char* section : {"\nEXIT STATUS\n", "\nENVIRONMENT\n", "\nFILES\n", "QUINTARA_RENDERER"})
            EXPECT_NE(shown.out.find(section), std::string::npos) << section;
        EXPECT_EQ(shown.out.find("\u2010"), std::string::npos) << "a hyphenated word in the manual page";
    }

    // The copyright file is machine-readable and names the licence; the
    // changelog is there, compressed.
    const fs::path doc = root / "usr/share/doc/quintara";
    EXPECT_EQ(read_all(doc / "copyright").rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u);
    EXPECT_NE(read_all(doc / "copyright").find("License: GPL-2+"), std::string::npos);
    EXPECT_EQ(run("gzip -dc " + quoted((doc / "changelog.gz").string())).out.rfind("quintara (1.1) unstable;", 0), 0u);

    // Debian's own checks: lintian on the package (no error, no warning),
    // the AppStream metadata and the desktop entry as their validators see them.
    if (have("lintian")) {
        // Its scratch files in the test's own directory (it leaves some).
        Result lint = run("TMPDIR=" + quoted(dir.string()) + " lintian --tag-display-limit 0 " + quoted(deb.string()),
                          true);
        std::istringstream lint_lines(lint.out);
        std::string l;
        while (std::getline(lint_lines, l))
            EXPECT_FALSE(l.rfind("E: ", 0) == 0 || l.rfind("W: ", 0) == 0) << l;
    }
    const fs::path metainfo = root / "usr/share/metainfo/io.github.quintara.quintara.metainfo.xml";
    EXPECT_TRUE(fs::is_regular_file(metainfo)) << metainfo;
    if (have("appstreamcli")) {
        Result valid = run("appstreamcli validate --no-net --pedantic " + quoted(metainfo.string()), true);
        EXPECT_EQ(valid.status, 0) << valid.out;
    }
    if (have("desktop-file-validate")) {
        Result valid = run("desktop-file-validate " + quoted(desktop.string()), true);
        EXPECT_EQ(valid.status, 0) << valid.out;
        EXPECT_EQ(valid.out, "");
    }

    // The desktop entry starts the installed program with the installed icon.
    const std::string entry = read_all(desktop);
    EXPECT_NE(entry.find("\nExec=quintara\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=" + icon.stem().string() + "\n"), std::string::npos) << entry;
    EXPECT_NE(read_all(icon).find("<svg"), std::string::npos);
}

}  // namespace
