// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/ErrorText.h"

#include <gtest/gtest.h>

namespace gyr {
namespace {

// By these cases a full stop is appended only when the text ends in a character that orders after
// '.'. Letters, digits, '?' and Japanese text (whose UTF-8 bytes all lie above '.') gain one. Text
// ending in '.', '-' or ')' stays as it is, and so does empty text.
TEST(ErrorBoxText, AddsAFullStopAfterCharactersBeyondIt)
{
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"ゼロによる除算", "ゼロによる除算."},                 // Japanese character
        {"'abc' は整数ではありません", "'abc' は整数ではありません."},
        {"Disk full", "Disk full."},                             // letter
        {"Error 5", "Error 5."},                                 // digit
        {"Already ended.", "Already ended."},                    // the full stop itself
        {"Really?", "Really?."},                                 // "?" comes after "."
        {"Dash -", "Dash -"},                                    // "-" comes before "."
        {"In (parentheses)", "In (parentheses)"},                // ")" comes before "."
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorBoxText(c.message), c.shown) << c.message;
}

// The title keeps what follows the last '/' or '\', cuts it at the first dot and lowercases all
// but the first character, so "GyrAndel.v2.exe" becomes "GyrAndel" and then "Gyrandel". A name
// that begins with a dot, like ".hidden", leaves nothing.
TEST(ApplicationTitle, FileNameWithoutFolderAndExtensionInLowerCaseAfterTheFirst)
{
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"/usr/local/bin/gyrandel3", "gyrandel3"},
        {"/opt/Gyrandel3/GYRANDEL3.EXE", "Gyrandel3"},
        {"C:\\Tools\\GyrAndel.v2.exe", "Gyrandel"},
        {"Prog", "Prog"},
        {".hidden", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApplicationTitleOf(c.path), c.title) << c.path;
}

} // namespace
} // namespace gyr
