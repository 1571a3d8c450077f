// SPDX-License-Identifier: GPL-2.0-or-later
// Test harness: the headless runtime on the virtual clock with an optional
// key script, and the graphics screen opened the way start-up opens it.
#pragma once
#include <cstdint>
#include <vector>

// Headless runtime on the virtual clock with an optional key script; opens the
// graphics screen like start-up does (initgraph, settextjustify(1,1)).  The parallel-port table is all
// zeros unless harness_lpt sets it.  A bad script fails the test.
struct host;
// The host defaults to headless on the virtual clock.
void harness_start(const char* keys = "", bool vga = false, const host* gastheer = nullptr);
void harness_stop();                          // closegraph, runtime_stop
void harness_toets(int code, int scan = -1);  // push a key into the buffer now (scan>=0: extended key 0,scan)
std::vector<uint8_t> harness_pixels();        // copy of the framebuffer
bool harness_shot(const char* path);          // PNG of the framebuffer
int64_t harness_klok_us();                    // the virtual clock
void harness_klok_zet(int64_t us);            // set the virtual clock (time spent working)
// The record as start-up leaves it: the defaults, the simulated drive's port
// 4 at address 0.
struct parm harness_parm();
// Arm or cancel the interval of the event wait as the program does
// (int 0x15, AH 0x83, the flag byte at 0040:00A0).
void harness_interval(uint32_t micro);
void harness_interval_stop();
// Set the BIOS parallel-port table (after harness_start).
void harness_lpt(uint16_t lpt1, uint16_t lpt2, uint16_t lpt3, uint16_t lpt4);
