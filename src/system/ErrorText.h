// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of the error display: the message as the box shows it, and the
// application title that captions the box.

#include <string>
#include <string_view>

namespace gyr {

// The message with a full stop added when it is not empty and its last
// character comes after "." in code order. The message is UTF-8; its last
// character is its last code point.
std::string ErrorBoxText(std::string_view message);

// The title of the application run from programPath: the file name without
// its folder and without everything from its first "." on, every letter
// after the first turned to lower case.
std::string ApplicationTitleOf(std::string_view programPath);

} // namespace gyr
