// SPDX-License-Identifier: GPL-2.0-or-later
#include "net/getallen.h"

#include <charconv>
#include <cmath>
#include <string>

// Turns the text of a number into a value in two passes: a scan that settles whether the form is
// allowed, then std::from_chars for the conversion. Both readers demand that the whole text is
// used, and write *waarde only on success, so a caller's value survives a refusal.
static bool is_cijfer(char c)
{
    return c >= '0' && c <= '9';
}

// Returns i itself when no digit stands there, which is how callers detect an empty run.
static size_t cijfers(std::string_view s, size_t i)
{
    while (i < s.size() && is_cijfer(s[i]))
        i++;
    return i;
}

bool lees_getal(std::string_view tekst, double* waarde)
{
    // Check the form first: from_chars alone would take "inf", "nan" and a
    // leading '-' but no '+'.
    size_t i = 0;
    if (i < tekst.size() && (tekst[i] == '+' || tekst[i] == '-'))
        i++;
    size_t begin = i;
    i = cijfers(tekst, i);
    size_t heel = i - begin;
    size_t breuk = 0;
    // A tracker that formats with the user's locale sends "180,25": a comma
    // with a digit on both sides is the decimal mark.
    size_t komma = std::string_view::npos;
    // For "180,25" i is 3 here, so komma becomes 3 and breuk 2. In "90," no digit follows, the
    // comma stays unread and the length test below refuses it.
    if (i < tekst.size() && tekst[i] == ',' && heel > 0 && i + 1 < tekst.size() &&
        is_cijfer(tekst[i + 1]))
        komma = i;
    if (i < tekst.size() && (tekst[i] == '.' || komma == i)) {
        size_t na = cijfers(tekst, i + 1);
        breuk = na - (i + 1);
        i = na;
    }
    // Digits on one side of the mark are enough: "5." and ".5" pass, a lone "." does not.
    if (heel == 0 && breuk == 0)
        return false;
    if (i < tekst.size() && (tekst[i] == 'e' || tekst[i] == 'E')) {
        size_t j = i + 1;
        if (j < tekst.size() && (tekst[j] == '+' || tekst[j] == '-'))
            j++;
        size_t na = cijfers(tekst, j);
        if (na == j)
            return false;
        i = na;
    }
    if (i != tekst.size())
        return false;
    // Declared out here because tekst, and later getal, point into it until the conversion is
    // done.
    std::string punt;
    if (komma != std::string_view::npos) {
        punt.assign(tekst);
        punt[komma] = '.';
        tekst = punt;
    }
    // Indexing is valid, as the scan found at least one digit.
    std::string_view getal = tekst[0] == '+' ? tekst.substr(1) : tekst;
    double w = 0.0;
    auto r = std::from_chars(getal.data(), getal.data() + getal.size(), w);
    // A well-formed number can still be too large for a double, such as "1e400".
    if (r.ec != std::errc() || r.ptr != getal.data() + getal.size() || !std::isfinite(w))
        return false;
    *waarde = w;
    return true;
}

bool lees_geheel(std::string_view tekst, int16_t* waarde)
{
    std::string_view getal = !tekst.empty() && tekst[0] == '+' ? tekst.substr(1) : tekst;
    if (getal.empty() || getal[0] == '+')
        return false;
    int16_t w = 0;
    // Converting straight into int16_t makes from_chars report 32768 as out of range instead of
    // wrapping it.
    auto r = std::from_chars(getal.data(), getal.data() + getal.size(), w);
    if (r.ec != std::errc() || r.ptr != getal.data() + getal.size())
        return false;
    *waarde = w;
    return true;
}
