// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SampleList.h"

#include "cli/JsonText.h"
#include "cli/SettingsJson.h"
#include "output/PictureName.h"
#include "samples/SampleSettings.h"
#include "samples/SampleTable.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace gyr::cli {
namespace {

// The value of a setting as the command line writes it.
std::string ValueText(const SettingField& field, std::int32_t value)
{
    return field.kind == SettingKind::Item ? std::string(field.word(value)) : std::to_string(value);
}

// The settings a sample changes, in the order of kSettingFields.
bool SampleSets(const SettingField& field)
{
    return field.member != &FigureSettings::slow && field.member != &FigureSettings::holeMax;
}

} // namespace

std::string SampleListTable()
{
    // The columns: the sample's number, then each setting a sample gives.
    std::vector<std::vector<std::string>> rows(1, {"sample"});
    for (const SettingField& field : kSettingFields)
        if (SampleSets(field))
            rows[0].emplace_back(field.key);
    for (int n = 0; n < kSampleCount; ++n) {
        const FigureSettings f = SampleSettings(*SampleOf(n));
        std::vector<std::string>& row = rows.emplace_back(1, std::to_string(n));
        for (const SettingField& field : kSettingFields)
            if (SampleSets(field))
                row.push_back(ValueText(field, f.*field.member));
    }
    std::vector<std::size_t> widths(rows[0].size(), 0);
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], row[c].size());
    // Columns of numbers to the right, of words to the left, as tables set them.
    std::vector<bool> numbers;
    for (const std::string& value : rows[1])
        numbers.push_back(std::isdigit(static_cast<unsigned char>(value.front())) != 0);
    std::string text;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            const std::string pad(widths[c] - row[c].size(), ' ');
            line += (c ? "  " : "") + (numbers[c] ? pad + row[c] : row[c] + pad);
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        text += line + "\n";
    }
    return text;
}

std::string SampleListJson()
{
    std::string text = "[";
    for (int n = 0; n < kSampleCount; ++n) {
        const FigureSettings f = SampleSettings(*SampleOf(n));
        JsonObject sample;
        sample.number("sample", n).text("name", PictureFileNameOf(f)).raw("settings", FigureSettingsObject(f).str());
        sample.number("cycle_count", f.cycleCount);
        text += (n ? ",\n " : "") + sample.str();
    }
    return text + "]\n";
}

} // namespace gyr::cli
