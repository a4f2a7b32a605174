// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SettingsJson.h"

#include "cli/JsonReader.h"
#include "cli/OptionTable.h"
#include "cli/ShownText.h"

#include <algorithm>
#include <array>

namespace gyr::cli {
namespace {

// Seconds to the hundredth as the command line writes them: 2, 1.5, 0.05.
std::string SecondsText(std::int32_t hundredths)
{
    // Whole seconds come first, then up to two decimals with a trailing zero dropped: 150 gives
    // "1", then part 50 adds ".5" and skips its zero, so "1.5"; 5 gives "0.05" and 200 gives "2".
    std::string text = std::to_string(hundredths / 100);
    const std::int32_t part = hundredths % 100;
    if (part != 0) {
        text += '.';
        text += static_cast<char>('0' + part / 10);
        if (part % 10 != 0)
            text += static_cast<char>('0' + part % 10);
    }
    return text;
}

// None gives "none", and so does any value that falls out of the switch.
std::string_view AnimationWord(AnimationKind kind)
{
    switch (kind) {
    case AnimationKind::Draw: return "draw";
    case AnimationKind::PenHole: return "hole";
    case AnimationKind::ColourPosition: return "colour";
    case AnimationKind::None: break;
    }
    return "none";
}

// The keys of an --info record around its settings: known, and read past.
// (--list-samples writes "sample" too).
constexpr std::array<std::string_view, 11> kRecordKeys = {
    "name", "file", "format", "settings", "sample", "points", "cycle_count", "exact_fallbacks", "bounding_box",
    "seconds", "plot"};

// Makes the key printable through Shown and puts it between double quotes for an error line.
std::string Quoted(std::string_view key) { return std::string(1, '"') + Shown(key) + '"'; }

// Reads each member of a settings object into the given options, in member order, and stops at the
// first refusal.
class SettingsReader {
public:
    explicit SettingsReader(Given& given) : given_(given) {}

    // Members are stored into given as they are read, so on a refusal the members before it have
    // already been applied.
    std::string apply(const JsonValue& object)
    {
        std::optional<std::string> width, height;
        for (const auto& [key, value] : object.members) {
            // ApplySettingsJson runs CheckVersion before apply, so the version is skipped here.
            if (key == "version")
                continue;
            // Width and height are only kept as written during the loop and combined into --size
            // after it, so they may come in any order.
            if (key == "width" || key == "height") {
                if (value.kind != JsonValue::Kind::Number)
                    return Quoted(key) + " must be a number, got " + std::string(JsonKindName(value.kind));
                (key == "width" ? width : height) = value.text;
                continue;
            }
            const OptionRow* option = OptionOfFileKey(key);
            if (!option)
                return "unknown setting " + Quoted(key);
            // The option decides whether its value comes as a JSON number or as a string; the
            // other kind is refused before its text is read.
            const bool number = FileValueOf(*option) == FileValue::Number;
            const JsonValue::Kind wanted = number ? JsonValue::Kind::Number : JsonValue::Kind::String;
            if (value.kind != wanted)
                return Quoted(key) + " must be " + std::string(JsonKindName(wanted)) + ", got " +
                       std::string(JsonKindName(value.kind));
            // The text goes through the option's own reader, so a file allows just what that
            // option allows, and a refusal names its allowed values.
            if (!ReadValue(*option, given_, value.text, true))
                return Quoted(key) + " must be " + std::string(option->allowed) + ", got " + Shown(value.text);
        }
        // Width without height, or height without width, is refused, naming the one that is
        // missing.
        if (width.has_value() != height.has_value())
            return std::string(width ? "\"width\" needs \"height\"" : "\"height\" needs \"width\"");
        if (width) {
            // Width 640 and height 480 become "640x480" and are read as a --size value, so the
            // size rules of that option apply.
            const std::string size = *width + "x" + *height;
            if (!ReadValue(*FindOption("--size"), given_, size, true))
                return "\"width\" and \"height\" must be 1..32767 each and at most 268435456 pixels together, got " +
                       Shown(*width) + " and " + Shown(*height);
        }
        // An empty string means every member was accepted.
        return {};
    }

private:
    Given& given_;
};

// Returns an empty string when the version is exactly kSettingsVersion; otherwise the reason:
// missing, not a number, newer than this program reads, or any other text.
std::string CheckVersion(const JsonValue& object)
{
    const JsonValue* version = object.member("version");
    const std::string wanted = std::to_string(kSettingsVersion);
    if (!version)
        return "holds no \"version\" (settings as --info writes them start with \"version\": " + wanted + ")";
    if (version->kind != JsonValue::Kind::Number)
        return "\"version\" must be the number " + wanted + ", got " + std::string(JsonKindName(version->kind));
    const std::string& text = version->text;
    // Only digit strings of fewer than nine characters count as whole, so std::stoi gets a value
    // that fits an int; "1.0", "-1" or "1e0" fall through to the refusal below.
    const bool whole = text.size() < 9 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // A larger whole version gets its own message, so settings from a newer version are told apart
    // from a malformed version.
    if (whole && std::stoi(text) > kSettingsVersion)
        return "holds settings of version " + text + "; this program reads version " + wanted;
    if (!whole || std::stoi(text) != kSettingsVersion)
        return "\"version\" must be " + wanted + ", got " + Shown(text);
    return {};
}

} // namespace

// Writes the version first, then one member per entry of kSettingFields in its order: numbers as
// numbers, items as their word, and nothing for a setting that follows the gears.
JsonObject FigureSettingsObject(const FigureSettings& figure)
{
    JsonObject json;
    json.number("version", kSettingsVersion);
    for (const SettingField& field : kSettingFields) {
        // Each field names its member of FigureSettings by a pointer to member, so one loop reads
        // every setting of the figure.
        const std::int32_t value = figure.*field.member;
        switch (field.kind) {
        case SettingKind::Number:
            json.number(field.key, value);
            break;
        case SettingKind::Item:
            json.text(field.key, field.word(value));
            break;
        case SettingKind::FollowsGears:  // the gears say it
            break;
        }
    }
    return json;
}

// Extends the figure's object in a fixed order; bmp_depth is written only for BMP, pen_width only
// when it is not 0, and the animation members only when the picture is animated.
std::string SettingsJson(const RenderOptions& options, const FigureSettings& figure)
{
    JsonObject json = FigureSettingsObject(figure);
    // Background 0 is written as black and any other value as white.
    json.text("background", options.background == 0 ? "black" : "white");
    json.number("width", options.size.width).number("height", options.size.height);
    if (options.format == PictureFormat::Bmp)
        json.number("bmp_depth", options.bmpDepth);
    if (options.penWidth != 0)
        json.number("pen_width", options.penWidth);
    const AnimationSettings& a = options.animation;
    if (options.animated()) {
        json.text("animate", AnimationWord(a.kind));
        // Frames, hold times and pace belong to a drawing animation only; the hole and colour
        // animations write a loop order instead.
        if (a.kind == AnimationKind::Draw)
            json.number("frames", a.frames);
        json.number("fps", a.fps);
        if (a.kind == AnimationKind::Draw) {
            // The hold goes through raw with the decimal text SecondsText makes, so 150
            // centiseconds is written as 1.5.
            json.raw("hold", SecondsText(a.holdCentiseconds));
            if (a.holdStartCentiseconds != 0)
                json.raw("hold_start", SecondsText(a.holdStartCentiseconds));
            json.text("pace", a.pace == Pace::Even ? "even" : "ease");
        } else {
            json.text("loop", a.order == LoopOrder::PingPong ? "pingpong" : "forward");
        }
    }
    return json.str();
}

// Refuses in this order: text that is not JSON, a list, anything but an object, an unknown key
// beside "settings", a "settings" that is not an object, and a bad version; only then are the
// members read into given.
std::string ApplySettingsJson(std::string_view text, Given& given)
{
    const JsonRead read = ReadJson(text);
    if (!read.ok())
        return "not JSON " + read.error;
    const JsonValue& top = read.value;
    // A list gets its own message with its length, since --info of a series and --list-samples
    // write lists.
    if (top.kind == JsonValue::Kind::Array)
        return "holds a list of " + std::to_string(top.items.size()) +
               " (as --info writes for a series or --list-samples); give the settings of one picture";
    if (top.kind != JsonValue::Kind::Object)
        return "must hold a JSON object, got " + std::string(JsonKindName(top.kind));

    const JsonValue* settings = &top;
    // With a "settings" member, the top object is taken as an --info record: every other key must
    // be one of kRecordKeys, and their values are skipped, not checked.
    if (const JsonValue* inner = top.member("settings")) {
        // A record of --info: the settings, and what the drawing did.
        for (const auto& [key, value] : top.members)
            if (std::find(kRecordKeys.begin(), kRecordKeys.end(), key) == kRecordKeys.end())
                return "unknown key " + Quoted(key) + " beside \"settings\"";
        if (inner->kind != JsonValue::Kind::Object)
            return "\"settings\" must be an object, got " + std::string(JsonKindName(inner->kind));
        settings = inner;
    }
    if (std::string error = CheckVersion(*settings); !error.empty())
        return error;
    return SettingsReader(given).apply(*settings);
}

} // namespace gyr::cli
