// SPDX-License-Identifier: GPL-2.0-or-later
#include "net/rotctld.h"

#include "core/setpunt.h"

// Posts the outcome of every line, including one that asks for nothing and leaves aanvraag_geen in
// a.
bool rotctld_tekstregel(std::string_view tekstregel, std::string& antwoord)
{
    rot_aanvraag a;
    const bool open = rotctld_antwoord(setpunt_toestand(), tekstregel, antwoord, a);
    a.bron = bron_net;
    setpunt_vraag(&a);
    return open;
}
