// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads back the path elements of the SVG pictures the program writes: one
// element per line, "<path stroke="#RRGGBB" d="Mx y x y ..."/>".

#include "surface/Surface.h"

#include <sstream>
#include <string>
#include <vector>

namespace gyr::test {

struct SvgPath {
    Colour colour = 0;
    std::vector<PathPoint> points;  // the start first, then each segment's end
};

inline std::vector<SvgPath> SvgPathsOf(const std::string& svg)
{
    std::vector<SvgPath> paths;
    std::istringstream lines(svg);
    std::string line;
    const std::string head = "<path stroke=\"#";
    while (std::getline(lines, line)) {
        if (line.rfind(head, 0) != 0)
            continue;
        SvgPath path;
        path.colour = static_cast<Colour>(std::stoul(line.substr(head.size(), 6), nullptr, 16));
        const std::size_t d = line.find("d=\"M");
        std::istringstream numbers(line.substr(d + 4, line.rfind('"') - d - 4));
        int x = 0;
        int y = 0;
        while (numbers >> x >> y)
            path.points.push_back({x, y, path.colour});
        paths.push_back(path);
    }
    return paths;
}

} // namespace gyr::test
