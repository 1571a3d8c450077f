// SPDX-License-Identifier: GPL-2.0-or-later
// Parallel-port discovery: list the ports of the BIOS table in the port
// panel, ask each for the drive electronics and keep the port of the drive.
// The drive is simulated, so no port answers and port 4 (address 0) is used.
#include "port/lpt.h"

#include <cstdio>

#include "instruments/paneel.h"
#include "core/parm.h"
#include "pc/bios.h"
#include "pc/graphics.h"

namespace {

int rij_y(int k) { return 210 + 80 * k; }

void schrijf(int x, int y, const char* tekst)
{
    outtextxy(pixx(x), pixy(y), tekst);
}

void poortnummer(int k, int kleur)
{
    char tekst[12];
    std::snprintf(tekst, sizeof tekst, "%d", k + 1);
    setcolor(kleur);
    schrijf(70, rij_y(k), tekst);
}

void adrestekst(int k, uint16_t adres, int kleur)
{
    char tekst[16];
    std::snprintf(tekst, sizeof tekst, "& %4X", adres);
    setcolor(kleur);
    schrijf(310, rij_y(k), tekst);
}

void nummervak_weg(int k)
{
    setfillstyle(SOLID_FILL, 1);
    bar(pixx(45), pixy(190 + 80 * k), pixx(105), pixy(250 + 80 * k));
}

}  // namespace

int16_t find_lpt(uint16_t* lpt_adressen)
{
    int16_t aantal = 0;
    const far_ptr<uint16_t> biosvar = MK_FP<uint16_t>(0x40, 8);

    Gwindow(20, 60, 420, 520, 1, 8, 9, 8);
    Gwindow(125, 100, 390, 140, 5, 0, 13, 8);
    for (int k = 0; k < 4; k++) {
        Gwindow(125, 190 + 80 * k, 390, 230 + 80 * k, 3, 0, 11, 8);
        Gwindow(45, 190 + 80 * k, 95, 230 + 80 * k, 1, 0, 9, 8);
    }

    setcolor(15);
    schrijf(255, 120, "Parallelle poorten");
    for (int k = 0; k < 4; k++) {
        char tekst[16];
        poortnummer(k, 15);
        std::snprintf(tekst, sizeof tekst, "LPT %d :", k + 1);
        setcolor(15);
        schrijf(210, rij_y(k), tekst);
    }

    for (int k = 0; k < 4; k++) {
        poortnummer(k, 4);
        lpt_adressen[k] = biosvar[k];
        if (lpt_adressen[k] != 0) {
            aantal++;
            adrestekst(k, lpt_adressen[k], 15);
            poortnummer(k, 15);
        } else {
            setcolor(8);
            schrijf(310, rij_y(k), "NA");
            nummervak_weg(k);
        }
    }
    return aantal;
}

// No port is touched: the drive is simulated and never answers.
int16_t handshake_lpt(uint16_t lpt_adres)
{
    (void)lpt_adres;
    return 0;
}

int16_t aantal_handshake_lpt(uint16_t* lpt_adressen)
{
    int16_t aantal = 0;
    for (int k = 0; k < 4; k++) {
        if (lpt_adressen[k] == 0) continue;
        poortnummer(k, 4);
        if (handshake_lpt(lpt_adressen[k]) != 0) {
            aantal++;
            poortnummer(k, 15);
            continue;
        }
        adrestekst(k, lpt_adressen[k], 3);  // the label panel's face
        lpt_adressen[k] = 0;
        setcolor(8);
        schrijf(310, rij_y(k), "NH");
        nummervak_weg(k);
    }
    return aantal;
}

int16_t gebruik_lpt(struct parm* parm)
{
    uint16_t lpt_adressen[4];
    int16_t lpt = 4;
    uint16_t lpt_adres = 0;

    if (find_lpt(lpt_adressen) == 0) {
        parm->lpt = lpt;
        parm->lpt_adres = lpt_adres;
        return 1;
    }
    if (aantal_handshake_lpt(lpt_adressen) > 0) {
        // The first port whose device answered.
        for (int k = 0; k < 4; k++) {
            if (lpt_adressen[k] != 0) {
                lpt = static_cast<int16_t>(k + 1);
                lpt_adres = lpt_adressen[k];
                break;
            }
        }
    }
    parm->lpt = lpt;
    parm->lpt_adres = lpt_adres;
    return 1;
}
