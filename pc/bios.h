// SPDX-License-Identifier: GPL-2.0-or-later
// The few PC BIOS services the program uses: the software-interrupt call with
// its register record, and reads of the BIOS data area through far pointers.
//   int 0x15, AH 0x83: event wait.  AL 0 arms CX:DX microseconds with the flag
//   byte at ES:BX; AL 1 cancels.  Bit 7 of the flag byte is clear while the
//   interval runs and set once it has elapsed.
//   0040:0008: four 16-bit parallel-port base addresses (0 = no port).
// Reads are plain memory and never wait: a loop that polls the flag byte
// calls the runtime's named wait for the interval (wacht_op_interval) first.
#pragma once
#include <cstdint>

struct REGPACK {
    uint16_t r_ax, r_bx, r_cx, r_dx, r_bp, r_si, r_di, r_ds, r_es, r_flags;
};

void intr(int intno, struct REGPACK* preg);

uint8_t peekb(uint16_t segment, uint16_t offset);
uint16_t peek(uint16_t segment, uint16_t offset);

// A far pointer into the BIOS data area; every dereference reads afresh.
template <typename T>
struct far_ptr {
    uint16_t seg;
    uint16_t off;
    T operator*() const { return (*this)[0]; }
    T operator[](int k) const
    {
        if constexpr (sizeof(T) == 1)
            return static_cast<T>(peekb(seg, static_cast<uint16_t>(off + k)));
        else
            return static_cast<T>(peek(seg, static_cast<uint16_t>(off + 2 * k)));
    }
};

template <typename T>
far_ptr<T> MK_FP(uint16_t seg, uint16_t off)
{
    return far_ptr<T>{seg, off};
}

// The flag byte of the event wait, as the runtime sets it.
uint8_t bios_vlag();
void bios_vlag_zet(uint8_t waarde);

// Parallel-port table of the BIOS data area.
void bios_lpt_zet(const uint16_t adressen[4]);
void bios_lpt_uit_systeem();  // from /proc/ioports, 0 where none
uint16_t bios_lpt(int k);
