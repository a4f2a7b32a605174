// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text made safe to stand in an XML document.

#include <string>
#include <string_view>

namespace gyr {

// The text as XML character data or attribute value: &, <, >, " and '
// escaped (quotes only where `quotes` says: character data needs them
// not); characters XML does not allow (control characters other than tab,
// line feed and carriage return) and bytes that are not UTF-8 each become
// U+FFFD.
std::string XmlEscaped(std::string_view text, bool quotes = true);

} // namespace gyr
