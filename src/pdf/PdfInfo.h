// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Entries of a PDF document's information dictionary, read back by qpdf.

#include <optional>
#include <string>
#include <string_view>

namespace gyr {

// The text of the entry (a key without its slash), or nothing when the
// document has no such entry or it holds no text. Raises
// std::runtime_error when the file is not a readable PDF document (damaged
// documents are not mended).
std::optional<std::string> PdfInfoEntryOfFile(const std::string& path, std::string_view key);
std::optional<std::string> PdfInfoEntryOfBytes(std::string_view pdf, std::string_view key);

} // namespace gyr
