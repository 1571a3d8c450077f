// SPDX-License-Identifier: GPL-2.0-or-later
#include "runtime/script_aanvraag.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/aanvraagbereik.h"

namespace {

// Converts requests and pauses between script tokens and values, in both directions. Reading is
// strict: the helpers check the characters of a number before converting it, and the token readers
// then check its range, so that a token is taken whole or refused. Both readers tell a token that
// is not theirs from a malformed one, which lets lees_script try the next kind or stop with a
// reason. The writers choose the shortest decimals that give the same value when read.
constexpr std::string_view serieel_voor = "serial:";

bool cijfer(char c) { return c >= '0' && c <= '9'; }

// Doubles in fixed notation to and from text.  A C++ library without them
// in <charconv> (the browser build's) has strtod, correctly rounded, and
// the fewest decimals that read back the same.
#if __cpp_lib_to_chars >= 201611L
bool lees_vast(std::string_view t, double& w)
{
    auto r = std::from_chars(t.data(), t.data() + t.size(), w, std::chars_format::fixed);
    // The pointer test refuses text left over after the number.
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}
std::string schrijf_vast(double w)
{
    // Ample for fixed notation: the largest double has 309 digits, and the tiniest need fewer than
    // 330 characters.
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, w, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}
#else
bool lees_vast(std::string_view t, double& w)
{
    // A string_view need not end in a zero byte, which strtod relies on.
    const std::string s(t);
    char* eind = nullptr;
    // strtod sets errno on a range error but never clears it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    w = std::strtod(s.c_str(), &eind);
    return eind == s.c_str() + s.size() && errno != ERANGE;
}
std::string schrijf_vast(double w)
{
    char buf[512];
    // Tries ever more decimals until the text reads back equal: 0.1 fails as "0" and succeeds as
    // "0.1". The bound ends the loop for a NaN, which never equals itself.
    for (int p = 0;; p++) {
        std::snprintf(buf, sizeof buf, "%.*f", p, w);
        if (std::strtod(buf, nullptr) == w || p >= 340) return buf;
    }
}
#endif

// [-]digits, a point and digits: the whole text, at most 400 characters
// (the smallest double a client may send is 0.000...5 with 324 decimals).
bool lees_graden(std::string_view t, double& w, bool teken)
{
    // The rest is read with the sign disallowed, so "--5" is refused.
    if (teken && !t.empty() && t[0] == '-') {
        if (!lees_graden(t.substr(1), w, false)) return false;
        w = -w;
        return true;
    }
    if (t.empty() || t.size() > 400) return false;
    size_t i = 0;
    while (i < t.size() && cijfer(t[i])) i++;
    const size_t heel = i;
    if (i < t.size() && t[i] == '.') {
        i++;
        if (i == t.size()) return false;
        while (i < t.size() && cijfer(t[i])) i++;
    }
    // At least one digit must precede the point, so ".5" fails here, and "5." has failed above.
    // This check also keeps exponents, "inf" and "nan" away from lees_vast.
    if (heel == 0 || i != t.size()) return false;
    return lees_vast(t, w) && std::isfinite(w);
}

bool lees_az(std::string_view t, double& w) { return lees_graden(t, w, true) && az_in_bereik(w); }
// Up to the highest stop an elevation axis may have; the loop holds it to its own.
bool lees_el(std::string_view t, double& w) { return lees_graden(t, w, false) && w <= 180.0; }

// [-]digits, at most four characters.
bool lees_procent(std::string_view t, int16_t& w)
{
    // Four characters are enough for "-100" and keep the value within int16_t. The caller checks
    // the range.
    if (t.empty() || t.size() > 4) return false;
    const size_t begin = t[0] == '-' ? 1 : 0;
    if (begin == t.size()) return false;
    for (size_t i = begin; i < t.size(); i++)
        if (!cijfer(t[i])) return false;
    auto r = std::from_chars(t.data(), t.data() + t.size(), w);
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

}  // namespace

// Returns 1 for a request, -1 for a malformed one with reden set, and 0 for a token that is no
// request. Use a only after 1: it is reset at the start and may be partly filled on failure.
int lees_aanvraag_token(const std::string& token, rot_aanvraag& a, std::string& reden)
{
    std::string_view t = token;
    a = rot_aanvraag{aanvraag_geen, 0.0, 0, bron_net};
    if (t.substr(0, serieel_voor.size()) == serieel_voor) {
        t.remove_prefix(serieel_voor.size());
        a.bron = bron_serieel;
    }
    const bool serieel = a.bron == bron_serieel;
    // Whole words go first, as "az:stop" and "el:stop" would otherwise be read as degrees and
    // refused. The first letter then gives the axis; "stop" and "park" are for both.
    if (t == "stop" || t == "park" || t == "az:stop" || t == "el:stop") {
        a.soort = t == "park" ? aanvraag_park : aanvraag_stop;
        a.as = t[0] == 'a' ? as_az : t[0] == 'e' ? as_el
                                                 : as_beide;
        return 1;
    }
    if (t.substr(0, 3) == "az:") {
        if (!lees_az(t.substr(3), a.az)) {
            reden = "az:DEG takes an azimuth DEG of -180 to 450 degrees (digits, a point and digits)";
            return -1;
        }
        a.soort = aanvraag_positie;
        return 1;
    }
    if (t.substr(0, 5) == "azel:") {
        const size_t komma = t.find(',');
        // The test for a missing comma must come first, since npos + 1 wraps to 0. "azel:180,45"
        // splits into "180" and "45"; a second comma stays in the elevation text and is refused
        // there.
        if (komma == std::string_view::npos || !lees_az(t.substr(5, komma - 5), a.az) ||
            !lees_el(t.substr(komma + 1), a.el)) {
            reden = "azel:AZ,EL takes an azimuth AZ of -180 to 450 and an elevation EL of 0 to 180 degrees";
            return -1;
        }
        a.soort = aanvraag_positie;
        a.as = as_beide;
        return 1;
    }
    // With the prefix off, one branch reads moves of both axes: "el:move:-20" becomes as_el with
    // -20. What is left after el: and is no move must be degrees.
    const bool el = t.substr(0, 3) == "el:";
    if (el) t.remove_prefix(3);
    if (t.substr(0, 5) == "move:") {
        if (!lees_procent(t.substr(5), a.procent) || !procent_in_bereik(a.procent)) {
            reden = el ? "el:move:PCT takes a speed PCT of 1 to 100 % of the largest set speed, negative down"
                       : "move:PCT takes a speed PCT of 1 to 100 % of the largest set speed, "
                         "negative to the left";
            return -1;
        }
        a.soort = aanvraag_beweeg;
        a.as = el ? as_el : as_az;
        return 1;
    }
    if (el) {
        if (!lees_el(t, a.el)) {
            reden = "el:DEG takes an elevation DEG of 0 to 180 degrees; el:move:PCT and el:stop move and stop it";
            return -1;
        }
        a.soort = aanvraag_positie;
        a.as = as_el;
        return 1;
    }
    // After the serial prefix only a request may follow, so this is an error and not 0, which
    // would send the token on to the key lookup.
    if (serieel) {
        reden = "serial: goes before az:DEG, azel:AZ,EL, el:DEG, move:PCT, el:move:PCT, stop, az:stop, el:stop or park";
        return -1;
    }
    return 0;
}

// The inverse of lees_aanvraag_token, source prefix included.
std::string aanvraag_token(const rot_aanvraag& a)
{
    std::string t = a.bron == bron_serieel ? std::string(serieel_voor) : std::string();
    const std::string as = a.as == as_el ? "el:" : a.as == as_az ? "az:"
                                                                 : "";
    switch (a.soort) {
    case aanvraag_positie:
        // The shortest decimals that read back as the same doubles.
        if (a.as == as_beide) return t + "azel:" + schrijf_vast(a.az) + "," + schrijf_vast(a.el);
        return t + (a.as == as_el ? "el:" + schrijf_vast(a.el) : "az:" + schrijf_vast(a.az));
    case aanvraag_beweeg:
        // An azimuth move has no prefix: the reader would take "az:move:20" for degrees and refuse
        // it.
        return t + (a.as == as_el ? "el:" : "") + "move:" + std::to_string(a.procent);
    case aanvraag_park:
        return t + "park";
    default:  // a stop in Regel or in Continu
        return t + as + "stop";
    }
}

bool lees_pauze(const std::string& token, int64_t& us, std::string& reden)
{
    // Cleared first, because an empty reden with false tells the caller that the token is no
    // pause. us is written only on success.
    reden.clear();
    if (token.size() < 2 || token[0] != '+') return false;
    int64_t ms = 0;
    size_t i = 1;
    // At most ten digits are read, so ms * 1000 fits easily; an eleventh stays unread and fails
    // the length test below. "+.5" is refused for want of a digit here.
    bool goed = cijfer(token[1]);
    while (i < token.size() && cijfer(token[i]) && i <= 10) ms = ms * 10 + (token[i++] - '0');
    int64_t deel = 0;
    if (i < token.size() && token[i] == '.') {
        size_t n = 0;
        for (i++; i < token.size() && cijfer(token[i]) && n < 3; i++, n++) deel = deel * 10 + (token[i] - '0');
        if (n == 0) goed = false;
        // Pads the fraction to whole microseconds: "+1.5" has deel 5 after one digit, then 500,
        // and gives 1500 us.
        for (; n < 3; n++) deel *= 10;
    }
    // The longest pause is allowed only without a fraction above zero. A fourth decimal leaves i
    // short of the end and is refused.
    if (!goed || i != token.size() || ms > max_pauze_ms || (ms == max_pauze_ms && deel > 0)) {
        reden = "+N needs a number of milliseconds up to " + std::to_string(max_pauze_ms) +
                ", with at most three decimals";
        return false;
    }
    us = ms * 1000 + deel;
    return true;
}

// Takes us of 0 or more. It does not split a pause, so one above max_pauze_ms gives a token that
// lees_pauze refuses.
std::string pauze_token(int64_t us)
{
    std::string t = "+" + std::to_string(us / 1000);
    int64_t deel = us % 1000;
    if (deel == 0) return t;
    // Adding 1000 and dropping the first digit keeps the leading zeros: 2050 us has deel 50, then
    // "050", and ends as "+2.05". As deel is not 0, the trimming stops at a nonzero digit.
    std::string d = std::to_string(1000 + deel).substr(1);
    while (d.back() == '0') d.pop_back();
    return t + "." + d;
}
