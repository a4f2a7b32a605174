// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every option of gyrandel3-render, in one table: how it is read, how the
// help, the manual page and the shell's completion show it, and whether
// settings files hold it.

#include "cli/GivenOptions.h"
#include "render/FigureSettings.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace gyr::cli {

// The groups of the help, in its order.
enum class OptionGroup : std::uint8_t { Figure, Picture, Output, Animation, Plot, Batch, Program };
inline constexpr OptionGroup kOptionGroups[] = {OptionGroup::Figure,    OptionGroup::Picture, OptionGroup::Output,
                                                OptionGroup::Animation, OptionGroup::Plot,    OptionGroup::Batch,
                                                OptionGroup::Program};

// How a settings file writes an option's value; None: files do not hold it.
enum class FileValue : std::uint8_t { None, Number, Word };

// What the shell offers for an option's value.
enum class ValueCompletion : std::uint8_t {
    None,     // a number or free text
    Words,    // the words of the value ("in|out")
    Formats,  // the format names
    File,     // a file; `extensions` lists the ones to offer ("png svg"), empty for any
    Folder,
};

struct OptionRow {
    std::string_view name;       // the long form
    std::string_view shortName;  // "-o", or empty
    std::string_view value;      // what follows it in the help; empty for a switch
    std::string_view allowed;    // what the value may be
    std::string_view fallback;   // the default, for the help; empty: none shown
    std::string_view help;
    OptionGroup group;
    bool (*read)(Given&, std::string_view);  // null for a setting's option
    // The setting the option gives, read by its rule in kSettingFields.
    std::int32_t FigureSettings::*setting = nullptr;
    FileValue inFiles = FileValue::None;      // for a setting: from its kind
    ValueCompletion completion = ValueCompletion::None;
    std::string_view extensions{};
};

std::span<const OptionRow> OptionTable();

// The option of that long or short name, or null.
const OptionRow* FindOption(std::string_view name);

// How settings files write the option's value.
FileValue FileValueOf(const OptionRow& row);

// The option a settings file's key stands for ("hole_max": --hole-max), if
// files hold it.
const OptionRow* OptionOfFileKey(std::string_view key);

// The key of an option in settings files: "--hole-max" is "hole_max".
std::string FileKeyOf(const OptionRow& row);

// Reads the option's value into what was given; false when the value is
// not one the option allows. Remembers whether a settings file gave it.
bool ReadValue(const OptionRow& row, Given& given, std::string_view value, bool fromFile = false);

} // namespace gyr::cli
