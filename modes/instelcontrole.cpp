// Checks of the drive settings: field ranges, 16-bit headroom of the control
// laws, the drive model's dead band, and simulated runs of the move and of
// the two continuous loops, so that no set can leave a loop without an end.
#include "modes/instelcontrole.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

#include "control/drive.h"
#include "control/sample.h"

const char* const veld_naam[aantal_velden] = {"aantalbits", "periode", "maxout", "minout", "Kpr",
                                             "Kpl",        "Kpir",    "Kpil",   "Tpi"};

namespace {

// The move of regeling, one sample at a time, without drawing or keys.
struct bewegingstand {
    struct aandrijving a;
    int16_t state;
    int16_t counter1, counter2, counter3, counter4;
    bool stop;
    uint32_t sample;
};

void beweging_start(struct bewegingstand* st, const struct parm* p, uint16_t start)
{
    aandrijving_start(&st->a, start, p->aantalbits);
    st->counter1 = static_cast<int16_t>(500000L / p->periode);
    st->counter2 = st->counter3 = st->counter4 = st->counter1;
    st->state = 0;
    st->stop = false;
    st->sample = 0;
}

// One sample.  With `mag_sluiten` false the move keeps regulating, as the
// continuous position loop does until Esc.
void beweging_stap(const struct parm* p, struct bewegingstand* st, uint16_t doel,
                   bool mag_sluiten = true)
{
    struct aandrijving* a = &st->a;
    ++st->sample;
    aandrijving_stap(a, p->periode);
    const int16_t deltaregel = kortste_verschil(doel, a->positie, a->aantalpos);
    meet_snelheid(a);
    switch (st->state) {
    case 0:
        if (--st->counter1 == 0)
            st->state = 1;
        break;
    case 1:
        if (--st->counter2 == 0)
            st->state = 2;
        break;
    case 2:
        a->out = begrensd(afgerond(deltaregel, p->Kpr, p->Kpl), p->maxout, p->minout);
        if (mag_sluiten && a->snelheid == 0 && deltaregel >= -100 && deltaregel <= 100)
            st->state = 3;
        break;
    case 3:
        a->out = 0;
        if (--st->counter3 == 0)
            st->state = 4;
        break;
    case 4:
        if (--st->counter4 == 0)
            st->stop = true;
        break;
    }
}

void melding(struct instelmelding* m, const char* r1, const char* r2)
{
    std::snprintf(m->regel1, sizeof m->regel1, "%s", r1);
    std::snprintf(m->regel2, sizeof m->regel2, "%s", r2);
}

int16_t halve_slag(uint16_t aantalbits)
{
    return static_cast<int16_t>(aantal_posities(aantalbits) / 2);
}

double waarde_van(const struct parm* p, int16_t veld)
{
    switch (veld) {
    case veld_aantalbits: return p->aantalbits;
    case veld_periode: return p->periode;
    case veld_maxout: return p->maxout;
    case veld_minout: return p->minout;
    case veld_Kpr: return p->Kpr;
    case veld_Kpl: return p->Kpl;
    case veld_Kpir: return p->Kpir;
    case veld_Kpil: return p->Kpil;
    default: return p->Tpi;
    }
}

// Whether a constant drive output held from rest ever turns the antenna.  The
// model is at a fixed point as soon as both stages repeat their output: each
// sample then starts the same step from the same value.
bool beweegt(int16_t u, uint16_t periode)
{
    struct aandrijving a;
    aandrijving_start(&a, 0, 14);
    int16_t vorig1 = -1, vorig2 = -1;
    for (uint32_t n = 0; n < sim_max_samples; ++n) {
        a.out = u;
        aandrijving_stap(&a, periode);
        if (a.out != 0)
            return true;
        if (a.vout1 == vorig1 && a.vout2 == vorig2)
            return false;
        vorig1 = a.vout1;
        vorig2 = a.vout2;
    }
    return false;
}

// No 16-bit overflow in the laws: the position law sees at most half a turn;
// the speed law at most the highest set speed plus the highest speed, and its
// sum of proportional part and integral must stay inside 16 bits before the
// limits are applied.
bool geen_overloop(const struct parm* p, struct instelmelding* m)
{
    const double half = halve_slag(p->aantalbits);
    char r1[48], r2[48];
    const float pos[2] = {p->Kpr, p->Kpl};
    const char* posnaam[2] = {"Kpr", "Kpl"};
    for (int k = 0; k < 2; ++k) {
        if (half * static_cast<double>(pos[k]) > 32767.0) {
            std::snprintf(r1, sizeof r1, "%s te groot: uitgang loopt over", posnaam[k]);
            std::snprintf(r2, sizeof r2, "bij %u bits: %s onder %.4g", p->aantalbits, posnaam[k],
                          32767.0 / half);
            melding(m, r1, r2);
            return false;
        }
    }
    const double grens = std::max<int>(p->maxout, -p->minout);
    const double fout = hoogste_setsnelheid(p) + grens;
    const double stap = static_cast<double>(p->periode) / static_cast<double>(p->Tpi) / 1000.0;
    const float snel[2] = {p->Kpir, p->Kpil};
    const char* snelnaam[2] = {"Kpir", "Kpil"};
    for (int k = 0; k < 2; ++k) {
        const double hoog = std::ceil(fout * static_cast<double>(snel[k]));
        if (hoog * (1.0 + stap) + grens > 32767.0) {
            std::snprintf(r1, sizeof r1, "%s te groot: uitgang loopt over", snelnaam[k]);
            melding(m, r1, "verklein Kpir/Kpil of vergroot Tpi");
            return false;
        }
    }
    return true;
}

// From rest a move of 101 counts must get a drive output beyond the dead band.
bool start_buiten_dode_zone(const struct parm* p, struct instelmelding* m)
{
    if (halve_slag(p->aantalbits) < 101)
        return true;  // no move is longer than 100 counts: every move ends at once
    const int16_t zone = dode_zone(p->periode);
    char r1[48], r2[48];
    const int16_t rechts = begrensd(afgerond(101, p->Kpr, p->Kpl), p->maxout, p->minout);
    if (rechts <= zone) {
        if (p->maxout <= zone) {
            std::snprintf(r1, sizeof r1, "maxout te klein: motor start niet");
            std::snprintf(r2, sizeof r2, "dode zone %d: maxout minstens %d", zone, zone + 1);
        } else {
            std::snprintf(r1, sizeof r1, "Kpr te klein: motor start niet");
            std::snprintf(r2, sizeof r2, "dode zone %d: Kpr boven %.4g", zone, zone / 101.0);
        }
        melding(m, r1, r2);
        return false;
    }
    const int16_t links = begrensd(afgerond(-101, p->Kpr, p->Kpl), p->maxout, p->minout);
    if (links >= -zone) {
        if (p->minout >= -zone) {
            std::snprintf(r1, sizeof r1, "minout te dicht bij 0: start niet");
            std::snprintf(r2, sizeof r2, "dode zone %d: minout hoogstens %d", zone, -zone - 1);
        } else {
            std::snprintf(r1, sizeof r1, "Kpl te klein: motor start niet");
            std::snprintf(r2, sizeof r2, "dode zone %d: Kpl boven %.4g", zone, zone / 101.0);
        }
        melding(m, r1, r2);
        return false;
    }
    return true;
}

// The whole state of a regulating move, relative to its set position and its
// sample counter: two moves in the same state go on alike.
using bewegingsleutel = std::pair<uint64_t, uint64_t>;

bewegingsleutel sleutel(const struct bewegingstand* st, int16_t deltaregel)
{
    const struct aandrijving* a = &st->a;
    auto w = [](int16_t v) { return static_cast<uint64_t>(static_cast<uint16_t>(v)); };
    const uint16_t n1 = static_cast<uint16_t>(a->time - static_cast<uint16_t>(a->otime1));
    const uint16_t n2 = static_cast<uint16_t>(a->time - static_cast<uint16_t>(a->otime2));
    return {w(deltaregel) | w(a->vout1) << 16 | w(a->fout1) << 32 | uint64_t{n1} << 48,
            w(a->snelheid) | w(a->vout2) << 16 | w(a->fout2) << 32 | uint64_t{n2} << 48};
}

// Moves of 101 counts and of half a turn, both ways, come to rest exactly on
// their set position, as every such move does with the defaults.
bool bewegingen_op_doel(const struct parm* p, struct instelmelding* m)
{
    const int16_t aantalpos = aantal_posities(p->aantalbits);
    const int16_t half = static_cast<int16_t>(aantalpos / 2);
    if (half < 101)
        return true;  // no move is longer than 100 counts: every move ends at once
    // From 0: +101, -101, +half and -(half - 1), the largest move to the left.
    for (int16_t d : {int16_t{101}, int16_t{-101}, half, static_cast<int16_t>(-(half - 1))}) {
        const uint16_t doel = static_cast<uint16_t>(d > 0 ? d : aantalpos + d);
        uint16_t eind = 0;
        const uint32_t n = sim_beweging(p, 0, doel, false, &eind);
        if (n != 0 && eind == doel)
            continue;
        char r1[48];
        if (n == 0)
            std::snprintf(r1, sizeof r1, "beweging %+d komt niet tot rust", d);
        else {
            // How far past the set position, counted in the move's direction.
            const int16_t voorbij = static_cast<int16_t>(
                d > 0 ? kortste_verschil(eind, doel, aantalpos) : kortste_verschil(doel, eind, aantalpos));
            std::snprintf(r1, sizeof r1, "beweging %+d eindigt %d te %s", d, std::abs(voorbij),
                          voorbij > 0 ? "ver" : "kort");
        }
        melding(m, r1, d > 0 ? "Kpr of maxout aanpassen" : "Kpl of minout aanpassen");
        return false;
    }
    return true;
}

// Every move from rest longer than 100 counts, both ways up to half a turn,
// comes to rest: the move ends once the antenna stands still within 100
// counts of its set position.  Shorter moves end at once.  Each run of the
// Scan mode's move starts the model from rest, so this covers all of them.
// The start-up waits are the same for every move and run once.  A long move
// cruises at a steady speed; once it reaches a steady state that an earlier
// move passed through on its way to rest, it comes to rest as well.
bool bewegingen_eindigen(const struct parm* p, struct instelmelding* m)
{
    const int16_t aantalpos = aantal_posities(p->aantalbits);
    const int16_t half = static_cast<int16_t>(aantalpos / 2);
    struct bewegingstand begin;
    beweging_start(&begin, p, 0);
    while (begin.state != 2)
        beweging_stap(p, &begin, 0);

    std::set<bewegingsleutel> tot_rust;
    std::vector<bewegingsleutel> pad;
    for (int16_t afstand = 101; afstand <= half; ++afstand) {
        // From 0: +afstand, and -afstand up to -(half - 1), the largest move left.
        for (int16_t d : {afstand, static_cast<int16_t>(-afstand)}) {
            if (d == -half)
                continue;
            const uint16_t doel = static_cast<uint16_t>(d > 0 ? d : aantalpos + d);
            struct bewegingstand st = begin;
            bool rust = false;
            pad.clear();
            while (!rust && st.sample < sim_max_samples) {
                const struct aandrijving vorig = st.a;
                beweging_stap(p, &st, doel);
                if (st.state != 2) {
                    rust = true;
                } else if (st.a.vout1 == vorig.vout1 && st.a.vout2 == vorig.vout2 &&
                           st.a.out == vorig.out) {
                    const bewegingsleutel k =
                        sleutel(&st, kortste_verschil(doel, st.a.positie, aantalpos));
                    rust = tot_rust.count(k) != 0;
                    pad.push_back(k);
                }
            }
            if (rust) {
                tot_rust.insert(pad.begin(), pad.end());
                continue;
            }
            char r1[48];
            std::snprintf(r1, sizeof r1, "beweging %+d komt niet tot rust", d);
            melding(m, r1, d > 0 ? "Kpr of maxout aanpassen" : "Kpl of minout aanpassen");
            return false;
        }
    }
    return true;
}

// The continuous position loop, turning at speed towards half a turn (or the
// largest move to the left) when its set position goes back: it must come to
// rest within 100 counts, as it has to after Esc.
bool omkeren_komt_tot_rust(const struct parm* p, struct instelmelding* m)
{
    const int16_t aantalpos = aantal_posities(p->aantalbits);
    const int16_t half = static_cast<int16_t>(aantalpos / 2);
    const uint16_t doel[2] = {static_cast<uint16_t>(half), static_cast<uint16_t>(half + 1)};
    for (uint16_t d : doel) {
        uint16_t eind = 0;
        if (sim_beweging(p, 0, d, true, &eind) != 0)
            continue;
        melding(m, "Regel: komt niet tot rust", "Kpr/Kpl of grenzen aanpassen");
        return false;
    }
    return true;
}

// The speed loop brakes to rest after Esc: every set speed the keys reach,
// both ways, with Esc as the set speed is reached and two seconds later.
bool snelheid_remt_af(const struct parm* p, struct instelmelding* m)
{
    const int16_t hoogste = hoogste_setsnelheid(p);
    const uint32_t c = static_cast<uint32_t>(500000L / p->periode);
    for (int16_t s = 1; s <= hoogste; ++s) {
        for (int16_t d : {s, static_cast<int16_t>(-s)}) {
            const uint32_t bereikt = std::max<uint32_t>(static_cast<uint32_t>(s), 2 * c) + 1;
            for (uint32_t esc : {bereikt, bereikt + 4 * c}) {
                if (sim_snelheid(p, d, esc) != 0)
                    continue;
                char r1[48];
                std::snprintf(r1, sizeof r1, "Continu %+d: remt niet tot rust", d);
                melding(m, r1, "Kpir/Kpil of Tpi aanpassen");
                return false;
            }
        }
    }
    return true;
}

}  // namespace

int16_t hoogste_setsnelheid(const struct parm* p)
{
    const float res = static_cast<float>(360.0 / std::pow(2.0, p->aantalbits));
    const float pm = static_cast<float>((1000000.0 / p->periode) * res / 6.0);
    int16_t s = 0;
    // The Up key's test of the speed loop, in the same precision.
    while (s < 32766 && (s + 1) * pm < 30.0)
        s = static_cast<int16_t>(s + 1);
    return s;
}

int16_t dode_zone(uint16_t periode)
{
    // The model is monotone in its input: search the first output that moves.
    int32_t stil = 0, beweeg = 32767;
    if (!beweegt(static_cast<int16_t>(beweeg), periode))
        return 32767;
    while (beweeg - stil > 1) {
        const int32_t midden = (stil + beweeg) / 2;
        if (beweegt(static_cast<int16_t>(midden), periode))
            beweeg = midden;
        else
            stil = midden;
    }
    return static_cast<int16_t>(stil);
}

uint32_t sim_beweging(const struct parm* p, uint16_t start, uint16_t doel, bool omkeren,
                      uint16_t* eind)
{
    struct bewegingstand st;
    beweging_start(&st, p, start);
    bool omgekeerd = !omkeren;
    uint32_t in_state2 = 0;
    const uint32_t uiterlijk = static_cast<uint32_t>(5000000L / p->periode);

    while (!st.stop && st.sample < sim_max_samples) {
        if (omkeren && st.state == 2) {
            ++in_state2;
            // Reversal at the top speed of the move, or after 5 s of
            // regulating without one: the set position goes back and Esc is
            // pressed.  The continuous loop then ends once at rest within 100
            // counts, without further condition.
            if (!omgekeerd && ((st.a.snelheid != 0 && std::abs(st.a.snelheid) <= std::abs(st.a.oldsnelheid)) ||
                               in_state2 > uiterlijk)) {
                omgekeerd = true;
                doel = start;
            }
        }
        beweging_stap(p, &st, doel, omgekeerd);
        if (omkeren && st.state == 3) {
            *eind = st.a.positie;
            return st.sample;
        }
    }
    *eind = st.a.positie;
    return st.stop ? st.sample : 0;
}

uint32_t sim_snelheid(const struct parm* p, int16_t doel, uint32_t esc)
{
    struct aandrijving a;
    struct volgorde v;
    int16_t setsnelheid = 0;
    int16_t deltaregel;
    float inthulp = 0.0f;

    aandrijving_start(&a, 0, p->aantalbits);
    volgorde_start(&v, p->periode);
    for (uint32_t sample = 1; sample <= sim_max_samples; ++sample) {
        aandrijving_stap(&a, p->periode);
        meet_snelheid(&a);
        deltaregel = static_cast<int16_t>(setsnelheid - a.snelheid);
        // One key per sample: Esc at its sample, Up or Down until the set
        // speed is reached.
        if (sample == esc)
            volgorde_esc(&v);
        else if (setsnelheid < doel)
            setsnelheid = static_cast<int16_t>(setsnelheid + 1);
        else if (setsnelheid > doel)
            setsnelheid = static_cast<int16_t>(setsnelheid - 1);

        switch (v.state) {
        case 0:
        case 1:
            if (v.state == 1)
                inthulp = 0.0f;
            volgorde_opstart(&v);
            break;
        case 2:
            a.out = pi_stap(deltaregel, &inthulp, p);
            if (v.quit != 0) {
                setsnelheid = 0;
                doel = 0;
            }
            volgorde_rust(&v, deltaregel, a.out);
            if (a.snelheid == 0 && deltaregel == 0 && v.quit != 0)
                volgorde_sluit(&v);
            break;
        default:
            volgorde_slot(&v, deltaregel);
            break;
        }
        if (v.stop)
            return sample;
    }
    return 0;
}

void veld_bereik(const struct parm* p, int16_t veld, char tekst[48])
{
    const int16_t half = halve_slag(p->aantalbits);
    switch (veld) {
    case veld_aantalbits:
        std::snprintf(tekst, 48, "toegestaan: 1 tot 14 bits");
        break;
    case veld_periode:
        std::snprintf(tekst, 48, "toegestaan: 153 tot 65535 \xE6s");
        break;
    case veld_maxout:
    case veld_minout:
        if (half - 1 < 1)
            std::snprintf(tekst, 48, "bij %u bit is geen grens mogelijk", p->aantalbits);
        else if (veld == veld_maxout)
            std::snprintf(tekst, 48, "bij %u bits: 1 tot %d", p->aantalbits, half - 1);
        else
            std::snprintf(tekst, 48, "bij %u bits: %d tot -1", p->aantalbits, -(half - 1));
        break;
    case veld_Tpi:
        std::snprintf(tekst, 48, "toegestaan: 1 tot 65535 ms");
        break;
    default:
        std::snprintf(tekst, 48, "toegestaan: groter dan 0");
        break;
    }
}

bool controleer_veld(const struct parm* p, int16_t veld, double waarde, struct instelmelding* m)
{
    const int16_t half = halve_slag(p->aantalbits);
    double laag, hoog;
    switch (veld) {
    case veld_aantalbits: laag = 1; hoog = 14; break;
    case veld_periode: laag = 153; hoog = 65535; break;
    case veld_maxout: laag = 1; hoog = half - 1; break;
    case veld_minout: laag = -(half - 1); hoog = -1; break;
    case veld_Tpi: laag = 1; hoog = 65535; break;
    default:
        // A gain: positive, also once held in single precision.
        if (static_cast<float>(waarde) > 0.0f && std::isfinite(static_cast<float>(waarde)))
            return true;
        std::snprintf(m->regel1, sizeof m->regel1, "%s moet groter dan 0 zijn", veld_naam[veld]);
        veld_bereik(p, veld, m->regel2);
        return false;
    }
    if (waarde >= laag && waarde <= hoog)
        return true;
    std::snprintf(m->regel1, sizeof m->regel1, "%s buiten bereik", veld_naam[veld]);
    veld_bereik(p, veld, m->regel2);
    return false;
}

bool controleer_set(const struct parm* p, struct instelmelding* m)
{
    for (int16_t veld = 0; veld < aantal_velden; ++veld)
        if (!controleer_veld(p, veld, waarde_van(p, veld), m))
            return false;
    return geen_overloop(p, m) && start_buiten_dode_zone(p, m) &&
           bewegingen_op_doel(p, m) && bewegingen_eindigen(p, m) &&
           omkeren_komt_tot_rust(p, m) && snelheid_remt_af(p, m);
}
