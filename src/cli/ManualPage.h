// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The manual page of gyrandel3-render, made from the same option table,
// forms and examples as --help, so it never falls behind them.

#include <string>
#include <string_view>

namespace gyr::cli {

// The page in roff (man macros), dated `date` (YYYY-MM-DD).
std::string ManualPage(std::string_view date);

} // namespace gyr::cli
