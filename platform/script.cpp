/*
 * Turns the text of a key script into a list of timed steps. lees_script cuts the text at white
 * space and keeps a clock in milliseconds that each +N moves forward; any other valid token
 * becomes a step stamped with that clock, either a screenshot with its file name or a key. Keys go
 * through script_toets, which takes a single character as it stands and looks up longer tokens by
 * name before trying the raw code: and scan: forms. The first bad token ends the reading with a
 * reason in `fout`.
 */
#include "platform/script.h"

#include <cctype>
#include <cstring>

namespace {

struct naam_toets {
    const char* naam;
    uint8_t code;
    uint8_t scan;
};

// Plain keys carry their character code; extended keys code 0 and the scan
// code that the keyboard BIOS reports for them.
const naam_toets namen[] = {
    {"esc", 27, 1},       {"enter", 13, 28},      {"bksp", 8, 14},
    {"tab", 9, 15},       {"space", ' ', 57},     {"plus", '+', 13},
    {"up", 0, 72},        {"down", 0, 80},        {"left", 0, 75},
    {"right", 0, 77},     {"alt+left", 0, 155},   {"alt+right", 0, 157},
    {"alt+up", 0, 152},   {"alt+down", 0, 160},   {"home", 0, 71},
    {"end", 0, 79},       {"pgup", 0, 73},        {"pgdn", 0, 81},
    {"ins", 0, 82},       {"del", 0, 83},         {"f1", 0, 59},
    {"f2", 0, 60},        {"f3", 0, 61},          {"f4", 0, 62},
    {"f5", 0, 63},        {"f6", 0, 64},          {"f7", 0, 65},
    {"f8", 0, 66},        {"f9", 0, 67},          {"f10", 0, 68},
};

// Longest pause one "+N" may ask for (a little over eleven days).
constexpr int64_t max_pauze_ms = 1000000000;

// The cast to unsigned char keeps bytes above 127 within the range that tolower accepts.
std::string klein(const std::string& s)
{
    std::string r = s;
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// "code:N" (a plain key of code N, 1 to 255) or "scan:N" (an extended key:
// code 0, then scan code N, 0 to 255); N in decimal, at most three digits.
bool ruwe_toets(const std::string& k, uint8_t& code, uint8_t& scan)
{
    const bool is_code = k.compare(0, 5, "code:") == 0;
    if (!is_code && k.compare(0, 5, "scan:") != 0) return false;
    // The prefix is five characters, so this leaves one to three digits: n reaches 999 at most
    // before the test against 255.
    if (k.size() < 6 || k.size() > 8) return false;
    int n = 0;
    for (size_t j = 5; j < k.size(); j++) {
        if (!std::isdigit(static_cast<unsigned char>(k[j]))) return false;
        n = n * 10 + (k[j] - '0');
    }
    if (n > 255 || (is_code && n == 0)) return false;
    code = is_code ? static_cast<uint8_t>(n) : 0;
    scan = is_code ? 0 : static_cast<uint8_t>(n);
    return true;
}

}  // namespace

bool script_toets(const std::string& token, uint8_t& code, uint8_t& scan)
{
    // A single character keeps its case, so A gives 65 and a gives 97, while names match in any
    // case. A lone + is refused because that sign opens a pause.
    if (token.size() == 1) {
        unsigned char c = static_cast<unsigned char>(token[0]);
        if (c < 0x21 || c > 0x7E || c == '+') return false;
        code = c;
        scan = 0;
        return true;
    }
    std::string k = klein(token);
    for (const naam_toets& n : namen) {
        if (k == n.naam) {
            code = n.code;
            scan = n.scan;
            return true;
        }
    }
    return ruwe_toets(k, code, scan);
}

bool lees_script(const std::string& tekst, toetsscript& script, std::string& fout)
{
    // After a false result the script still holds the steps read before the bad token.
    script = toetsscript{};
    int64_t klok = 0;
    size_t i = 0;
    while (i < tekst.size()) {
        while (i < tekst.size() && std::isspace(static_cast<unsigned char>(tekst[i]))) i++;
        if (i >= tekst.size()) break;
        size_t begin = i;
        while (i < tekst.size() && !std::isspace(static_cast<unsigned char>(tekst[i]))) i++;
        std::string token = tekst.substr(begin, i - begin);

        if (token[0] == '+' && token.size() > 1) {
            int64_t n = 0;
            // The sign and at most ten digits, so n cannot overflow before it is compared with the
            // limit.
            bool goed = token.size() <= 11;
            for (size_t j = 1; goed && j < token.size(); j++) {
                if (!std::isdigit(static_cast<unsigned char>(token[j]))) goed = false;
                else n = n * 10 + (token[j] - '0');
            }
            if (!goed || n > max_pauze_ms) {
                fout = "bad key script token '" + token + "': +N needs a whole number of milliseconds up to " +
                       std::to_string(max_pauze_ms);
                return false;
            }
            // Pauses add up: "a +500 b +250 c" puts the keys at 0, 500 and 750 ms.
            klok += n;
            continue;
        }
        script_stap stap;
        stap.tijd_ms = klok;
        // Tested on the token as written, so these prefixes count only in lower case and the file
        // name keeps its capitals.
        const bool scoop = token.compare(0, 10, "scopeshot:") == 0;
        if (scoop || token.compare(0, 5, "shot:") == 0) {
            const size_t lengte = scoop ? 10 : 5;
            if (token.size() == lengte) {
                fout = "bad key script token '" + token + "': " + token + " needs a file name";
                return false;
            }
            stap.is_shot = true;
            stap.scoop = scoop;
            stap.pad = token.substr(lengte);
        } else if (!script_toets(token, stap.code, stap.scan)) {
            fout = "bad key script token '" + token + "'";
            if (token == "+") fout += ": write plus for the + key";
            return false;
        }
        script.stappen.push_back(stap);
    }
    // A pause after the last step counts too: "a +500" ends at 500 ms, though its only step is at
    // 0.
    script.eind_ms = klok;
    return true;
}
