// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The completion of gyrandel3-render for bash, made from the option table:
// the options, the words their values may be, and file names with the
// extensions an option takes. It needs bash alone, not the
// bash-completion package's helpers.

#include <string>

namespace gyr::cli {

std::string BashCompletionScript();

} // namespace gyr::cli
