#include "platform/opname.h"

#include <cstdio>

#include "core/setpunt.h"
#include "platform/opnamebestand.h"
#include "platform/opnameklok.h"
#include "platform/runtime.h"
#include "platform/script.h"
#include "platform/script_aanvraag.h"

namespace {

// On the real clock the lines go out at least this often.
constexpr int64_t flush_us = 1000000;
// On the virtual clock, when this much waits.
constexpr size_t max_buffer = 1 << 16;

int fd = -1;
std::string pad;
std::string buffer;
opnameklok klok;
int64_t laatst_us = 0;      // the replay's clock of the last step written
int64_t geflusht_us = 0;    // the run's clock at the last flush
bool mislukt = false;

void schrijf_uit()
{
    if (fd < 0 || buffer.empty()) return;
    std::string fout;
    if (!opnamebestand_schrijf(fd, buffer, fout)) {
        std::fprintf(stderr, "quintara: cannot write the recording %s: %s\n", pad.c_str(), fout.c_str());
        mislukt = true;
        opnamebestand_sluit(fd, fout);
        fd = -1;
    }
    buffer.clear();
    geflusht_us = runtime_nu();
}

// The pause of `us` in tokens that each ask for no more than one may.
void pauze(int64_t us)
{
    constexpr int64_t langst = max_pauze_ms * 1000;
    for (; us > 0; us -= langst) buffer += pauze_token(us < langst ? us : langst) + " ";
}

// One step on a line of its own, after the pause that leads to it.
void stap(const std::string& token)
{
    const int64_t t = opnameklok_lees(&klok, runtime_nu(), !runtime_virtueel());
    pauze(t - laatst_us);
    laatst_us = t;
    buffer += token;
    buffer += '\n';
    if (runtime_virtueel() ? buffer.size() >= max_buffer : runtime_nu() - geflusht_us >= flush_us) schrijf_uit();
}

void genomen(const rot_aanvraag* a)
{
    if (fd >= 0) stap(aanvraag_token(*a));
}

}  // namespace

bool opname_start(const std::string& p, std::string& fout)
{
    if (fd >= 0) opname_sluit(0);
    fd = opnamebestand_open(p, fout);
    if (fd < 0) {
        fout = "cannot write the recording " + p + ": " + fout;
        return false;
    }
    pad = p;
    buffer.clear();
    klok = opnameklok{};
    laatst_us = 0;
    geflusht_us = 0;
    mislukt = false;
    setpunt_genomen = genomen;
    return true;
}

void opname_toets(uint8_t code, uint8_t scan)
{
    if (fd >= 0) stap(script_token(code, scan));
}

void opname_interval_start(uint32_t micro) { opnameklok_start(&klok, micro, runtime_nu()); }
void opname_interval_om() { opnameklok_om(&klok); }
void opname_interval_stop() { opnameklok_stop(&klok); }

void opname_wacht()
{
    opnameklok_wacht(&klok);
    if (!runtime_virtueel() && runtime_nu() - geflusht_us >= flush_us) schrijf_uit();
}

void opname_idle() { schrijf_uit(); }

void opname_einde()
{
    if (fd >= 0) stap("quit");
}

void opname_flush() { schrijf_uit(); }

bool opname_sluit(int64_t eind_us)
{
    if (fd < 0) return !mislukt;
    setpunt_genomen = nullptr;
    if (eind_us > laatst_us) {
        pauze(eind_us - laatst_us);
        buffer += '\n';
    }
    schrijf_uit();
    if (fd >= 0) {
        std::string fout;
        if (!opnamebestand_sluit(fd, fout)) {
            std::fprintf(stderr, "quintara: cannot write the recording %s: %s\n", pad.c_str(), fout.c_str());
            mislukt = true;
        }
        fd = -1;
    }
    return !mislukt;
}

bool opname_fout() { return mislukt; }
