// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Options.h"

#include "cli/GivenOptions.h"
#include "cli/OptionTable.h"
#include "cli/ResolveOptions.h"
#include "cli/SettingsJson.h"
#include "cli/SettingsSources.h"
#include "cli/ShownText.h"

#include <optional>

namespace gyr::cli {
namespace {

// One option of the command line with its value, or what is wrong there.
struct Named {
    const OptionRow* row = nullptr;
    std::string_view name{};   // as written: "--g1", "-o"
    std::string_view value{};  // empty for a switch
    std::string error;       // the option cannot be read
};

// Walks the arguments as GNU programs do: "--name value", "--name=value",
// "-o value", "-ovalue", "-qo value" (switches together, the last may take
// a value), and "--" before arguments that are no options. The program
// takes no such arguments, so each is an error.
class ArgumentWalk {
public:
    explicit ArgumentWalk(std::span<const std::string_view> args) : args_(args) {}

    // The next option, or nothing at the end.
    std::optional<Named> next()
    {
        if (cluster_.empty()) {
            if (at_ >= args_.size())
                return std::nullopt;
            const std::string_view arg = args_[at_++];
            if (!optionsEnded_ && arg == "--") {
                optionsEnded_ = true;
                return next();
            }
            if (optionsEnded_ || !arg.starts_with("-") || arg == "-")
                return Named{.error = "unexpected argument " + Shown(arg) + " (options start with --; see --help)"};
            if (arg.starts_with("--"))
                return longOption(arg);
            cluster_ = arg.substr(1);
        }
        return shortOption();
    }

private:
    Named longOption(std::string_view arg)
    {
        Named named;
        named.name = arg;
        std::optional<std::string_view> attached;
        if (const std::size_t eq = arg.find('='); eq != std::string_view::npos) {
            named.name = arg.substr(0, eq);
            attached = arg.substr(eq + 1);
        }
        named.row = FindOption(named.name);
        if (!named.row || named.row->name != named.name) {
            named.row = nullptr;
            named.error = "unknown option " + Shown(named.name) + " (see --help)";
        } else if (named.row->value.empty()) {
            if (attached)
                named.error = std::string(named.name) + " takes no value, got " + Shown(arg);
        } else if (attached) {
            named.value = *attached;
        } else {
            takeNextArgument(named);
        }
        return named;
    }

    Named shortOption()
    {
        Named named;
        const std::string name{'-', cluster_.front()};
        const std::string_view rest = cluster_.substr(1);
        cluster_ = {};
        named.row = FindOption(name);
        if (!named.row || named.row->shortName != name) {
            named.row = nullptr;
            named.error = "unknown option " + Shown(name) + " (see --help)";
            return named;
        }
        named.name = named.row->shortName;
        if (named.row->value.empty())
            cluster_ = rest;  // more switches may follow
        else if (!rest.empty())
            named.value = rest;
        else
            takeNextArgument(named);
        return named;
    }

    void takeNextArgument(Named& named)
    {
        if (at_ < args_.size())
            named.value = args_[at_++];
        else
            named.error = MustBe(named.name, named.row->allowed, "");
    }

    std::span<const std::string_view> args_;
    std::size_t at_ = 0;
    bool optionsEnded_ = false;
    std::string_view cluster_;  // short switches still to read, after the "-"
};

// --help or --version anywhere among the options, whatever else is wrong.
bool Asked(std::span<const std::string_view> args, std::string_view option)
{
    ArgumentWalk walk(args);
    while (const std::optional<Named> named = walk.next())
        if (named->row && named->row->name == option)
            return true;
    return false;
}

// Reads a settings file or picture into what was given.
std::string ReadSettingsOf(const Named& named, const SettingsTexts& texts, Given& given)
{
    const std::string path(named.value);
    const auto& read = named.row->name == "--settings" ? texts.file : texts.picture;
    const SettingsText text = read ? read(path) : SettingsText{{}, "cannot be read here"};
    std::string error = text.error.empty() ? ApplySettingsJson(text.text, given) : text.error;
    return error.empty() ? error : std::string(named.name) + " " + Shown(path) + ": " + error;
}

} // namespace

SettingsTexts FileSystemSettings() { return {ReadSettingsFile, ReadPictureSettings}; }

ParseResult ParseArguments(std::span<const std::string_view> args, const SettingsTexts& texts)
{
    ParseResult result;
    result.options.help = Asked(args, "--help");
    result.options.version = Asked(args, "--version");
    if (result.options.help || result.options.version)
        return result;

    Given given;
    ArgumentWalk walk(args);
    while (const std::optional<Named> named = walk.next()) {
        if (!named->error.empty()) {
            result.error = named->error;
            return result;
        }
        if (!ReadValue(*named->row, given, named->value)) {
            result.error = MustBe(named->name, named->row->allowed, named->value);
            return result;
        }
        given.named.push_back(named->row->name);
        if (named->row->name == "--settings" || named->row->name == "--from") {
            result.error = ReadSettingsOf(*named, texts, given);
            if (!result.error.empty())
                return result;
        }
    }
    return Resolve(given);
}

ParseResult ParseArguments(const std::vector<std::string>& args, const SettingsTexts& texts)
{
    const std::vector<std::string_view> views(args.begin(), args.end());
    return ParseArguments(std::span<const std::string_view>(views), texts);
}

ParseResult ParseArguments(const std::vector<std::string>& args) { return ParseArguments(args, FileSystemSettings()); }

std::string ErrorLine(std::string_view message) { return std::string(kProgramName) + ": " + std::string(message); }

} // namespace gyr::cli
