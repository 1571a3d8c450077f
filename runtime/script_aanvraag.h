// SPDX-License-Identifier: GPL-2.0-or-later
// The key script's tokens for what a tracking program asks, and its pauses
// to the microsecond, read and written: pure functions of the text.
//
//   az:DEG      a set position, DEG -180 to 450 (as rotctld's P DEG 0)
//   azel:AZ,EL  set positions of both axes, EL 0 to the upper stop (P AZ EL)
//   el:DEG      the elevation's set position alone
//   move:PCT    a set speed, PCT -100..-1 or 1..100 % of the largest (M)
//   el:move:PCT the elevation's set speed, + up
//   stop        stop of every axis: Regel holds the position, Continu set speed 0 (S)
//   az:stop, el:stop  the stop of one axis
//   park        the set position 0 of every axis (K)
//   serial:...  the same from the serial line instead of the rotctld server
// The elevation's tokens steer nothing without the elevation axis.
//   quit        the run ends, as when the window is closed
//   +N, +N.DDD  N milliseconds, with up to three decimals
#pragma once
#include <cstdint>
#include <string>

#include "core/setpunt.h"

// 1 when `token` is a request (in `a`; aanvraag_stop stands for a stop in
// whichever mode takes it), 0 when it is none, -1 when it looks like one but
// is wrong (`reden` says why).
int lees_aanvraag_token(const std::string& token, struct rot_aanvraag& a, std::string& reden);
// The token of a request as a loop took it; it reads back as the same.
std::string aanvraag_token(const struct rot_aanvraag& a);

// A pause "+N" or "+N.DDD" in microseconds; false if `token` is no pause
// (it is no '+' followed by more), with `reden` empty, or a bad one, with
// `reden` saying why.
bool lees_pauze(const std::string& token, int64_t& us, std::string& reden);
// The pause token of `us` microseconds (more than 0, at most the longest).
std::string pauze_token(int64_t us);

// Longest pause one "+N" may ask for, in milliseconds (a little over eleven days).
constexpr int64_t max_pauze_ms = 1000000000;
