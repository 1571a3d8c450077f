// SPDX-License-Identifier: GPL-2.0-or-later
// Every reply the rotctld server can give, whole, as exact texts and the
// forms built from them: to take a stream of replies apart one reply at a
// time where a test sends lines whose command it does not know (rubbish,
// random bytes), and to count the replies against the lines sent.
#pragma once
#include <algorithm>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

// The state and the capabilities, plain and extended.
inline constexpr char rotctld_dump_plat[] =
    "1\n1\nmin_az=-180.000000\nmax_az=450.000000\nmin_el=0.000000\nmax_el=90.000000\n"
    "south_zero=0\nrot_type=Az\ndone\n";
inline constexpr char rotctld_dump_plus[] =
    "dump_state:\nrotctld Protocol Ver: 1\nRotor Model: 1\nMinimum Azimuth: -180.000000\n"
    "Maximum Azimuth: 450.000000\nMinimum Elevation: 0.000000\nMaximum Elevation: 90.000000\n"
    "South Zero: 0\nrot_type=Az\ndone\nRPRT 0\n";
// The lines of Hamlib's form with this rotator's limits and abilities.
inline constexpr char rotctld_caps_regels[] =
    "Caps dump for model:\t1\nModel name:\t\tQuintara\nMfg name:\t\tPelmark\n"
    "Backend version:\tDEMO Versie 1.1\nBackend status:\t\tStable\nRot type:\t\tAzimuth\n"
    "Port type:\t\tNetwork link\nStatus flags: MOVING MOVING_AZ MOVING_LEFT MOVING_RIGHT \n"
    "Get functions: \nSet functions: \nGet level: \nSet level: \nGet parameters: \nSet parameters: \n"
    "Min Azimuth:\t\t-180.00\nMax Azimuth:\t\t450.00\nMin Elevation:\t\t0.00\nMax Elevation:\t\t90.00\n"
    "Can set Position:\tY\nCan get Position:\tY\nCan Stop:\t\tY\nCan Park:\t\tY\nCan Reset:\t\tN\n"
    "Can Move:\t\tY\nCan get Info:\t\tY\nCan get Status:\t\tY\nCan set Func:\tN\nCan get Func:\tN\n"
    "Can set Level:\tN\nCan get Level:\tN\nCan set Param:\tN\nCan get Param:\tN\n\n"
    "Overall backend warnings: 0\nRPRT 0\n";

// A heading as get_pos gives it: 0.00 to 359.99, two decimals, no leading zero.
inline const std::string rotctld_elke_koers = "(0|[1-9][0-9]?|[12][0-9][0-9]|3[0-5][0-9])\\.[0-9][0-9]";

namespace rotctld_antwoorden_detail {

// `tekst` as a regular expression that matches it literally, its line ends
// (but the last) replaced by `scheiding`.
inline std::string letterlijk(std::string_view tekst, const std::string& scheiding)
{
    std::string uit;
    for (size_t k = 0; k < tekst.size(); k++) {
        const char c = tekst[k];
        if (c == '\n' && k + 1 < tekst.size())
            uit += scheiding;
        else if (std::string_view(".^$|()[]{}*+?\\").find(c) != std::string_view::npos)
            uit += std::string("\\") + c;
        else if (c == '\n')
            uit += "\\n";
        else if (c == '\t')
            uit += "\\t";
        else
            uit += c;
    }
    return uit;
}

}  // namespace rotctld_antwoorden_detail

// The forms of a whole reply, with `koers` the regular expression of the
// heading the rotator may be at (rotctld_elke_koers, or one exact).
inline std::vector<std::regex> rotctld_vormen(const std::string& koers)
{
    using rotctld_antwoorden_detail::letterlijk;
    const std::string info = "Quintara DEMO Versie 1\\.1";
    const std::string vlaggen = "(MOVING MOVING_AZ MOVING_(LEFT|RIGHT) )?";
    // An extended reply: the echo of the command with what came after it,
    // then its items and its report, each after the separator: a newline for
    // '+', else the punctuation character the command came after (not
    // '\', '?', '_', '#' nor '+').  \1 is the separator.
    const std::string sep = "(\\n|[!\"$%&'()*,\\-./:;<=>@\\[\\]^`{|}~])";
    auto uitgebreid = [&](const std::string& naam, const std::string& items) {
        return naam + ":[^\\n]*?" + sep + "(" + items + "RPRT 0|RPRT -1)\\n";
    };
    // The lines between the echo and the report, without the last line end.
    auto items = [](std::string_view t, bool echo) {
        if (echo)
            t.remove_prefix(t.find('\n') + 1);
        t.remove_suffix(std::string_view("\nRPRT 0\n").size());
        return t;
    };
    const std::vector<std::string> vormen = {
        "RPRT (0|-1|-4|-11|-21)\\n",
        koers + "\\n0\\.00\\n",
        info + "\\n",
        vlaggen + "\\n",
        letterlijk(rotctld_dump_plat, "\\n"),
        letterlijk(rotctld_caps_regels, "\\n"),
        "(set_pos|move|stop|park):[^\\n]*?" + sep + "RPRT (0|-1|-11|-21)\\n",
        uitgebreid("get_pos", "Azimuth: " + koers + "\\1Elevation: 0\\.00\\1"),
        uitgebreid("get_info", "Info: " + info + "\\1"),
        uitgebreid("get_status", "Status flags: " + vlaggen + "\\1"),
        uitgebreid("dump_state", letterlijk(items(rotctld_dump_plus, true), "\\1") + "\\1"),
        uitgebreid("dump_caps", letterlijk(items(rotctld_caps_regels, false), "\\1") + "\\1"),
    };
    std::vector<std::regex> uit;
    for (const std::string& v : vormen)
        uit.emplace_back(v, std::regex::ECMAScript | std::regex::optimize);
    return uit;
}

// `stroom` taken apart into whole replies of the forms, from the start;
// what follows the last whole reply (a reply still coming, or one of no
// form) is left in *rest.
inline std::vector<std::string> rotctld_antwoorden(std::string_view stroom, const std::vector<std::regex>& vormen,
                                                   std::string* rest)
{
    std::vector<std::string> uit;
    size_t i = 0;
    while (i < stroom.size()) {
        size_t langste = 0;
        for (const std::regex& v : vormen) {
            std::cmatch m;
            if (std::regex_search(stroom.data() + i, stroom.data() + stroom.size(), m, v,
                                  std::regex_constants::match_continuous))
                langste = std::max(langste, static_cast<size_t>(m.length(0)));
        }
        if (langste == 0)
            break;
        uit.emplace_back(stroom.substr(i, langste));
        i += langste;
    }
    *rest = std::string(stroom.substr(i));
    return uit;
}

// What the server owes for the lines of `tekst`, one entry per reply, in
// order: "RPRT -1\n" for a line over 256 bytes, "" for a reply of any form.
// CR and LF each end a line; a line of spaces and tabs at most has no
// reply; a last line without its end is not counted.
inline std::vector<std::string> rotctld_verwacht(std::string_view tekst)
{
    std::vector<std::string> uit;
    size_t begin = 0;
    for (size_t k = 0; k < tekst.size(); k++) {
        if (tekst[k] != '\n' && tekst[k] != '\r')
            continue;
        const std::string_view regel = tekst.substr(begin, k - begin);
        begin = k + 1;
        if (regel.size() > 256)
            uit.emplace_back("RPRT -1\n");
        else if (regel.find_first_not_of(" \t\v\f") != std::string_view::npos)
            uit.emplace_back();
    }
    return uit;
}
