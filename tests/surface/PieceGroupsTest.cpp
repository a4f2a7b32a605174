// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/HiddenSegments.h"
#include "surface/PieceGroups.h"
#include "surface/PixelBuffer.h"
#include "surface/RecordedSurface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <cmath>
#include <iostream>

namespace gyr {
namespace {

// A curve that winds round the page crossing itself everywhere, changing
// colour every `runSteps` steps among `colours` colours: the way figures
// are drawn.
RecordedSurface Curve(int width, int height, int steps, int runSteps, int colours)
{
    RecordedSurface page;
    page.setPenWidth(1);
    std::vector<PathPoint> points;
    for (int i = 0; i < steps; ++i) {
        const double t = i * 0.013;
        const int x = static_cast<int>(width / 2 + width * 0.4 * std::sin(3 * t) + width * 0.05 * std::sin(29 * t));
        const int y = static_cast<int>(height / 2 + height * 0.4 * std::cos(4 * t) + height * 0.05 * std::cos(31 * t));
        if (i == 0)
            page.moveTo(x, y);
        points.push_back({x, y, static_cast<Colour>(0x0F0F0F * (1 + i / runSteps % colours))});
    }
    page.drawPath(points);
    return page;
}

struct Painted {
    PixelBuffer inOrder, byGroups;
    std::vector<PiecePoint> joins;  // where a piece starts at the end of the one drawn before
    std::size_t pieces = 0, groups = 0;
};

// Paints the shown pieces with the pixel picture's line rule, once in
// drawing order and once group by group.
Painted PaintBothWays(const PageStrokes& page, const std::vector<bool>& hidden, int width, int height)
{
    const PieceGroups grouped = GroupPieces(page, hidden, width, height);
    Painted out{PixelBuffer(width, height, kWhite), PixelBuffer(width, height, kWhite), {}, 0, grouped.groups.size()};
    std::vector<std::vector<std::vector<PathPoint>>> byGroup(grouped.groups.size());
    PixelSurface inOrder(out.inOrder);
    ShownPieces pieces(hidden);
    for (const StrokeItem& item : page)
        pieces.walk(item, [&](const ShownPiece& piece) {
            std::vector<PathPoint> path;
            for (const PiecePoint& p : piece.points)
                path.push_back({p.x, p.y, piece.colour});
            inOrder.moveTo(path.front().x, path.front().y);
            inOrder.drawPath(path);
            if (piece.continuesDrawing)
                out.joins.push_back(piece.points.front());
            EXPECT_EQ(grouped.groups[grouped.groupOfPiece[out.pieces]].colour, piece.colour);
            byGroup[grouped.groupOfPiece[out.pieces++]].push_back(std::move(path));
        });
    PixelSurface groupwise(out.byGroups);
    for (const auto& group : byGroup)
        for (const auto& path : group) {
            groupwise.moveTo(path.front().x, path.front().y);
            groupwise.drawPath(path);
        }
    return out;
}

// Painting group after group shows what painting piece after piece shows,
// except right at the points where one piece starts at the end of the one
// before, whose pixel may show either.
TEST(PieceGroups, PaintingByGroupsShowsThePageExceptWherePiecesMeet)
{
    const struct {
        const char* what;
        int runSteps, colours;
        bool hide;
    } cases[] = {
        {"a colour per step", 1, 20, false},
        {"runs of six steps", 6, 20, false},
        {"runs of six steps, covered segments left out", 6, 20, true},
        {"two colours", 3, 2, false},
    };
    const int width = 400, height = 300;
    for (const auto& c : cases) {
        const RecordedSurface walk = Curve(width, height, 20000, c.runSteps, c.colours);
        const PageStrokes page = walk.strokes(0, walk.size());
        const std::vector<bool> hidden = c.hide ? HiddenSegments(page, width, height, StrokePen{true, true}) : std::vector<bool>();
        const Painted painted = PaintBothWays(page, hidden, width, height);
        int differing = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (painted.inOrder.at(x, y) == painted.byGroups.at(x, y))
                    continue;
                ++differing;
                const bool nearJoin = std::any_of(painted.joins.begin(), painted.joins.end(), [&](const PiecePoint& p) {
                    return std::abs(p.x - x) <= 1 && std::abs(p.y - y) <= 1;
                });
                EXPECT_TRUE(nearJoin) << c.what << ": pixel " << x << ", " << y << " differs away from any join";
            }
        // Fewer than half as many groups as pieces (measured: a tenth for a
        // colour per step, a third for runs of six).
        EXPECT_LT(painted.groups * 2, painted.pieces) << c.what;
        std::cout << c.what << ": " << painted.pieces << " pieces in " << painted.groups << " groups, " << differing
                  << " pixels differ at joins\n";
    }
}

TEST(PieceGroups, NoGroupReachesBackOverARectangle)
{
    RecordedSurface page;
    page.moveTo(10, 10);
    page.drawPath(std::vector<PathPoint>{{30, 10, 0xFF0000}});
    page.rectangle(0, 0, 5, 5);  // far from the lines, yet painted between them
    page.moveTo(10, 60);
    page.drawPath(std::vector<PathPoint>{{30, 60, 0xFF0000}});
    const PieceGroups grouped = GroupPieces(page.strokes(0, page.size()), {}, 100, 100);
    ASSERT_EQ(grouped.groups.size(), 2u);
    EXPECT_EQ(grouped.groupOfPiece, (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(grouped.groupsBeforeItem, (std::vector<std::uint32_t>{0, 1, 1}));
}

} // namespace
} // namespace gyr
