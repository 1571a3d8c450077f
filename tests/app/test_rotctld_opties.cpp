// SPDX-License-Identifier: GPL-2.0-or-later
// The command-line options of the rotator server and the real-time simulator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace {

// Without --headless the server is accepted as it is; with --headless it also takes --realtime,
// and --realtime alone is refused. The port rows hold the upper edge: 65535 passes, 99999 does
// not.
TEST(RotctldOpties, ServerNeedsTheRealClock)
{
    struct {
        std::vector<const char*> args;
        const char* fout;     // part of the error, "" when accepted
        const char* rotctld;  // the address kept
    } gevallen[] = {
        {{"--rotctld", "4533"}, "", "4533"},
        {{"--rotctld=127.0.0.1:4533"}, "", "127.0.0.1:4533"},
        {{"--headless", "--realtime", "--rotctld", "[::1]:4533"}, "", "[::1]:4533"},
        {{"--realtime", "--headless"}, "", ""},
        {{"--headless", "--rotctld", "4533"}, "needs the real clock", ""},
        {{"--rotctld"}, "needs a value", ""},
        {{"--rotctld="}, "needs [ADDR:]PORT", ""},
        {{"--rotctld", "99999"}, "the port 99999 is out of range: a port is a number 0 to 65535", ""},
        {{"--rotctld", "127.0.0.1:0123456"}, "the port 0123456 is out of range", ""},
        {{"--rotctld", "localhost:http"}, "'http' is not a port: a port is a number 0 to 65535", ""},
        {{"--rotctld", "[::1]:65535"}, "", "[::1]:65535"},
        {{"--realtime"}, "needs --headless", ""},
    };
    for (const auto& g : gevallen) {
        // The rows leave out the program name, so it goes in front here, where argv[0] stands.
        std::vector<const char*> argv = {"quintara"};
        argv.insert(argv.end(), g.args.begin(), g.args.end());
        // A new one for each row: an address kept from the row before would break the rows that
        // expect "".
        opdracht o;
        std::string fout = lees_opties(static_cast<int>(argv.size()), argv.data(), o);
        std::string tekst = g.args.empty() ? "" : g.args[0];
        // An accepted row needs its own branch, since a search for "" succeeds in any error text.
        if (*g.fout == 0) {
            EXPECT_EQ(fout, "") << tekst;
            EXPECT_EQ(o.rotctld, g.rotctld) << tekst;
        } else {
            EXPECT_NE(fout.find(g.fout), std::string::npos) << tekst << ": " << fout;
        }
    }
}

}  // namespace
