// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads SVG path data of moves and lines (M, m, L, l, with implicit lines
// after a move) back into polylines, and the attributes of an element
// written on one line.

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace gyr::test {

struct DataPoint {
    double x = 0, y = 0;
};
using DataPolyline = std::vector<DataPoint>;

inline std::vector<DataPolyline> ReadPathData(std::string_view data)
{
    std::vector<DataPolyline> polylines;
    const std::string text(data);
    const char* at = text.c_str();
    char command = 0;
    bool firstOfCommand = false;
    DataPoint current;
    const auto number = [&](double& v) {
        while (*at == ' ' || *at == ',' || *at == '\n')
            ++at;
        char* end = nullptr;
        v = std::strtod(at, &end);
        const bool read = end != at;
        at = end;
        return read;
    };
    while (*at) {
        while (*at == ' ' || *at == '\n')
            ++at;
        if (std::isalpha(static_cast<unsigned char>(*at))) {
            command = *at++;
            firstOfCommand = true;
            continue;
        }
        double x = 0, y = 0;
        if (!number(x) || !number(y))
            break;
        const bool relative = command == 'm' || command == 'l';
        // A relative move that starts the data is taken as absolute.
        const bool fromOrigin = polylines.empty() && command == 'm' && firstOfCommand;
        DataPoint p = relative && !fromOrigin ? DataPoint{current.x + x, current.y + y} : DataPoint{x, y};
        if ((command == 'm' || command == 'M') && firstOfCommand)
            polylines.push_back({p});
        else if (!polylines.empty())
            polylines.back().push_back(p);
        current = p;
        firstOfCommand = false;
    }
    return polylines;
}

// The value of attribute `name` in an element written on one line, or "".
inline std::string AttributeOf(std::string_view line, std::string_view name)
{
    const std::string key = " " + std::string(name) + "=\"";
    const std::size_t at = line.find(key);
    if (at == std::string_view::npos)
        return {};
    const std::size_t start = at + key.size();
    return std::string(line.substr(start, line.find('"', start) - start));
}

} // namespace gyr::test
