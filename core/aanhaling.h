// SPDX-License-Identifier: GPL-2.0-or-later
// How a message quotes what it was given (a key script token, an option's
// value, a trace line): in single quotes, at most aanhaling_max bytes, every
// byte outside printable ASCII (and the quote and backslash) as \xNN, "..."
// after it when there was more.  A terminal shows it as it is, and no NUL or
// escape sequence in the input reaches it.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

constexpr size_t aanhaling_max = 40;

std::string aanhaling(std::string_view tekst);
