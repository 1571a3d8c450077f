// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/bode.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <strings.h>

#include "app/options.h"
#include "core/aandrijving.h"
#include "core/aanhaling.h"
#include "core/instelcontrole.h"
#include "core/instellingen.h"
#include "core/uitvoer.h"

namespace {

// The settings' texts are in the screen's code page: its micro sign and
// degree sign as the terminal writes them.
std::string terminaltekst(const char* t)
{
    // Bytes other than the two signs pass through unchanged. Each sign becomes two UTF-8 bytes, so
    // the result can be longer than `t`.
    std::string uit;
    for (; *t; ++t) {
        if (*t == '\xE6') uit += "\xC2\xB5";
        else if (*t == '\xF8') uit += "\xC2\xB0";
        else uit += *t;
    }
    return uit;
}

// Any value but bode_regel gives "continu", so the caller must have a loop chosen: the negative
// value for no --bode would also read as "continu".
const char* lus_tekst(int8_t lus) { return lus == bode_regel ? "regel" : "continu"; }

// Digits, a point and digits.
bool decimaal(const std::string& s, double& w)
{
    // Without a point `heel` is the whole text and `deel` is empty. "12.5" splits into "12" and
    // "5"; ".5" and "5." are refused because a point needs digits on both sides.
    const size_t punt = s.find('.');
    const std::string heel = s.substr(0, punt), deel = punt == std::string::npos ? "" : s.substr(punt + 1);
    if (s.empty() || s.size() > 32 || heel.empty() || (punt != std::string::npos && deel.empty())) return false;
    // Checked before strtod, which would also take signs, exponents, "inf" and hexadecimal. A
    // second point stays in `deel` and fails here: "1.2.3" gives "1" and "2.3". On false `w` keeps
    // its old value.
    if ((heel + deel).find_first_not_of("0123456789") != std::string::npos) return false;
    w = std::strtod(s.c_str(), nullptr);
    return true;
}

// `vorm` must hold exactly one conversion for a double. The text is cut at 63 characters.
std::string getal(const char* vorm, double w)
{
    char t[64];
    // NaN and infinity are written by hand so that they look the same under every format: printf
    // may put a sign before nan, and "%+.2f" would give "+inf".
    if (std::isnan(w)) return "nan";
    if (std::isinf(w)) return w < 0 ? "-inf" : "inf";
    std::snprintf(t, sizeof t, vorm, w);
    return t;
}

}  // namespace

// The loop names are matched with their case, unlike the field names of --set. "regel:30" gives
// bode_regel and 30, "regel" alone gives bode_regel and its default. On an unknown name `lus` and
// `amplitude` stay as they were.
std::string lees_bode(const std::string& tekst, int8_t& lus, double& amplitude)
{
    const size_t dp = tekst.find(':');
    const std::string naam = tekst.substr(0, dp);
    if (naam == "regel") lus = bode_regel;
    else if (naam == "continu") lus = bode_continu;
    else
        return "bad value " + aanhaling(tekst) +
               " for --bode: give regel[:DEGREES] or continu[:PERCENT]: regel a set "
               "position around 180 degrees, DEGREES its amplitude (default 45), continu a set speed around half "
               "the largest, PERCENT its amplitude in % of the largest (default 20)";
    // The default depends on the loop, so it is set after the name is known, and a given amplitude
    // then replaces it.
    amplitude = bode_standaard_amplitude(lus);
    // An amplitude that cannot be read, "regel:" included, becomes -1 and no error yet. The
    // message has to name the allowed range, which depends on settings that a later --set may
    // still change; controleer_bode reports it. As `decimaal` takes no sign, a negative amplitude
    // can only come from here.
    if (dp != std::string::npos && !decimaal(tekst.substr(dp + 1), amplitude)) amplitude = -1.0;
    return "";
}

std::string lees_zet(const std::string& tekst, std::vector<zetting>& z)
{
    // The first '=' divides name and value. A second one stays in the value and is refused there
    // as a wrong character.
    const size_t is = tekst.find('=');
    const std::string naam = tekst.substr(0, is);
    // The search ends at aantal_velden when no name matches, which the next test takes as unknown;
    // `veld` must not index the table before that test.
    int16_t veld = 0;
    while (veld < aantal_velden && strcasecmp(instelvelden[veld].naam, naam.c_str()) != 0) ++veld;
    if (is == std::string::npos || veld == aantal_velden) {
        // Built from the table itself, so that the message follows when a field is added.
        std::string namen;
        for (int16_t k = 0; k < aantal_velden; ++k) namen += std::string(k ? ", " : "") + instelvelden[k].naam;
        return "bad value " + aanhaling(tekst) + " for --set: give FIELD=VALUE, FIELD one of " + namen;
    }
    const instelveld_info& v = instelvelden[veld];
    const std::string waarde = tekst.substr(is + 1);
    // The range in the message comes from fresh defaults, as the other --set options may not have
    // been read yet. It is only shown: whether the value lies in its range is decided by
    // zet_instellingen, against the real settings.
    struct parm standaard;
    vul_standaard(&standaard);
    char bereik[48];
    veld_bereik(&standaard, veld, bereik);
    // As the field on the settings screen takes it: its length, digits and
    // its one extra character ('-' first, '.' once).
    bool goed = !waarde.empty() && waarde.size() <= static_cast<size_t>(v.lengte) &&
                waarde.find_first_of("0123456789") != std::string::npos;
    // Each character must be a digit or the field's one extra character in its place. With '.' as
    // the extra, "1.5" passes, while in "1.5.2" the second point is not at the position `find`
    // gives and ends the loop.
    for (size_t i = 0; goed && i < waarde.size(); ++i) {
        const char c = waarde[i];
        goed = (c >= '0' && c <= '9') || (c == '-' && v.extra == '-' && i == 0) ||
               (c == '.' && v.extra == '.' && waarde.find('.') == i);
    }
    if (!goed)
        return "bad value " + aanhaling(waarde) + " for --set " + v.naam + ": up to " + std::to_string(v.lengte) +
               " characters, digits" + (v.extra == '-' ? " and a leading '-'" : v.extra == '.' ? " and a point"
                                                                                               : "") +
               " (" + terminaltekst(bereik) + ")";
    // The characters are checked by now, so strtod reads the whole value. The full text goes along
    // for the messages of the later range check.
    z.push_back(zetting{veld, std::strtod(waarde.c_str(), nullptr), tekst});
    return "";
}

// Changes `p` as it goes: after an error the fields before the refused one are already set, so the
// caller must not use `p` then.
std::string zet_instellingen(struct parm* p, const std::vector<zetting>& z)
{
    struct instelmelding m;
    // Two passes over the same list. The first takes the fields with a range of their own, the
    // second those with an upper or lower limit as their rule, so that a limit given before the
    // resolution is still judged by the new resolution. Within a pass the given order holds: of a
    // field given twice both values must be valid and the last one stays.
    for (const bool afhankelijk : {false, true})
        for (const zetting& g : z) {
            const int8_t regel = instelvelden[g.veld].bereik;
            if ((regel == bereik_bovengrens || regel == bereik_ondergrens) != afhankelijk) continue;
            // Judged against `p` as filled so far, so the check must come before zet_veld and
            // after the earlier values.
            if (!controleer_veld(p, g.veld, g.waarde, &m))
                return "option --set " + g.tekst + ": " + terminaltekst(m.tekstregel1) + " (" +
                       terminaltekst(m.tekstregel2) + ")";
            zet_veld(p, g.veld, g.waarde);
        }
    // Values that pass one by one can still clash together, hence the check of the whole set once
    // all are in.
    if (controleer_set(p, &m)) return "";
    return std::string("option --set: Instellen refuses the set: ") + terminaltekst(m.tekstregel1) + "; " +
           terminaltekst(m.tekstregel2);
}

// Needs o.instellingen filled with the defaults and o.runtime.keys already set; lees_opties calls
// it last for that reason.
std::string controleer_bode(struct opdracht& o)
{
    // A negative bode_lus means that --bode was not given.
    if (!o.bode_out.empty() && o.bode_lus < 0) return "option --bode-out needs --bode";
    if (o.bode_lus >= 0) {
        // The first match in this order is the one named, even when several are given. A new
        // option that needs the screen, the real clock or another kind of run belongs in this
        // chain.
        const char* ander = !o.runtime.keys.empty()                ? "--keys"
                            : !o.runtime.screenshot.empty()        ? "--screenshot"
                            : !o.runtime.opname.empty()            ? "--record"
                            : !o.trace.empty()                     ? "--trace"
                            : o.runtime.scoop.aan                  ? "--scope"
                            : !o.rotctld.empty()                   ? "--rotctld"
                            : o.serieel.protocol != serieel_aantal ? "--serial"
                            : o.runtime.realtime                   ? "--realtime"
                            : !o.trace_summary.empty()             ? "--trace-summary"
                            : o.runtime.vga                        ? "--vga"
                            : o.runtime.volledig                   ? "--fullscreen"
                            : o.stats                              ? "--stats"
                            : o.runtime.lpt_gezet                  ? "--lpt"
                                                                   : nullptr;
        if (ander)
            return std::string(
                       "option --bode runs the loop alone, on the virtual clock, with no screen: it takes "
                       "--set and --bode-out, not ") +
                   ander;
    }
    // Also done without --bode, as the ordinary run starts from the same settings. It must come
    // before bode_opzet_van, which judges the amplitude by them.
    if (!o.zettingen.empty()) {
        const std::string fout = zet_instellingen(&o.instellingen, o.zettingen);
        if (!fout.empty()) return fout;
    }
    if (o.bode_lus < 0) return "";
    std::string bereik;
    if (bode_opzet_van(&o.instellingen, o.bode_lus, o.bode_amplitude, &o.bode, bereik)) return "";
    // Two messages for one refusal: negative means the text was no number, otherwise the number
    // was read but does not fit the settings. Both end with the range that bode_opzet_van gave.
    if (o.bode_amplitude < 0) return "bad amplitude in " + aanhaling(o.bode_tekst) + " for --bode: " + bereik;
    return "option --bode " + o.bode_tekst + ": out of range: " + bereik;
}

int bode_draai(const struct parm* p, const struct bode_opzet* o, const std::string& csv, FILE* uit, FILE* fout)
{
    // The rows come first and the figures are drawn from them. `c` refers to rows by index, so
    // `rijen` must keep its order and size until the report is done; the bandwidth lines below
    // also need at least one row.
    const std::vector<bode_rij> rijen = bode_meet_alles(p, o);
    const bode_cijfers c = bode_cijfers_van(rijen.data(), rijen.size());
    // `periode` is in microseconds: 20000 would give a sample rate of 50 Hz, and the quarter named
    // in the report 12.5 Hz.
    const double fs = 1e6 / p->periode;
    const float res = resolutie_van(p->aantalbits);
    const bool regel = o->lus == bode_regel;

    // The report is collected in `t` and written in one go at the end, so that one test covers the
    // whole output.
    std::string t;
    auto zin = [&t](const std::string& s) { t += s + "\n"; };
    zin(std::string("Frequency response of ") + lus_tekst(o->lus) +
        (regel ? " (continuous position control)" : " (continuous speed control)"));
    // All fields are listed, not just those given with --set, so that the measurement can be
    // repeated from its report.
    std::string instel = "settings:";
    for (int16_t veld = 0; veld < aantal_velden; ++veld) {
        char w[16];
        veld_tekst(p, veld, w);
        instel += std::string(" ") + instelvelden[veld].naam + "=" + w;
    }
    zin(instel);
    if (regel) {
        zin("set point: the set position 180 + " + getal("%g", o->gegeven) + " sin(2 pi f t) degrees (" +
            getal("%g", o->midden) + " + " + getal("%.4g", o->amplitude) + " counts),");
        zin("  given as a tracking program's request each sample; response: the position");
    } else {
        // The set speed is shown in counts a sample, as the loop uses it, and between brackets in
        // rev/min through the factor of permin_van, for the mean and the amplitude alike.
        zin("set point: the set speed " + getal("%g", o->midden) + " + " + getal("%.4g", o->amplitude) +
            " sin(2 pi f t) counts a sample (" + getal("%.4g", o->midden * permin_van(p->periode, res)) + " + " +
            getal("%.4g", o->amplitude * permin_van(p->periode, res)) + " rev/min):");
        zin("  the mean half the largest set speed, the amplitude " + getal("%g", o->gegeven) +
            " % of it, so the speed never changes sign; response: the measured speed");
    }
    // The description of the method is fixed text apart from the number of rows and the highest
    // frequency. A change in the measurement or the model has to be made here by hand as well.
    zin("method: " + std::to_string(rijen.size()) +
        " frequencies, ten a decade from 0.01 Hz up to a quarter of "
        "the sample rate (" +
        getal("%g", fs / 4) + " Hz);");
    zin("  at each the loop starts from rest at 180 degrees, the set point rounded to whole counts every sample;");
    zin("  after a settling time of at least three periods and 10 s, a*sin + b*cos + c at f is fitted by least");
    zin("  squares to the response over a whole number of periods (at least three, at least 20 s);");
    zin("  gain |a + ib| / A in dB, phase atan2(b, a) in degrees (lag negative), unexplained: the share of the");
    zin("  response's variance the sine leaves");
    zin("model: the drive's two lags (" + getal("%g", tijdconstante1 / 1000.0) + " and " +
        getal("%g", tijdconstante2 / 1000.0) + " ms) with the law linearised: no rounding, dead band or output");
    zin("  limit, the mean of the two directions' gains, one sample (" + getal("%g", p->periode / 1000.0) +
        " ms) from the set point to the law and one from the law to the drive");
    zin("");
    zin("frequency_hz  gain_db  phase_deg  unexplained  model_gain_db  model_phase_deg");
    // The columns must keep the order in which the loop below appends them. The file gets six
    // significant digits, the table on screen is rounded to what reads easily.
    std::string bestand = "frequency_hz,gain_db,phase_deg,unexplained,model_gain_db,model_phase_deg\n";
    for (const bode_rij& r : rijen) {
        char regel_t[160];
        // The widths match the headings above, with two spaces between columns in the heading
        // counted in. The strings of getal live until the end of this statement, so their c_str()
        // may be used here but not kept.
        std::snprintf(regel_t, sizeof regel_t, "%12s %8s %10s %12s %14s %16s", getal("%.4g", r.f).c_str(),
                      getal("%.2f", r.gemeten.versterking_db).c_str(), getal("%.1f", r.gemeten.fase_graden).c_str(),
                      getal("%.4f", r.gemeten.onverklaard).c_str(), getal("%.2f", r.model.versterking_db).c_str(),
                      getal("%.1f", r.model.fase_graden).c_str());
        zin(regel_t);
        bestand += getal("%.6g", r.f) + "," + getal("%.6g", r.gemeten.versterking_db) + "," +
                   getal("%.6g", r.gemeten.fase_graden) + "," + getal("%.6g", r.gemeten.onverklaard) + "," +
                   getal("%.6g", r.model.versterking_db) + "," + getal("%.6g", r.model.fase_graden) + "\n";
    }
    zin("");
    // onder_rij is the last row before the crossing, so the row after it exists only when the band
    // was found; the other two cases name the first or the last row instead.
    if (c.band == band_gevonden)
        zin("bandwidth (-3 dB): " + getal("%.4g", c.bandbreedte_hz) + " Hz, between the rows at " +
            getal("%.4g", rijen[c.onder_rij].f) + " and " + getal("%.4g", rijen[c.onder_rij + 1].f) + " Hz");
    else if (c.band == band_onder)
        zin("bandwidth (-3 dB): none, the gain is below -3 dB already at " + getal("%.4g", rijen[0].f) + " Hz");
    else
        zin("bandwidth (-3 dB): above the range, the gain stays above -3 dB up to " +
            getal("%.4g", rijen.back().f) + " Hz");
    // A negative piek_rij means no row has a peak to show, and must not be used as an index.
    if (c.piek_rij >= 0)
        zin("peak gain: " + getal("%+.2f", rijen[c.piek_rij].gemeten.versterking_db) + " dB at " +
            getal("%.4g", rijen[c.piek_rij].f) + " Hz");
    else
        zin("peak gain: none, the response never moved");
    if (c.band == band_gevonden) zin("phase at the bandwidth: " + getal("%.1f", c.fase_band) + " degrees");
    if (c.kwart_gevonden) zin("lag of 90 degrees: at " + getal("%.4g", c.kwart_hz) + " Hz");
    else zin("lag of 90 degrees: not reached in the range");

    int status = 0;
    // The file is written before the report, and a failure here does not stop the report: the user
    // still gets the figures, with the failure in the exit status.
    if (!csv.empty()) {
        struct uitvoer u;
        bool goed = uitvoer_open(&u, csv.c_str());
        if (goed) {
            uitvoer_schrijf(&u, bestand.data(), bestand.size());
            // `goed` takes the result of the close, so opening and closing share one message from
            // u.fout.
            goed = uitvoer_sluit(&u);
        }
        if (!goed) {
            std::fprintf(fout, "quintara: --bode-out: %s\n", u.fout.c_str());
            status = uitvoer_exitcode;
        }
    }
    // The flush is part of the test because a full disk or a closed pipe may only show when the
    // buffered text leaves the program.
    if (std::fwrite(t.data(), 1, t.size(), uit) != t.size() || std::fflush(uit) != 0) {
        std::fprintf(fout, "quintara: --bode: cannot write the standard output: %s\n", std::strerror(errno));
        status = uitvoer_exitcode;
    }
    return status;
}
