#include "net/rotctld.h"

#include <cmath>
#include <cstdlib>

#include "app/state.h"

static rot_toestand toestand = {modus_menu, 0, 0, 0.0f};
// At most one request of each kind waits; a newer one replaces it.
static rot_aanvraag wacht_positie = {aanvraag_geen, 0.0, 0};
static rot_aanvraag wacht_snelheid = {aanvraag_geen, 0.0, 0};

void rotctld_modus(int8_t modus)
{
    toestand.modus = modus;
    wacht_positie.soort = aanvraag_geen;
    wacht_snelheid.soort = aanvraag_geen;
}

void rotctld_positie(uint16_t positie, int16_t snelheid)
{
    toestand.positie = positie;
    toestand.snelheid = snelheid;
}

bool rotctld_neem_setpositie(uint16_t positie, uint16_t aantalpos, uint16_t* setpositie)
{
    int8_t soort = wacht_positie.soort;
    wacht_positie.soort = aanvraag_geen;
    switch (soort) {
    case aanvraag_positie: {
        // The nearest count; 0 to 360 degrees gives 0 to a full turn, and a
        // full turn is 0.  With 16 bits the turn of 65536 counts reads 0.
        long slag = aantalpos != 0 ? aantalpos : 65536L;
        long tel = std::lround(wacht_positie.az / static_cast<double>(resolutie));
        if (tel >= slag)
            tel -= slag;
        if (tel < 0 || tel >= slag)
            tel = 0;
        *setpositie = static_cast<uint16_t>(tel);
        return true;
    }
    case aanvraag_stop:
        *setpositie = positie;
        return true;
    case aanvraag_park:
        *setpositie = 0;
        return true;
    default:
        return false;
    }
}

int16_t rotctld_maxsetsnelheid(float permin)
{
    // The Up key's test, (setsnelheid + 1) * permin < 30.0, in its own
    // precision: an integer times a float.
    if (!(permin > 0.0f))
        return INT16_MAX;
    double schatting = 30.0 / permin;
    int32_t v = schatting >= INT16_MAX ? INT16_MAX : static_cast<int32_t>(schatting);
    while (v > 0 && static_cast<float>(v) * permin >= 30.0)
        v--;
    while (v < INT16_MAX && static_cast<float>(v + 1) * permin < 30.0)
        v++;
    return static_cast<int16_t>(v);
}

bool rotctld_neem_setsnelheid(int16_t* setsnelheid)
{
    int8_t soort = wacht_snelheid.soort;
    wacht_snelheid.soort = aanvraag_geen;
    switch (soort) {
    case aanvraag_beweeg: {
        // procent of the largest set speed, rounded half away from zero.
        int32_t max = rotctld_maxsetsnelheid(permin);
        int32_t p = wacht_snelheid.procent;
        int32_t v = (std::abs(p) * max + 50) / 100;
        *setsnelheid = static_cast<int16_t>(p < 0 ? -v : v);
        return true;
    }
    case aanvraag_stilstand:
        *setsnelheid = 0;
        return true;
    default:
        return false;
    }
}

bool rotctld_regel(std::string_view regel, std::string& antwoord)
{
    rot_aanvraag a;
    toestand.resolutie = resolutie;
    bool open = rotctld_antwoord(toestand, regel, antwoord, a);
    switch (a.soort) {
    case aanvraag_positie:
    case aanvraag_stop:
    case aanvraag_park:
        wacht_positie = a;
        break;
    case aanvraag_beweeg:
    case aanvraag_stilstand:
        wacht_snelheid = a;
        break;
    default:
        break;
    }
    return open;
}
