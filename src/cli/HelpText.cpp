// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/HelpText.h"

#include "cli/Options.h"

#include <string>
#include <vector>

#ifndef GYR_PROJECT_VERSION
#error "GYR_PROJECT_VERSION must be defined by the build"
#endif

namespace gyr::cli {
namespace {

// HelpText puts "Usage: " before the first form and "  or:  " before each later one, each after
// kProgramName.
constexpr std::string_view kForms[] = {
    "[OPTIONS] -o FILE",
    "[OPTIONS] --series colour|hole [--out-dir DIR]",
    "[OPTIONS] --animate draw|hole|colour -o FILE",
    "[OPTIONS] --plot [--paper SIZE] -o FILE.svg|FILE.hpgl",
    "--batch FILE [--jobs N]",
};

constexpr Example kExamples[] = {
    {"Sample 15 as a PNG picture:", "--sample 15 -o sample15.png"},
    {"The largest figure as a poster, with progress on the terminal:",
     "--g1 17 --g2 143 --g3 144 --size 16384x12288 -o big.png"},
    {"Sample 3 on white as a vector picture:", "--sample 3 --background white -o figure.svg"},
    {"The window's colour series as PNG pictures in the folder series:",
     "--series colour --format png --out-dir series"},
    {"The pen drawing sample 15, as an animated GIF:", "--sample 15 --animate draw -o sample15.gif"},
    {"Sample 12 being drawn with the gears turning, as a video:", "--sample 12 --animate draw --show-gears -o gears.mp4"},
    {"Sample 15 for a pen plotter on A3 paper:", "--sample 15 --plot --paper A3 -o sample15.hpgl"},
    {"A picture drawn again from the settings another one holds, here as PDF:", "--from sample15.png -o sample15.pdf"},
    {"The settings of sample 7 written to a file, without drawing a picture:", "--sample 7 --info > sample7.json"},
    {"A picture of the settings in that file, larger than they say:",
     "--settings sample7.json --size 1280x960 -o sample7.png"},
    {"The jobs of a file, one per line, on every processor:", "--batch gallery.txt"},
};

// HelpText prints each status padded to six columns, with its meaning wrapped at that indent.
constexpr ExitStatus kStatuses[] = {
    {0, "done"},
    {1, "the figure failed; the message is the window's"},
    {2, "bad input, or the picture could not be written (nothing is left half written); for a batch, the worst "
        "job's status"},
};

// kWidth is the widest a help line may be. kColumn is the column where an option's description
// starts.
constexpr std::size_t kWidth = 79;
constexpr std::size_t kColumn = 30;

// Words of text laid into lines no wider than the screen, each line after
// the first starting at the indent.
void AppendWrapped(std::string& out, std::string_view text, std::size_t firstColumn, std::size_t indent)
{
    // The column counts the characters already on the current line. A word is moved to a new line
    // only when it is not the first on its line, so a word wider than kWidth stays alone on its
    // line. Consecutive spaces give empty words, each adding one space. Empty text appends just
    // the newline.
    std::size_t column = firstColumn;
    bool lineStart = true;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
        // For example, at column 75 the word "colour" needs 75 + 1 + 6 = 82 > 79 columns, so it
        // starts a new line at the indent.
        if (!lineStart && column + 1 + word.size() > kWidth) {
            out += '\n';
            out.append(indent, ' ');
            column = indent;
            lineStart = true;
        }
        if (!lineStart) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineStart = false;
    }
    out += '\n';
}

void AppendOption(std::string& text, const OptionRow& row)
{
    // Four spaces stand in for a missing short name, so that the long names line up.
    std::string left = "  ";
    left += row.shortName.empty() ? std::string("    ") : std::string(row.shortName) + ", ";
    left += row.name;
    if (!row.value.empty()) {
        left += ' ';
        left += row.value;
    }
    // A left part of 29 characters plus one space reaches exactly kColumn, so it is padded to 30.
    // A longer one ends its own line, and the description starts at column 30 on the next.
    if (left.size() + 1 > kColumn) {
        left += '\n';
        left.append(kColumn, ' ');
    } else {
        left.resize(kColumn, ' ');
    }
    // An option that takes a value gets "(allowed; default fallback)" after its help. The default
    // part is left out when there is no fallback.
    std::string right(row.help);
    if (!row.value.empty()) {
        right += " (";
        right += row.allowed;
        if (!row.fallback.empty()) {
            right += "; default ";
            right += row.fallback;
        }
        right += ')';
    }
    text += left;
    AppendWrapped(text, right, kColumn, kColumn);
}

} // namespace

std::string_view GroupTitle(OptionGroup group)
{
    // "" is returned only for a value that names none of the enumerators.
    switch (group) {
    case OptionGroup::Figure: return "Figure";
    case OptionGroup::Picture: return "Picture";
    case OptionGroup::Output: return "Output";
    case OptionGroup::Animation: return "Animation";
    case OptionGroup::Plot: return "Plotter";
    case OptionGroup::Batch: return "Batch";
    case OptionGroup::Program: return "Program";
    }
    return "";
}

std::span<const std::string_view> CommandForms() { return kForms; }
std::span<const Example> Examples() { return kExamples; }
std::span<const ExitStatus> ExitStatuses() { return kStatuses; }

std::vector<std::string> CompletionWords(const OptionRow& row)
{
    std::vector<std::string> words;
    // A setting's words come from its kSettingFields entry, empty words skipped, then its only
    // numbers as decimal text. The return skips the row's completion kind.
    if (row.setting) {
        const SettingField& field = kSettingFields[SettingIndex(row.setting)];
        for (const std::string_view word : field.words)
            if (!word.empty())
                words.emplace_back(word);
        for (const std::int32_t n : field.only)
            words.push_back(std::to_string(n));
        return words;
    }
    if (row.completion == ValueCompletion::Formats) {
        // HPGL's name is offered twice, since kFormats holds two rows for it.
        for (const FormatInfo& format : Formats())
            words.emplace_back(format.name);
    } else if (row.completion == ValueCompletion::Words) {
        // The value is split at each '|': "draw|hole|colour" gives draw, hole and colour.
        std::string_view value = row.value;
        while (!value.empty()) {
            const std::size_t bar = value.find('|');
            words.emplace_back(value.substr(0, bar));
            value.remove_prefix(bar == std::string_view::npos ? value.size() : bar + 1);
        }
    }
    return words;
}

std::string HelpText()
{
    std::string text;
    for (std::size_t i = 0; i < std::size(kForms); ++i) {
        text += i == 0 ? "Usage: " : "  or:  ";
        text += std::string(kProgramName) + " " + std::string(kForms[i]) + "\n";
    }
    text += "Draws a three-gear figure with its legend exactly as the window's Save draws it\n"
            "and writes it as BMP, PNG, SVG or PDF (chosen by the extension of FILE or by\n"
            "--format), as an animated GIF or WebP or an MP4 or WebM video (--animate),\n"
            "or as a drawing for pen plotters in SVG or HPGL (--plot). Every picture but a\n"
            "BMP holds its settings, so that --from draws it again.\n";
    // Each group scans the whole option table, so rows appear grouped in kOptionGroups order and
    // in table order within a group.
    for (const OptionGroup group : kOptionGroups) {
        text += '\n';
        text += GroupTitle(group);
        text += " options:\n";
        for (const OptionRow& row : OptionTable())
            if (row.group == group)
                AppendOption(text, row);
    }
    text += "\nExit status:\n";
    for (const ExitStatus& s : kStatuses) {
        // "  0" padded to six characters puts the meaning at column 6.
        std::string line = "  " + std::to_string(s.status);
        line.resize(6, ' ');
        text += line;
        AppendWrapped(text, s.meaning, 6, 6);
    }
    text += "\nExamples:\n";
    for (const Example& e : kExamples) {
        text += "  ";
        AppendWrapped(text, e.what, 2, 2);
        text += "    $ " + std::string(kProgramName) + " " + std::string(e.command) + "\n";
    }
    return text;
}

// GYR_PROJECT_VERSION must be a string literal: it is joined to " " at compile time, and the build
// has to define it or the #error above stops it.
std::string VersionText() { return std::string(kProgramName) + " " GYR_PROJECT_VERSION "\n"; }

} // namespace gyr::cli
