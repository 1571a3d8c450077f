// SPDX-License-Identifier: GPL-2.0-or-later
// tools/plot-trace: a small trace drawn as a complete image, and malformed
// traces and bad command lines refused with one clear line and the exit codes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string tool = std::string(QUINTARA_SRC) + "/tools/plot-trace";
const std::string fixture = std::string(QUINTARA_SRC) + "/tests/tools/trace-small.csv";
const std::string header = "t_us,loop,sample,state,positie,snelheid,out,setpositie,setsnelheid,key\n";

std::string quoted(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string read_all(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

bool have_gnuplot()
{
    return std::system("command -v gnuplot >/dev/null 2>&1") == 0;
}

uint32_t be32(const std::string& s, size_t at)
{
    return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 |
           uint32_t(uint8_t(s[at + 2])) << 8 | uint32_t(uint8_t(s[at + 3]));
}

struct Outcome {
    int status;
    std::string err;
};

class PlotTrace : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "plot-trace-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        ASSERT_NE(mkdtemp(buf.data()), nullptr);
        dir = buf.data();
    }
    void TearDown() override { fs::remove_all(dir); }

    Outcome run(const std::string& args)
    {
        fs::path err = dir / "stderr.txt";
        // The program of this build computes the step-response figures,
        // wherever the build is.
        std::string cmd = "QUINTARA=" + quoted(QUINTARA_BIN) + " " + quoted(tool) + " " + args + " >/dev/null 2>" +
                          quoted(err.string());
        int st = std::system(cmd.c_str());
        Outcome r{WIFEXITED(st) ? WEXITSTATUS(st) : -1, read_all(err)};
        fs::remove(err);
        return r;
    }

    fs::path write(const std::string& name, const std::string& text)
    {
        fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

    // Files the tool left in the folder, other than the given ones.
    std::vector<std::string> others(const std::vector<std::string>& known)
    {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(dir)) {
            std::string n = e.path().filename().string();
            if (std::find(known.begin(), known.end(), n) == known.end())
                found.push_back(n);
        }
        return found;
    }

    fs::path dir;
};

TEST_F(PlotTrace, DrawsACompletePngOfEveryCall)
{
    if (!have_gnuplot())
        GTEST_SKIP() << "gnuplot is not installed (apt-get install gnuplot-nox)";
    fs::path out = dir / "small.png";
    Outcome r = run(quoted(fixture) + " " + quoted(out.string()));
    ASSERT_EQ(r.status, 0) << r.err;

    std::string png = read_all(out);
    ASSERT_GT(png.size(), 8u + 25 + 12);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(be32(png, 8), 13u);  // IHDR comes first, 13 bytes long
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    uint32_t w = be32(png, 16), h = be32(png, 20);
    // Three calls: a grid of panels, each wide and tall enough to read.
    EXPECT_GE(w, 1000u);
    EXPECT_GE(h, 800u);
    EXPECT_LE(w, 8000u);
    EXPECT_LE(h, 8000u);
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");  // written to the end

    // One call of the three alone is a different, single-panel picture.
    fs::path one = dir / "one.png";
    r = run("--calls 3 " + quoted(fixture) + " " + quoted(one.string()));
    ASSERT_EQ(r.status, 0) << r.err;
    std::string single = read_all(one);
    ASSERT_GT(single.size(), 24u);
    EXPECT_NE(be32(single, 16), w);

    EXPECT_TRUE(others({"small.png", "one.png"}).empty()) << "a temporary file was left behind";
}

// The titles carry the program's step-response figures.  The fixture's
// first call moves 512 -> 1024 (+512 counts, 45 degrees): 10 % (51.2) first
// passed at 592 (0.25 s), 90 % (460.8) at 992 (0.45 s): rise 0.20 s; it
// never passes 1024; within the move's 100 counts from 992 on, at rest at
// 1014: settled 0.45 s, 10 counts (0.88 degrees) short.  The third call's
// Up Up (0.05 s apart) is one step 0 -> 60 counts a sample: 10 % at the
// speed 10 (4.00 s), 90 % at 60 (4.15 s): rise 0.15 s; up to 65, 5 over
// (8.3 %, 1.46 rev/min), never settled before Esc.
TEST_F(PlotTrace, TitlesCarryTheStepFiguresOfTheProgram)
{
    if (!have_gnuplot())
        GTEST_SKIP() << "gnuplot is not installed (apt-get install gnuplot-nox)";
    fs::path out = dir / "f.png", gp = dir / "f.gp";
    Outcome r = run("--program " + quoted(QUINTARA_BIN) + " --script " + quoted(gp.string()) + " " +
                    quoted(fixture) + " " + quoted(out.string()));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string script = read_all(gp);
    for (const char* figuren : {"+45.00° at 0.00 s: rise 0.20 s, overshoot 0.0 % (0.00°), settling 0.45 s, "
                                "error +0.88°",
                                "+17.58 omw/min at 3.95 s: rise 0.15 s, overshoot 8.3 % (1.46 omw/min), "
                                "settling -, error -1.46 omw/min"})
        EXPECT_NE(script.find(figuren), std::string::npos) << figuren << "\n"
                                                           << script.substr(0, 3000);
    // The data the image is drawn from, worked by hand from the fixture's
    // first call: counts x 360 / 4096 degrees (532 is 46.7578125, 592 is
    // 52.03125), counts a sample x 0.29296875 rev/min (20 is 5.859375, 60 is
    // 17.578125), against seconds.
    for (const char* reeks : {"$c1pos << EOD\n0.000000 45.000000\n0.050000 45.000000\n0.100000 45.000000\n"
                              "0.150000 45.000000\n0.200000 46.757812\n0.250000 52.031250\n",
                              "$c1spd << EOD\n0.000000 0.000000\n0.050000 0.000000\n0.100000 0.000000\n"
                              "0.150000 0.000000\n0.200000 5.859375\n0.250000 17.578125\n"})
        EXPECT_NE(script.find(reeks), std::string::npos) << reeks;

    r = run("--program " + quoted((dir / "none").string()) + " " + quoted(fixture) + " " + quoted(out.string()));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--program: cannot run"), std::string::npos) << r.err;
}

TEST_F(PlotTrace, DrawsSvgByTheOutputsExtension)
{
    if (!have_gnuplot())
        GTEST_SKIP() << "gnuplot is not installed (apt-get install gnuplot-nox)";
    fs::path out = dir / "small.SVG";
    Outcome r = run("--bits 12 --period 50000 " + quoted(fixture) + " " + quoted(out.string()));
    ASSERT_EQ(r.status, 0) << r.err;
    std::string svg = read_all(out);
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_NE(svg.find("regeling_snelheid_continu"), std::string::npos);
}

// A malformed trace: exit 1, one line on stderr naming the problem, no image.
TEST_F(PlotTrace, RefusesAMalformedTraceWithOneClearLine)
{
    const std::string good_row = "0,regeling,1,0,512,0,0,1024,0,\n";
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> says;  // all of these, in the one line
    };
    const std::vector<Case> cases = {
        {"empty file", "", {"empty trace"}},
        {"header only", header, {"empty trace"}},
        {"missing column",
         "t_us,loop,sample,state,positie,snelheid,out,setpositie,key\n"
         "0,regeling,1,0,512,0,0,1024,\n",
         {"missing column", "setsnelheid"}},
        {"missing columns", "t_us,loop,sample\n0,regeling,1\n", {"missing columns", "state", "key"}},
        {"bad number", header + good_row + "50000,regeling,2,0,51x,0,0,1024,0,\n", {"line 3", "bad number", "51x", "positie"}},
        {"empty number", header + "0,regeling,1,,512,0,0,1024,0,\n", {"line 2", "bad number", "state"}},
        {"short row", header + good_row + "50000,regeling,2,0,512\n", {"line 3", "5 fields", "10"}},
        {"unknown loop", header + "0,regelen,1,0,512,0,0,1024,0,\n", {"line 2", "unknown loop", "regelen"}},
        {"state out of range", header + "0,regeling,1,7,512,0,0,1024,0,\n", {"line 2", "state 7"}},
        {"position beyond the turn", header + "0,regeling,1,0,4096,0,0,1024,0,\n", {"line 2", "positie 4096", "--bits"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path in = write("bad.csv", c.text);
        fs::path out = dir / "bad.png";
        Outcome r = run(quoted(in.string()) + " " + quoted(out.string()));
        EXPECT_EQ(r.status, 1);
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "not one line: " << r.err;
        EXPECT_EQ(r.err.rfind("plot-trace: ", 0), 0u) << r.err;
        for (const std::string& s : c.says)
            EXPECT_NE(r.err.find(s), std::string::npos) << "'" << s << "' not in: " << r.err;
        EXPECT_FALSE(fs::exists(out));
        EXPECT_TRUE(others({"bad.csv"}).empty());
    }
}

TEST_F(PlotTrace, RefusesABadCommandLineWithExit2)
{
    fs::path out = dir / "x.png";
    const std::string o = quoted(out.string());
    const std::string f = quoted(fixture);
    struct Case {
        std::string args;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"", "expected TRACE.csv"},
        {f, "expected TRACE.csv"},
        {f + " " + quoted((dir / "x.jpg").string()), ".png or .svg"},
        {f + " " + quoted((dir / "no/such/x.png").string()), "does not exist"},
        {"--colour red " + f + " " + o, "unknown option '--colour'"},
        {"--bits " + f + " " + o, "'" + fixture + "' is not a whole number"},
        {"--bits 0 " + f + " " + o, "--bits: 0 is outside"},
        {"--period -5 " + f + " " + o, "--period: -5 is outside"},
        {"--calls 2-x " + f + " " + o, "--calls: '2-x'"},
        {"--calls 4 " + f + " " + o, "no call 4"},
        {f + " " + o + " --bits", "--bits needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "not one line: " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(out));
    }
    // --help is no error, and says what the tool does and how it was used.
    fs::path help = dir / "help.txt";
    int st = std::system((quoted(tool) + " --help >" + quoted(help.string())).c_str());
    EXPECT_EQ(WEXITSTATUS(st), 0);
    std::string text = read_all(help);
    EXPECT_NE(text.find("Usage: tools/plot-trace"), std::string::npos);
    EXPECT_NE(text.find("--headless"), std::string::npos);
}

// --bode: a frequency response drawn whole, the bandwidth marked where the
// gain crosses -3 dB (halfway from -2 dB at 1 Hz to -4 dB at 10 Hz, in log f:
// 10^0.5 = 3.16 Hz), rows of a response that never moved left out.
TEST_F(PlotTrace, DrawsAFrequencyResponseWithItsBandwidth)
{
    if (!have_gnuplot())
        GTEST_SKIP() << "gnuplot is not installed (apt-get install gnuplot-nox)";
    const std::string kop = "frequency_hz,gain_db,phase_deg,unexplained,model_gain_db,model_phase_deg\n";
    fs::path csv = write("b.csv", kop +
                                      "0.1,0,-5,0.01,0,-4\n1,-2,-60,0.02,-1,-50\n10,-4,-120,0.3,-5,-130\n"
                                      "100,-inf,nan,nan,-30,-250\n");
    fs::path out = dir / "b.png", gp = dir / "b.gp";
    Outcome r = run("--bode --title 'A loop' --script " + quoted(gp.string()) + " " + quoted(csv.string()) + " " +
                    quoted(out.string()));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string png = read_all(out);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
    const std::string script = read_all(gp);
    EXPECT_NE(script.find("'A loop'"), std::string::npos);
    EXPECT_NE(script.find("bandwidth 3.16 Hz"), std::string::npos) << script.substr(0, 2000);
    EXPECT_NE(script.find("set arrow 1 from first 3.16228,"), std::string::npos);
    EXPECT_NE(script.find("$gain_db << EOD\n0.1 0.000000\n1 -2.000000\n10 -4.000000\n\nEOD"), std::string::npos);

    const struct {
        const char* name;
        std::string text;
        const char* says;
    } bad[] = {
        {"a trace", header + "0,regeling,1,0,512,0,0,1024,0,\n", "the header is not frequency_hz,"},
        {"one row", kop + "0.1,0,-5,0.01,0,-4\n", "fewer than two rows"},
        {"falling frequencies", kop + "1,0,-5,0,0,-4\n0.1,0,-5,0,0,-4\n", "line 3: the frequencies must rise"},
        {"a word", kop + "0.1,0,-5,0.01,0,-4\n1,x,-5,0,0,-4\n", "line 3: a field is not a number"},
    };
    for (const auto& b : bad) {
        fs::path p = write("bad.csv", b.text);
        r = run("--bode " + quoted(p.string()) + " " + quoted((dir / "bad.png").string()));
        EXPECT_EQ(r.status, 1) << b.name;
        EXPECT_NE(r.err.find(b.says), std::string::npos) << b.name << ": " << r.err;
        EXPECT_FALSE(fs::exists(dir / "bad.png")) << b.name;
    }
    EXPECT_EQ(run("--title x " + quoted(fixture) + " " + quoted(out.string())).status, 2);
}

}  // namespace

namespace {

// --elevation draws the elevation's columns in the azimuth's place, with the
// figures of its steps; the azimuth's plot of the same trace leaves them.
TEST_F(PlotTrace, ElevationDrawsTheElevationsColumnsAndItsSteps)
{
    if (!have_gnuplot())
        GTEST_SKIP() << "gnuplot is not installed (apt-get install gnuplot-nox)";
    // Three rows of Regel with the elevation moving from 0 to 10 counts.
    const fs::path trace = write("el.csv",
                                 "t_us,loop,sample,state,positie,snelheid,out,setpositie,setsnelheid,key,"
                                 "el_positie,el_snelheid,el_out,el_setpositie\n"
                                 "0,regeling_continu,1,0,512,0,0,512,0,,0,0,0,0\n"
                                 "50000,regeling_continu,2,0,512,0,0,512,0,0:72,0,0,0,1\n"
                                 "100000,regeling_continu,3,0,512,0,0,512,0,,1,1,0,1\n");
    fs::path out = dir / "e.png", gp = dir / "e.gp";
    Outcome r = run("--elevation --script " + quoted(gp.string()) + " " + quoted(trace.string()) + " " +
                    quoted(out.string()));
    ASSERT_EQ(r.status, 0) << r.err;
    std::string script = read_all(gp);
    // One count is 0.087890625 degrees.
    EXPECT_NE(script.find("$c1pos << EOD\n0.000000 0.000000\n0.050000 0.000000\n0.100000 0.087891\n"),
              std::string::npos)
        << script.substr(0, 2000);
    EXPECT_NE(script.find("+0.09° at 0.05 s: rise"), std::string::npos) << script.substr(0, 2000);
    EXPECT_NE(script.find("elevation in regeling_continu"), std::string::npos);

    r = run("--script " + quoted(gp.string()) + " " + quoted(trace.string()) + " " + quoted(out.string()));
    ASSERT_EQ(r.status, 0) << r.err;
    script = read_all(gp);
    EXPECT_NE(script.find("$c1pos << EOD\n0.000000 45.000000\n"), std::string::npos);
    EXPECT_EQ(script.find("+0.09°"), std::string::npos);

    // A trace without the elevation's columns.
    r = run("--elevation " + quoted(fixture) + " " + quoted(out.string()));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no elevation columns in the header"), std::string::npos) << r.err;
}

}  // namespace
