// SPDX-License-Identifier: GPL-2.0-or-later
// The command line: parsing in the library, and the program's exit codes.
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "core/parm.h"
#include "pc/png.h"
#include "runtime/script.h"
#include "tests/support/harness.h"
#include "tests/support/schermen.h"

namespace {

// Puts a program name in front of `args`, as the parser expects it at index 0, and hands back its
// error text, "" when the line is accepted. The vector is a copy, so a caller's table row stays as
// it was. No null pointer follows the last entry, as one does in main's argv, so the parser has to
// go by the count. The Opties tests call the parser in this process; the Programma tests start the
// real program through `draai`.
std::string lees_opties_van(std::vector<const char*> args, opdracht& o)
{
    args.insert(args.begin(), "quintara");
    return lees_opties(static_cast<int>(args.size()), args.data(), o);
}

TEST(Opties, EveryOptionIsRead)
{
    std::string pad = ::testing::TempDir() + "quintara_keys.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the parser opens it.
    std::ofstream(pad) << "+100 1\n+200 esc\n";
    opdracht o;
    // Both ways of giving a value are mixed here on purpose: a separate argument for most options,
    // and `--trace=t.csv` joined by an equals sign.
    EXPECT_EQ(lees_opties_van({"--headless", "--vga", "--keys-file", pad.c_str(), "--screenshot", "a.png",
                               "--trace=t.csv", "--lpt", "378,278,0,3bc", "--stats", "--realtime", "--no-realtime-priority"},
                              o),
              "");
    EXPECT_TRUE(o.runtime.headless);
    EXPECT_TRUE(o.runtime.geen_voorrang);
    EXPECT_TRUE(o.stats);
    EXPECT_TRUE(o.runtime.vga);
    // `keys` holds the text of the file, not its path: the second line of what was written above
    // is found in it.
    EXPECT_NE(o.runtime.keys.find("+200 esc"), std::string::npos);
    EXPECT_EQ(o.runtime.screenshot, "a.png");
    EXPECT_EQ(o.trace, "t.csv");
    EXPECT_TRUE(o.runtime.lpt_gezet);
    // The list is read as hexadecimal without a 0x prefix, each value at its own index. The 0 in
    // third place keeps its position, so 3bc lands in `lpt[3]` and not in `lpt[2]`.
    EXPECT_EQ(o.runtime.lpt[0], 0x378);
    EXPECT_EQ(o.runtime.lpt[1], 0x278);
    EXPECT_EQ(o.runtime.lpt[2], 0);
    EXPECT_EQ(o.runtime.lpt[3], 0x3BC);

    // The same `o` is used again without clearing it. An empty command line must bring the fields
    // back to their defaults, or a flag from the parse above would still be set here.
    EXPECT_EQ(lees_opties_van({}, o), "");
    EXPECT_FALSE(o.runtime.headless);
    EXPECT_FALSE(o.runtime.lpt_gezet);
    EXPECT_FALSE(o.stats);
    EXPECT_FALSE(o.runtime.geen_voorrang);
    EXPECT_EQ(lees_opties_van({"--help"}, o), "");
    EXPECT_TRUE(o.hulp);
    EXPECT_EQ(lees_opties_van({"--version"}, o), "");
    EXPECT_TRUE(o.versie);
    std::remove(pad.c_str());
}

TEST(Opties, ErrorsNameWhatIsWrongAndWhyAndPointToHelp)
{
    // Both texts must occur somewhere in the one error line: `genoemd` is the part of the input
    // that is at fault, `waarom` the reason or the way out. Neither is compared as the whole
    // message, so the wording around them can change.
    struct geval {
        std::vector<const char*> args;
        const char* genoemd;
        const char* waarom;
    };
    // The rows hold refused command lines only. Where two options are given, the row may depend on
    // the pair: `--bits 10` fails for want of `--trace-summary`, and the two `--keys` for being a
    // repeat.
    const geval gevallen[] = {
        {{"--bogus"}, "'--bogus'", "unknown option"},
        {{"extra"}, "'extra'", "takes options only"},
        {{"--keys"}, "--keys", "needs a value"},
        {{"--keys", "+100 escape"}, "'escape'", "no key has this name"},
        {{"--keys", "+100 code:0"}, "'code:0'", "1 to 255"},
        {{"--keys", "+100 scan:300"}, "'scan:300'", "0 to 255"},
        {{"--keys", "+100 f11"}, "'f11'", "f1 to f10"},
        {{"--keys", "1", "--keys", "2"}, "--keys", "given twice"},
        {{"--keys-file", "/nonexistent/keys.txt"}, "/nonexistent/keys.txt", "No such file"},
        {{"--keys-file", "/"}, "keys file /", "it is a directory"},
        {{"--keys-file", "/dev/zero"}, "/dev/zero", "is larger than 16 MiB"},
        {{"--keys", "+100 5", "--keys-file", "/dev/null"}, "--keys and --keys-file", "one key script a run"},
        {{"--bits", "10", "--headless"}, "--bits", "needs --trace-summary"},
        {{"--lpt", "378,xyz"}, "378,xyz", "hexadecimal"},
        {{"--lpt", "1,2,3,4,5"}, "1,2,3,4,5", "up to four"},
        {{"--lpt", "12345"}, "12345", "hexadecimal"},
        {{"--screenshot"}, "--screenshot", "needs a value"},
        {{"--screenshot="}, "--screenshot", "needs a file name"},
        {{"--headless=yes"}, "--headless", "takes no value"},
        {{"--stats=1"}, "--stats", "takes no value"},
        {{"--realtime"}, "--realtime", "needs --headless"},
        // an option where a value belongs
        {{"--keys", "--headless"}, "--keys needs a value after it", "not the option --headless"},
        {{"--screenshot", "--vga", "--keys", "5"}, "--screenshot needs a value", "not the option --vga"},
        // nothing happens headless without a script, and the window's own options do nothing there
        {{"--headless"}, "--headless needs a key script", "--realtime for a simulator"},
        {{"--headless", "--trace", "t.csv"}, "--headless needs a key script", "--keys"},
        {{"--headless", "--scope", "--keys", "5"}, "--scope", "--scope-screenshot"},
        {{"--headless", "--no-realtime-priority", "--keys", "5"}, "--no-realtime-priority", "real clock"},
        // a screenshot is a PNG
        {{"--keys", "+100 shot:a.jpg 5"}, "'shot:a.jpg'", "ends in .png, not .jpg"},
        {{"--keys", "+100 scopeshot:/tmp/x.y/a.Gif 5"}, "scopeshot:", "not .Gif"},
    };
    for (const geval& g : gevallen) {
        opdracht o;
        std::string fout = lees_opties_van(g.args, o);
        EXPECT_NE(fout.find(g.genoemd), std::string::npos) << g.genoemd << " -> '" << fout << "'";
        EXPECT_NE(fout.find(g.waarom), std::string::npos) << g.genoemd << " -> '" << fout << "'";
        // One error is one line: a caller that prints it adds the line end itself.
        EXPECT_EQ(fout.find('\n'), std::string::npos) << fout;
        const std::string eind = "; see --help";
        // The size is compared first because `fout.size() - eind.size()` is unsigned: for a
        // shorter text it would wrap round, and `compare` would throw instead of the test failing
        // with the message. The strict `>` also refuses an error that is nothing but the pointer
        // to the help.
        EXPECT_TRUE(fout.size() > eind.size() && fout.compare(fout.size() - eind.size(), eind.size(), eind) == 0)
            << fout;
    }
}

// The screenshots are tried before the run; the error names the option, and
// a name that is no PNG's is refused before the file is touched.
TEST(Opties, ScreenshotErrorsNameTheirOption)
{
    // An entry of `fout` that ends in a space is only the start of the error; the reason after it
    // is left open. The other texts are compared whole. The last two rows show that a path without
    // an extension is accepted, also when its name begins with a dot.
    struct {
        std::vector<const char*> args;
        const char* fout;  // the whole error, "" when accepted
    } gevallen[] = {
        {{"--screenshot", "/proc/x.png"}, "--screenshot: "},
        {{"--scope-screenshot", "/nonexistent/s.png"}, "--scope-screenshot: "},
        {{"--screenshot", "shot.jpg"},
         "--screenshot: a screenshot is a PNG: give a name that ends in .png, not .jpg; see --help"},
        {{"--scope-screenshot", "./s.PNG.bmp"},
         "--scope-screenshot: a screenshot is a PNG: give a name that ends in .png, not .bmp; see --help"},
        {{"--screenshot", "/dev/null"}, ""},
        {{"--screenshot", "/tmp/.hidden"}, ""},
    };
    for (const auto& g : gevallen) {
        opdracht o;
        // The parse itself accepts each of these rows. The output files are looked at in a second
        // step, `controleer_uitvoer`, which takes the filled `opdracht`; a caller that skips it
        // gets no word of a bad name.
        ASSERT_EQ(lees_opties_van(g.args, o), "") << g.args[1];
        const std::string fout = controleer_uitvoer(o);
        // The test for an empty text must come first, as `back()` on an empty string is undefined.
        // `rfind(x, 0) == 0` asks whether the error starts with x.
        if (*g.fout == 0 || std::string(g.fout).back() == ' ')
            EXPECT_EQ(fout.rfind(g.fout, 0), 0u) << g.args[1] << " -> " << fout;
        else
            EXPECT_EQ(fout, g.fout);
        // An empty prefix matches every text, so the check above proves nothing for the accepted
        // rows. This one does, and for the others it demands that there is an error at all.
        if (*g.fout == 0) EXPECT_EQ(fout, "");
        else EXPECT_NE(fout, "");
    }
    // The refused name is relative, so a file made by the check would be in the working directory
    // of the test.
    EXPECT_FALSE(std::filesystem::exists("shot.jpg"));
}

TEST(Opties, RotctldIdle)
{
    // The first row gives the default of 60 s, and 0 and 86400 are the ends of the accepted range.
    // In the third row the idle option comes before `--rotctld`, so whether the pair is complete
    // can only be judged after the whole line is read. `+5` is refused although strtol would take
    // it, and the number of twenty digits is more than 64 bits hold.
    struct {
        std::vector<const char*> args;
        const char* fout;  // part of the error, "" when accepted
        int32_t seconden;
    } gevallen[] = {
        {{"--rotctld", "4533"}, "", 60},
        {{"--rotctld", "4533", "--rotctld-idle", "2"}, "", 2},
        {{"--rotctld-idle=0", "--rotctld", "4533"}, "", 0},
        {{"--rotctld", "4533", "--rotctld-idle", "86400"}, "", 86400},
        {{"--rotctld", "4533", "--rotctld-idle", "86401"}, "'86401' for --rotctld-idle", 0},
        {{"--rotctld", "4533", "--rotctld-idle", "-1"}, "'-1' for --rotctld-idle", 0},
        {{"--rotctld", "4533", "--rotctld-idle", "+5"}, "'+5' for --rotctld-idle", 0},
        {{"--rotctld", "4533", "--rotctld-idle", "1.5"}, "'1.5' for --rotctld-idle", 0},
        {{"--rotctld", "4533", "--rotctld-idle", "99999999999999999999"}, "for --rotctld-idle", 0},
        {{"--rotctld", "4533", "--rotctld-idle"}, "needs a value", 0},
        {{"--rotctld-idle", "5"}, "--rotctld-idle needs --rotctld", 0},
    };
    for (const auto& g : gevallen) {
        opdracht o;
        const std::string fout = lees_opties_van(g.args, o);
        // `seconden` counts only for an accepted row; the 0 in the refused ones is filler.
        if (*g.fout == 0) {
            EXPECT_EQ(fout, "") << g.args.back();
            EXPECT_EQ(o.rotctld_stil_s, g.seconden) << g.args.back();
        } else {
            EXPECT_NE(fout.find(g.fout), std::string::npos) << fout;
        }
    }
}

TEST(Opties, SerialLine)
{
    // The fields after `fout` are compared only for accepted rows. The row without arguments shows
    // that `serieel_aantal` in `protocol` means no serial line. Protocol names are taken in either
    // case. The speed 4294976896 is 2^32 + 9600: cut to 32 bits it would pass as a good 9600, so
    // the range must be checked before the value is narrowed. In `96OO` the last two characters
    // are letters.
    struct {
        std::vector<const char*> args;
        const char* fout;  // part of the error, "" when accepted
        int8_t protocol;
        const char* apparaat;
        const char* link;
        int32_t baud;
    } gevallen[] = {
        {{"--serial", "gs232a"}, "", serieel_gs232a, "", "", 9600},
        {{"--serial=gs232b", "--serial-link", "/tmp/rotor"}, "", serieel_gs232b, "", "/tmp/rotor", 9600},
        {{"--serial", "easycomm2:/dev/ttyUSB0", "--serial-baud=19200"}, "", serieel_easycomm2, "/dev/ttyUSB0", "", 19200},
        {{"--headless", "--realtime", "--serial", "rot2prog:/dev/ttyS0", "--serial-baud", "600",
          "--rotctld", "4533"},
         "",
         serieel_rot2prog,
         "/dev/ttyS0",
         "",
         600},
        {{"--serial", "easycomm3"}, "", serieel_easycomm3, "", "", 9600},
        {{"--serial", "GS232B"}, "", serieel_gs232b, "", "", 9600},
        {{"--serial", "Rot2Prog:/dev/ttyUSB0"}, "", serieel_rot2prog, "/dev/ttyUSB0", "", 9600},
        {{"--serial", "rot1prog:/dev/ttyUSB1", "--serial-baud", "1200"}, "", serieel_rot1prog, "/dev/ttyUSB1", "", 1200},
        {{}, "", serieel_aantal, "", "", 9600},
        {{"--serial", "gs232"}, "not a protocol 'gs232'", 0, "", "", 0},
        {{"--serial"}, "needs a value", 0, "", "", 0},
        {{"--serial", "gs232a:"}, "no device", 0, "", "", 0},
        {{"--serial", "gs232a", "--serial", "gs232b"}, "given twice", 0, "", "", 0},
        {{"--headless", "--serial", "gs232a"}, "--serial needs the real clock", 0, "", "", 0},
        {{"--serial-link", "/tmp/r"}, "--serial-link needs --serial", 0, "", "", 0},
        {{"--serial-baud", "9600"}, "--serial-baud needs --serial", 0, "", "", 0},
        {{"--serial", "gs232a:/dev/ttyS0", "--serial-link", "/tmp/r"}, "is for the pseudo-terminal", 0, "", "", 0},
        {{"--serial", "gs232a", "--serial-baud", "9600"}, "is for a DEVICE", 0, "", "", 0},
        {{"--serial", "gs232a:/dev/ttyS0", "--serial-baud", "9601"}, "'9601' for --serial-baud", 0, "", "", 0},
        {{"--serial", "gs232a:/dev/ttyS0", "--serial-baud", "4294976896"}, "for --serial-baud", 0, "", "", 0},
        {{"--serial", "gs232a:/dev/ttyS0", "--serial-baud", "96OO"}, "for --serial-baud", 0, "", "", 0},
        {{"--serial", "gs232a", "--serial-link="}, "--serial-link needs a path", 0, "", "", 0},
    };
    for (const auto& g : gevallen) {
        opdracht o;
        std::string fout = lees_opties_van(g.args, o);
        std::string tekst;
        // The whole command line goes into the failure message. `g.args.back()`, as used for the
        // idle times, would be undefined for the row that has no arguments.
        for (const char* a : g.args)
            tekst += std::string(a) + " ";
        if (*g.fout == 0) {
            EXPECT_EQ(fout, "") << tekst;
            EXPECT_EQ(o.serieel.protocol, g.protocol) << tekst;
            EXPECT_EQ(o.serieel.apparaat, g.apparaat) << tekst;
            EXPECT_EQ(o.serieel.link, g.link) << tekst;
            EXPECT_EQ(o.serieel.baud, g.baud) << tekst;
        } else {
            EXPECT_NE(fout.find(g.fout), std::string::npos) << tekst << ": " << fout;
        }
    }
}

// --- the program itself ---------------------------------------------------------

struct uitkomst {
    // Stays -1 when no exit status could be had, a value that no program can return itself.
    int status = -1;
    std::string uit, fout;
};

// The whole file as text. One that cannot be opened gives "", the same as an empty one, so a test
// that needs to tell them apart must look at the file itself.
std::string inhoud(const std::string& pad)
{
    std::ifstream f(pad);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs the program to its end through the shell and collects its exit status and both output
// streams. The shell splits `args`, so a key script with spaces needs its own quotes. `omgeving`
// stands in front of the program as a command that starts it, such as `env -u DISPLAY` or
// `prlimit`. Standard input is /dev/null, so nothing can be typed to a run that waits.
uitkomst draai(const std::string& args, const std::string& omgeving = "")
{
    // ctest runs the tests of this file in parallel processes: one pair of
    // files for each.
    std::string eigen = std::to_string(getpid());
    std::string uit = ::testing::TempDir() + "quintara_uit_" + eigen + ".txt";
    std::string fout = ::testing::TempDir() + "quintara_fout_" + eigen + ".txt";
    std::string cmd = omgeving + " '" QUINTARA_BIN "' " + args + " </dev/null >'" + uit + "' 2>'" + fout + "'";
    int r = std::system(cmd.c_str());
    uitkomst u;
    // `system` returns a wait status, not the exit code: an exit with 2 would show as 512 on Linux
    // without the macro.
    u.status = WIFEXITED(r) ? WEXITSTATUS(r) : -1;
    u.uit = inhoud(uit);
    u.fout = inhoud(fout);
    // The names depend on the process only, so a second call in the same test uses them again; the
    // texts must be read before this point.
    std::remove(uit.c_str());
    std::remove(fout.c_str());
    return u;
}

TEST(Programma, HelpAndVersion)
{
    uitkomst v = draai("--version");
    EXPECT_EQ(v.status, 0);
    // Compared whole: any extra line on standard output with `--version` fails here.
    EXPECT_EQ(v.uit, "Quintara DEMO Versie 1.1\n");
    uitkomst h = draai("--help");
    EXPECT_EQ(h.status, 0);
    for (const char* s : {"--headless", "--vga", "--keys", "--keys-file", "--screenshot", "--trace", "--lpt",
                          "--realtime", "--no-realtime-priority", "--rotctld", "--rotctld-idle", "--serial", "--serial-link", "--serial-baud", "--stats",
                          "--help", "--version", "Scan", "Continu", "Regel", "Instellen", "Stoppen", "?"})
        EXPECT_NE(h.uit.find(s), std::string::npos) << s;
    // It fits a terminal of 80 columns (the cursor stays on the line).
    std::istringstream regels(h.uit);
    std::string regel;
    while (std::getline(regels, regel)) {
        EXPECT_LE(regel.size(), 79u) << regel;
        // A tab is one byte for the length check above but can take up to eight columns on the
        // screen.
        EXPECT_EQ(regel.find('\t'), std::string::npos) << regel;
    }
}

TEST(Programma, ExitCodes)
{
    // The statuses told apart here: 0 for a run that ended by itself, 2 for a command line or an
    // output file refused beforehand, 3 for a script that ran out while the program went on.
    // Elsewhere in these tests 1 is a graphics screen that did not start and 4 a shot that could
    // not be written during the run.
    uitkomst u = draai("--headless --keys '+100 5'");
    EXPECT_EQ(u.status, 0);
    EXPECT_EQ(u.uit.find("\033"), std::string::npos) << "terminal codes written into a pipe";
    EXPECT_NE(u.uit.find("Quintara\nDEMO Versie 1.1\n06 Feb 1994\n"), std::string::npos) << u.uit;

    u = draai("--headless --keys '+100 1 qq'");
    EXPECT_EQ(u.status, 2);
    EXPECT_NE(u.fout.find("'qq'"), std::string::npos) << u.fout;
    EXPECT_EQ(draai("--bogus").status, 2);

    // The script runs out and the program stays in its main loop.
    u = draai("--headless --keys '+100'");
    EXPECT_EQ(u.status, 3);
    EXPECT_NE(u.fout.find("60 s"), std::string::npos) << u.fout;

    // A serial device that is not there ends the run before it starts.
    u = draai("--headless --realtime --keys '+100 5' --serial gs232b:/nonexistent/ttyUSB0");
    EXPECT_EQ(u.status, 2);
    EXPECT_EQ(u.fout, "quintara: --serial /nonexistent/ttyUSB0: No such file or directory; see --help\n");
    // Nothing on standard output shows that the program proper was not reached; the other refusals
    // are checked in the same way.
    EXPECT_EQ(u.uit, "");

    // Output files that cannot be written fail the command line before the
    // run, not after it.
    for (const char* args : {"--screenshot /nonexistent/dir/a.png", "--trace /nonexistent/dir/t.csv",
                             "--screenshot /tmp", "--trace /tmp"}) {
        u = draai(std::string("--headless --keys '+100 5' ") + args);
        EXPECT_EQ(u.status, 2) << args;
        // The text after the first space is the path: for `--trace /tmp` the error must name
        // `/tmp`. The list has a folder that does not exist as well as a path that is itself a
        // folder.
        EXPECT_NE(u.fout.find(std::strchr(args, ' ') + 1), std::string::npos) << u.fout;
        EXPECT_NE(u.fout.find("; see --help\n"), std::string::npos) << u.fout;
        EXPECT_EQ(u.uit, "") << args << ": the program started after all";
    }
}

// What a message quotes of its input reaches the terminal without a control
// byte: a key script, an option's value, a protocol's name.
TEST(Programma, MessagesQuoteInputWithItsControlBytesEscaped)
{
    const std::string bestand = ::testing::TempDir() + "quintara_keys_" + std::to_string(getpid());
    // The length is given because the text holds a zero byte, at which a plain literal would end:
    // seven characters up to and including the second space, then the four bytes 07, 00, 9B and FF
    // make 11.
    std::ofstream(bestand, std::ios::binary) << std::string("+100 1 \x07\0\x9B\xFF", 11);
    const struct {
        std::string args, geciteerd;
    } gevallen[] = {
        {"--headless --keys '+100 \x1B[2J'", "bad key script token '\\x1B[2J'"},
        {"--headless --keys-file '" + bestand + "'", "bad key script token '\\x07\\x00\\x9B\\xFF'"},
        {"--headless --lpt '\x1B]0;x\x07'", "bad value '\\x1B]0;x\\x07' for --lpt"},
        {"'--\x1B[5m'", "unknown option '--\\x1B[5m'"},
        {"--headless --realtime --keys 5 --serial '\x1B\x9B:x'", "not a protocol '\\x1B\\x9B'"},
    };
    for (const auto& g : gevallen) {
        const uitkomst u = draai(g.args);
        EXPECT_EQ(u.status, 2) << g.args;
        EXPECT_NE(u.fout.find(g.geciteerd), std::string::npos) << u.fout;
        // The last byte is left off as it is the line end, the one control byte that belongs
        // there. Where `char` is signed, bytes from 0x80 up are negative and fail the lower bound;
        // where it is unsigned, they fail the upper one.
        for (char c : u.fout.substr(0, u.fout.size() - 1))
            EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << "byte " << int(static_cast<unsigned char>(c)) << " in " << u.fout;
    }
    std::remove(bestand.c_str());
}

// A keys file inside the byte bound but of more steps than a script holds
// is refused in bounded memory; one of as many steps as it holds plays.
TEST(Programma, AKeysFileOfMillionsOfStepsIsTakenOrRefusedInBoundedMemory)
{
    const std::string bestand = ::testing::TempDir() + "quintara_veel_" + std::to_string(getpid());
    std::string een_letter;
    // Two bytes for each key, so the text stays within `script_max_bytes` and must be refused for
    // its number of steps and not for its size.
    for (size_t k = 0; k + 2 <= script_max_bytes; k += 2) een_letter += "a ";
    std::string zoveel;
    // Makes one key less than the limit; the 5 added below is the last step allowed. With 2097152
    // steps that is 2097151 times `a` and the 5; the wait `+100` is not counted as a step.
    for (size_t k = 0; k + 1 < script_max_stappen; k++) zoveel += "a ";
    zoveel += "+100 5";
    const struct {
        // A reference, so the large texts are not copied into the table; both strings must live as
        // long as it does.
        const std::string& tekst;
        int status;
        const char* fout;
    } gevallen[] = {
        {een_letter, 2, "a key script holds at most 2097152 steps (keys, requests, shots), and this is token 2097153"},
        {zoveel, 0, "the type-ahead buffer of 15 keys is full"},
    };
    for (const auto& g : gevallen) {
        // Opening the file truncates it, so the second text replaces the first, and the temporary
        // stream has closed it before the program starts.
        std::ofstream(bestand, std::ios::binary) << g.tekst;
#ifdef __SANITIZE_ADDRESS__
        const uitkomst u = draai("--headless --keys-file '" + bestand + "'");  // shadow memory alone is more
#else
        // `prlimit` caps the address space at 256 million bytes, so a parser that stores far more
        // than the limit of steps fails to allocate and does not end with the status expected
        // here.
        const uitkomst u = draai("--headless --keys-file '" + bestand + "'", "prlimit --as=256000000");
#endif
        // Only the start of standard error goes into the message, since a run that drops keys can
        // write a line for each.
        EXPECT_EQ(u.status, g.status) << u.fout.substr(0, 300);
        EXPECT_NE(u.fout.find(g.fout), std::string::npos) << u.fout.substr(0, 300);
    }
    std::remove(bestand.c_str());
}

TEST(Programma, TheScreenshotCheckLeavesFilesAsTheyWere)
{
    // A file that is there keeps its bytes; one that was not is not left
    // behind when the run does not start.
    std::string eigen = ::testing::TempDir() + "quintara_bestaat_" + std::to_string(getpid()) + ".png";
    std::string nieuw = ::testing::TempDir() + "quintara_nieuw_" + std::to_string(getpid()) + ".png";
    std::ofstream(eigen) << "oud";
    // Clears away what an earlier run may have left, or the check for a new file below would fail
    // for the wrong reason.
    std::remove(nieuw.c_str());
    for (const std::string& pad : {eigen, nieuw}) {
        // The trace cannot be written, which makes the status 2 for both paths although the
        // screenshot's name is good. That is the case wanted here: a screenshot path that passes,
        // in a run that does not start.
        uitkomst u = draai("--headless --keys '+100 5' --trace /nonexistent/dir/t.csv --screenshot " + pad);
        EXPECT_EQ(u.status, 2);
    }
    EXPECT_EQ(inhoud(eigen), "oud");
    EXPECT_NE(access(nieuw.c_str(), F_OK), 0) << "an empty screenshot was left behind";
    std::remove(eigen.c_str());
}

TEST(Programma, AScriptThatTypesAheadOfTheBufferNamesTheDroppedKeys)
{
    // 18 keys at once into a buffer of 15: the last three are dropped, each
    // named; the main loop ignores the 15 it gets and 5 ends the run.
    uitkomst u = draai("--headless --keys '+100 a a a a a a a a a a a a a a a a b alt+up +1000 5'");
    EXPECT_EQ(u.status, 0) << u.fout;
    const std::string regel = "quintara: warning: key script: the type-ahead buffer of 15 keys is full at 100 ms; ";
    // Of the sixteen times `a` the first fifteen fill the buffer, so the one dropped is the
    // sixteenth, followed by `b` and `alt+up`, in the order of the script. The comparison is of
    // the whole text, so a fourth warning would fail it.
    EXPECT_EQ(u.fout, regel + "the key 'a' is dropped\n" + regel + "the key 'b' is dropped\n" + regel +
                          "the key 'alt+up' is dropped\n");
    // Keys that the program reads in time are no warning.
    u = draai("--headless --keys '+100 a b c d e f g h i j k l m n o +100 p q +1000 5'");
    // The keys a to o are exactly fifteen and just fit; p and q fit 100 ms later only because the
    // program has read some by then.
    EXPECT_EQ(u.status, 0);
    EXPECT_EQ(u.fout, "");
}

TEST(Programma, ScreenshotsAreWritten)
{
    std::string shot = ::testing::TempDir() + "quintara_shot.png";
    std::string eind = ::testing::TempDir() + "quintara_eind.png";
    // Old pictures are removed first, so that the comparison below can't pass on files from an
    // earlier run.
    std::remove(shot.c_str());
    std::remove(eind.c_str());
    uitkomst u = draai("--headless --keys '+100 shot:" + shot + " +100 5' --screenshot " + eind);
    EXPECT_EQ(u.status, 0) << u.fout;
    // Both show the main screen at the start position, pixel for pixel.
    harness_start();
    struct parm parm = harness_parm();
    harness_hoofdscherm(&parm, 512);
    // The reference is drawn in this process with the harness and copied before `harness_stop`.
    // The pictures of the separate program must match it, both the one taken during the script and
    // the one taken at its end.
    const std::vector<uint8_t> hoofdscherm = harness_pixels();
    harness_stop();
    for (const std::string& pad : {shot, eind}) {
        std::vector<uint8_t> pixels;
        int breedte = 0, hoogte = 0;
        // Without a picture there is nothing to compare, so a failed read ends the test here,
        // before the sizes and pixels are looked at.
        ASSERT_TRUE(lees_png(pad.c_str(), pixels, breedte, hoogte)) << pad;
        EXPECT_EQ(breedte, 640);
        EXPECT_EQ(hoogte, 350);
        EXPECT_EQ(pixels, hoofdscherm) << pad;
    }
    // A shot: that cannot be written does not stop the run, but fails it.
    u = draai("--headless --keys '+100 shot:/nonexistent/dir/s.png +100 5'");
    // A path inside the script is not tried beforehand, unlike that of `--screenshot`, which gives
    // status 2 without a run. Here the run goes to its end and the failure shows only in the
    // status.
    EXPECT_EQ(u.status, 4);
    EXPECT_NE(u.fout.find("/nonexistent/dir/s.png"), std::string::npos) << u.fout;
    EXPECT_NE(u.uit.find("Dunselt"), std::string::npos) << "the run did not go on";
    std::remove(shot.c_str());
    std::remove(eind.c_str());
}

TEST(Programma, ABadRendererIsRefusedBeforeTheWindowOpens)
{
    uitkomst u = draai("--keys '+100 5'", "env -u DISPLAY -u WAYLAND_DISPLAY QUINTARA_RENDERER=bogus");
    // With no display set, a program that opened its window first would end with 1 and the
    // graphics error; status 2 and an empty standard output show that the variable is checked
    // earlier.
    EXPECT_EQ(u.status, 2);
    EXPECT_EQ(u.fout, "quintara: QUINTARA_RENDERER must be software or gpu, not \"bogus\"; see --help\n");
    EXPECT_EQ(u.uit, "");
}

TEST(Programma, WithoutADisplayTheGraphicsErrorEndsTheRunAtOnce)
{
    // With the driver named, and with SDL's own choice among its drivers
    // (Wayland's complains of a missing XDG_RUNTIME_DIR if let through).
    for (const char* omgeving : {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11",
                                 "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR"}) {
        uitkomst u = draai("", omgeving);
        EXPECT_EQ(u.status, 1) << omgeving;
        EXPECT_EQ(u.uit.find("Grafische error: "), 0u) << u.uit;
        EXPECT_NE(u.uit.find("Druk op een toets om te stoppen."), std::string::npos) << u.uit;
        EXPECT_EQ(u.uit.find("\033"), std::string::npos);
        // and says how to run without one, on the text screen and as the
        // program ends on standard error, with nothing else there.
        const std::string hint =
            "run quintara --headless --keys \"+100 5\" --screenshot quintara.png for the main screen "
            "as a picture, or quintara --headless --realtime for a simulator (Ctrl+C ends it)";
        EXPECT_NE(u.uit.find(hint), std::string::npos) << u.uit;
        EXPECT_EQ(u.fout.rfind("quintara: the graphics screen could not be started (no display: ", 0), 0u) << u.fout;
        // The hint and its line end must be the last thing on standard error: the position found
        // is the total length less that of the hint and the one byte of the line end.
        EXPECT_EQ(u.fout.find(hint + "\n"), u.fout.size() - hint.size() - 1) << u.fout;
        EXPECT_EQ(std::count(u.fout.begin(), u.fout.end(), '\n'), 1) << u.fout;
    }
    // The command the hint names first, run as printed in a scratch folder,
    // ends well and writes its picture.
    const uitkomst u = draai("", "env -u DISPLAY -u WAYLAND_DISPLAY");
    const size_t begin = u.fout.find("; run quintara ");
    ASSERT_NE(begin, std::string::npos) << u.fout;
    const size_t eind = u.fout.find(" for the main screen", begin);
    ASSERT_NE(eind, std::string::npos) << u.fout;
    // The 6 skips `; run `, so the text begins at `quintara` and ends before ` for the main
    // screen`. It is cut from the real message, so what runs below is what a user would copy.
    const std::string opdracht = u.fout.substr(begin + 6, eind - begin - 6);
    EXPECT_EQ(opdracht, "quintara --headless --keys \"+100 5\" --screenshot quintara.png");
    // A writable array, as `mkdtemp` puts the name it chose in place of the six X's.
    char sjabloon[] = "/tmp/quintara-hint-XXXXXX";
    ASSERT_NE(mkdtemp(sjabloon), nullptr);
    const std::string map = sjabloon;
    const std::string pad = std::filesystem::path(QUINTARA_BIN).parent_path().string();
    // The command names both the program and the picture without a path. Its folder in front of
    // PATH lets the shell find the program built here before an installed one, and the `cd` makes
    // the picture land in the scratch folder.
    const int st = std::system(("cd '" + map + "' && PATH='" + pad + "':\"$PATH\" " + opdracht + " >/dev/null 2>&1").c_str());
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << opdracht;
    // `file_size` throws when the file is missing, which also fails the test; the comparison
    // catches a picture that was made but left empty.
    EXPECT_GT(std::filesystem::file_size(map + "/quintara.png"), 0u);
    std::filesystem::remove_all(map);
}

}  // namespace
