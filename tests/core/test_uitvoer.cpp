// SPDX-License-Identifier: GPL-2.0-or-later
// The output writer on its own: the old file stays whole until the new one
// is complete, a link's target is written and the link kept, a device is
// written directly, and every failure is reported and leaves nothing behind.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/uitvoer.h"

namespace {

struct Uitvoer : ::testing::Test {
    std::string map;
    void SetUp() override
    {
        char sjabloon[] = "/tmp/quintara-uitvoer-XXXXXX";
        ASSERT_NE(mkdtemp(sjabloon), nullptr);
        map = sjabloon;
    }
    void TearDown() override { std::filesystem::remove_all(map); }
    std::string pad(const char* naam) const { return map + "/" + naam; }
    static std::string lees(const std::string& p)
    {
        std::ifstream f(p, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    static void schrijf(const std::string& p, const std::string& inhoud) { std::ofstream(p, std::ios::binary) << inhoud; }
    int bestanden() const
    {
        int n = 0;
        DIR* d = opendir(map.c_str());
        while (dirent* e = readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) n++;
        closedir(d);
        return n;
    }
};

TEST_F(Uitvoer, TheOldFileStaysWholeUntilTheNewOneIsClosed)
{
    schrijf(pad("spoor.csv"), "oud\n");
    uitvoer u;
    ASSERT_TRUE(uitvoer_open(&u, pad("spoor.csv").c_str())) << u.fout;
    ASSERT_TRUE(uitvoer_schrijf(&u, "nieuw\n", 6));
    EXPECT_EQ(lees(pad("spoor.csv")), "oud\n");
    EXPECT_EQ(bestanden(), 1);  // the new file has no name before it is closed
    ASSERT_TRUE(uitvoer_sluit(&u)) << u.fout;
    EXPECT_EQ(lees(pad("spoor.csv")), "nieuw\n");
    EXPECT_EQ(u.geschreven, 6);
    EXPECT_EQ(bestanden(), 1);

    // Given up: the old file as it was, and no new file left.
    uitvoer w;
    ASSERT_TRUE(uitvoer_open(&w, pad("spoor.csv").c_str()));
    ASSERT_TRUE(uitvoer_schrijf(&w, "half", 4));
    uitvoer_weg(&w);
    EXPECT_EQ(lees(pad("spoor.csv")), "nieuw\n");
    EXPECT_EQ(bestanden(), 1);
}

TEST_F(Uitvoer, ALinksTargetIsWrittenAndTheLinkKept)
{
    schrijf(pad("doel.png"), "oud");
    ASSERT_EQ(symlink("doel.png", pad("link.png").c_str()), 0);
    uitvoer u;
    ASSERT_TRUE(uitvoer_open(&u, pad("link.png").c_str())) << u.fout;
    ASSERT_TRUE(uitvoer_schrijf(&u, "nieuw", 5));
    ASSERT_TRUE(uitvoer_sluit(&u)) << u.fout;
    struct stat s;
    ASSERT_EQ(lstat(pad("link.png").c_str(), &s), 0);
    EXPECT_TRUE(S_ISLNK(s.st_mode));
    EXPECT_EQ(lees(pad("doel.png")), "nieuw");
}

TEST_F(Uitvoer, AFullDeviceADirectoryAndAMissingFolderAreErrorsNamingTheFile)
{
    uitvoer u;
    ASSERT_TRUE(uitvoer_open(&u, "/dev/full")) << u.fout;  // a device: written directly
    EXPECT_TRUE(u.tijdelijk.empty());
    const std::string blok(1 << 16, 'x');
    const bool geschreven = uitvoer_schrijf(&u, blok.data(), blok.size());
    const bool gesloten = uitvoer_sluit(&u);
    EXPECT_FALSE(geschreven && gesloten);
    EXPECT_NE(u.fout.find("/dev/full"), std::string::npos) << u.fout;
    // After the first failure nothing more is written.
    EXPECT_FALSE(uitvoer_schrijf(&u, "x", 1));

    uitvoer m;
    EXPECT_FALSE(uitvoer_open(&m, map.c_str()));
    EXPECT_NE(m.fout.find(map), std::string::npos) << m.fout;
    uitvoer n;
    EXPECT_FALSE(uitvoer_open(&n, pad("geen/map.csv").c_str()));
    EXPECT_NE(n.fout.find("geen/map.csv"), std::string::npos) << n.fout;
    EXPECT_EQ(bestanden(), 0);
}

TEST_F(Uitvoer, TheProbeTouchesNothing)
{
    schrijf(pad("spoor.csv"), "oud");
    EXPECT_EQ(uitvoer_proef(pad("spoor.csv").c_str()), "");
    EXPECT_EQ(uitvoer_proef(pad("nieuw.csv").c_str()), "");
    EXPECT_NE(uitvoer_proef(map.c_str()), "");
    EXPECT_NE(uitvoer_proef(pad("geen/map.csv").c_str()), "");
    EXPECT_EQ(lees(pad("spoor.csv")), "oud");
    EXPECT_EQ(bestanden(), 1);
}

}  // namespace
