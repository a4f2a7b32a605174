// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Info.h"

#include <cstdio>

namespace gyr::cli {

std::string JsonString(std::string_view text)
{
    std::string json = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': json += "\\\""; break;
        case '\\': json += "\\\\"; break;
        case '\n': json += "\\n"; break;
        case '\r': json += "\\r"; break;
        case '\t': json += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                json += escaped;
            } else {
                json += c;
            }
        }
    }
    return json + "\"";
}

namespace {

// Fields added one after another, each value already JSON.
class JsonObject {
public:
    JsonObject& raw(std::string_view key, std::string_view value)
    {
        text_ += text_.empty() ? '{' : ',';
        text_ += JsonString(key);
        text_ += ':';
        text_ += value;
        return *this;
    }
    JsonObject& number(std::string_view key, long long value) { return raw(key, std::to_string(value)); }
    JsonObject& text(std::string_view key, std::string_view value) { return raw(key, JsonString(value)); }
    // To a hundredth.
    JsonObject& real(std::string_view key, double value)
    {
        char digits[48];
        std::snprintf(digits, sizeof digits, "%.2f", value);
        return raw(key, digits);
    }
    std::string str() const { return text_.empty() ? std::string("{}") : text_ + '}'; }

private:
    std::string text_;
};

} // namespace

std::string InfoJson(const PictureInfo& info)
{
    const FigureSettings& f = info.figure;
    JsonObject settings;
    for (const SettingField& field : kSettingFields) {
        const std::int32_t value = f.*field.member;
        switch (field.kind) {
        case SettingKind::Number:
            settings.number(field.key, value);
            break;
        case SettingKind::Item:
            settings.text(field.key, field.word(value));
            break;
        case SettingKind::FollowsGears:  // written with what the drawing did
            break;
        }
    }
    settings.text("background", info.background == 0 ? "black" : "white");
    settings.number("width", info.size.width).number("height", info.size.height);

    JsonObject box;
    if (!info.box.empty())
        box.number("left", info.box.left).number("top", info.box.top).number("right", info.box.right).number("bottom", info.box.bottom);

    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.6f", info.seconds);
    JsonObject json;
    json.text("name", info.name).raw("file", info.file ? JsonString(*info.file) : std::string("null"));
    json.text("format", InfoOf(info.format).name).raw("settings", settings.str());
    json.number("cycle_count", f.cycleCount).number("points", static_cast<long long>(f.cycleCount) * f.slow * 360 + 1);
    json.number("exact_fallbacks", info.stats.exactSteps);
    json.raw("bounding_box", info.box.empty() ? std::string("null") : box.str()).raw("seconds", seconds);
    if (const auto& plot = info.plot) {
        JsonObject paper;
        paper.real("width", plot->paper.width).real("height", plot->paper.height).real("margin", plot->paper.margin);
        JsonObject pen;
        pen.raw("paper_mm", paper.str()).number("pens", static_cast<long long>(plot->pens));
        pen.number("pen_lifts", plot->travel.penLifts).real("pen_down_mm", plot->travel.penDown);
        pen.real("pen_up_mm", plot->travel.penUp).real("pen_up_mm_as_traced", plot->travel.penUpInTracedOrder);
        json.raw("plot", pen.str());
    }
    return json.str();
}

} // namespace gyr::cli
