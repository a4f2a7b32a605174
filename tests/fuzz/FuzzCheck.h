// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a fuzz target does when a property fails: says which, with the
// input's text, and aborts, so that libFuzzer keeps the input as a crash.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace gyr::fuzz {

inline void Check(bool holds, const char* property, std::string_view input = {})
{
    if (holds)
        return;
    std::fprintf(stderr, "property failed: %s\ninput: \"%.*s\"\n", property, static_cast<int>(input.size()),
                 input.data());
    std::abort();
}

} // namespace gyr::fuzz
