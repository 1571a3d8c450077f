// SPDX-License-Identifier: GPL-2.0-or-later
// The PC BIOS services: int 0x15 function 0x83 (event wait) on the run's
// interval, and reads of the BIOS data area: the parallel-port table at
// 0040:0008 and the event-wait flag byte at 0040:00A0.  Every read is plain
// memory: nothing waits here.
#include "pc/bios.h"

#include <cstdio>
#include <cstring>

#include "pc/haken.h"

namespace {

uint16_t lpt_tabel[4] = {0, 0, 0, 0};
uint8_t vlag = 0;

constexpr uint32_t adres_lpt = 0x408;   // 0040:0008, four words
constexpr uint32_t adres_vlag = 0x4A0;  // 0040:00A0

uint8_t lees_byte(uint32_t adres)
{
    if (adres >= adres_lpt && adres < adres_lpt + 8) {
        uint16_t w = lpt_tabel[(adres - adres_lpt) / 2];
        return static_cast<uint8_t>((adres & 1) ? (w >> 8) : (w & 0xFF));
    }
    if (adres == adres_vlag) return vlag;
    return 0;
}

uint32_t lineair(uint16_t segment, uint16_t offset) { return ((uint32_t(segment) << 4) + offset) & 0xFFFFF; }

}  // namespace

void intr(int intno, struct REGPACK* preg)
{
    if (intno == 0x15 && (preg->r_ax >> 8) == 0x83) {
        uint8_t al = preg->r_ax & 0xFF;
        if (al == 0) {
            // The flag byte is always the one at 0040:00A0 here.
            if (const pc_haken* h = pc_verbonden()) h->interval_start((uint32_t(preg->r_cx) << 16) | preg->r_dx);
            preg->r_flags &= ~1;
            return;
        }
        if (al == 1) {
            if (const pc_haken* h = pc_verbonden()) h->interval_stop();
            preg->r_flags &= ~1;
            return;
        }
    }
    preg->r_flags |= 1;  // carry: function not supported
}

uint8_t peekb(uint16_t segment, uint16_t offset) { return lees_byte(lineair(segment, offset)); }

uint16_t peek(uint16_t segment, uint16_t offset)
{
    uint32_t a = lineair(segment, offset);
    uint8_t laag = lees_byte(a);
    uint8_t hoog = lees_byte((a + 1) & 0xFFFFF);
    return static_cast<uint16_t>(laag | (hoog << 8));
}

uint8_t bios_vlag() { return vlag; }
void bios_vlag_zet(uint8_t waarde) { vlag = waarde; }

void bios_lpt_zet(const uint16_t adressen[4])
{
    for (int k = 0; k < 4; k++) lpt_tabel[k] = adressen[k];
}

uint16_t bios_lpt(int k) { return (k >= 0 && k < 4) ? lpt_tabel[k] : 0; }

// Linux lists the parallel ports it drives in /proc/ioports as
// "  0378-037a : parport0"; the start address of parportK is port K+1.
void bios_lpt_uit_systeem()
{
    uint16_t t[4] = {0, 0, 0, 0};
    if (FILE* f = std::fopen("/proc/ioports", "r")) {
        char regel[256];
        while (std::fgets(regel, sizeof regel, f)) {
            unsigned begin = 0, eind = 0;
            char naam[128] = "";
            if (std::sscanf(regel, " %x-%x : %127[^\n]", &begin, &eind, naam) != 3) continue;
            int k = -1;
            char rest = 0;
            if (std::sscanf(naam, "parport%d%c", &k, &rest) == 1 && k >= 0 && k < 4 && begin <= 0xFFFF)
                t[k] = static_cast<uint16_t>(begin);
        }
        std::fclose(f);
    }
    bios_lpt_zet(t);
}
