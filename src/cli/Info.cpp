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

std::string InfoJson(const PictureInfo& info)
{
    const FigureSettings& f = info.figure;
    const auto field = [](std::string_view key, const std::string& value) {
        return JsonString(key) + ":" + value;
    };
    const auto number = [](long long v) { return std::to_string(v); };
    const auto word = [](std::string_view w) { return JsonString(w); };

    std::string settings = "{" + field("g1", number(f.g1)) + "," + field("g2", number(f.g2)) + "," +
                           field("g3", number(f.g3)) + "," +
                           field("g2_placement", word(f.g2Place == 0 ? "in" : "out")) + "," +
                           field("g3_placement", word(f.g3Place == 0 ? "in" : "out")) + "," +
                           field("g3_rotation", word(f.rotation == 0 ? "anticlock" : "clock")) + "," +
                           field("hole", number(f.hole)) + "," + field("hole_max", number(f.holeMaxValue)) + "," +
                           field("colour_position", number(f.cp)) + "," + field("colour_angle", number(f.angle)) +
                           "," + field("slow", number(f.slow)) + "," +
                           field("background", word(info.background == 0 ? "black" : "white")) + "," +
                           field("width", number(info.size.width)) + "," + field("height", number(info.size.height)) +
                           "}";
    const std::string box =
        info.box.empty() ? std::string("null")
                         : "{" + field("left", number(info.box.left)) + "," + field("top", number(info.box.top)) +
                               "," + field("right", number(info.box.right)) + "," +
                               field("bottom", number(info.box.bottom)) + "}";
    const long long points = static_cast<long long>(f.cycle) * f.slow * 360 + 1;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.6f", info.seconds);

    return "{" + field("name", JsonString(info.name)) + "," +
           field("file", info.file ? JsonString(*info.file) : std::string("null")) + "," +
           field("format", word(InfoOf(info.format).name)) + "," + field("settings", settings) + "," +
           field("cycle_count", number(f.cycle)) + "," + field("points", number(points)) + "," +
           field("exact_fallbacks", number(info.stats.exactSteps)) + "," + field("bounding_box", box) + "," +
           field("seconds", seconds) + "}";
}

} // namespace gyr::cli
