// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/HiddenSegments.h"
#include "surface/RecordedSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace gyr {
namespace {

struct Line {
    int x0, y0, x1, y1;
    int width = 1;
    Colour colour = 0xFF0000;
};

// A page of separate lines, each after a move.
RecordedSurface PageOf(const std::vector<Line>& lines)
{
    RecordedSurface page;
    for (const Line& l : lines) {
        page.setPenWidth(l.width);
        page.setPenColour(l.colour);
        page.moveTo(l.x0, l.y0);
        page.lineTo(l.x1, l.y1);
    }
    return page;
}

std::vector<bool> HiddenOn(const RecordedSurface& page, int width = 100, int height = 80)
{
    return HiddenSegments(page.strokes(0, page.size()), width, height);
}

struct CoverCase {
    const char* what;
    std::vector<Line> lines;
    std::vector<bool> hidden;
};

TEST(HiddenSegments, ASegmentIsHiddenOnlyWhenLaterOnesCoverAllOfIt)
{
    const std::vector<CoverCase> cases = {
        {"under a wider one drawn later", {{20, 40, 60, 40, 3}, {10, 40, 70, 40, 11, 0x0000FF}}, {true, false}},
        {"over a wider one drawn before", {{10, 40, 70, 40, 11}, {20, 40, 60, 40, 3, 0x0000FF}}, {false, false}},
        {"reaching past the end of the later one", {{20, 40, 75, 40, 3}, {10, 40, 70, 40, 11}}, {false, false}},
        {"only as wide as the later one", {{20, 40, 60, 40, 5}, {10, 40, 70, 40, 5}}, {false, false}},
        {"under two later ones together", {{20, 40, 60, 40, 3}, {10, 40, 42, 40, 9}, {38, 40, 70, 40, 9}}, {true, false, false}},
        {"under a later one across it", {{40, 38, 40, 42, 1}, {20, 40, 60, 40, 9}}, {true, false}},
        {"running off the page under a later one", {{-5, 40, 30, 40, 3}, {-20, 40, 40, 40, 11}}, {false, false}},
        {"diagonal, under a wider diagonal", {{20, 20, 60, 50, 3}, {16, 17, 64, 53, 13}}, {true, false}},
    };
    for (const CoverCase& c : cases) {
        const std::vector<bool> hidden = HiddenOn(PageOf(c.lines));
        EXPECT_EQ(hidden, c.hidden) << c.what;
    }
}

TEST(HiddenSegments, ASegmentThatJoinsTheNextInItsColourNeedsItsJoinCoveredToo)
{
    // A run turning at (40, 40); a later stroke covers the first segment's
    // rectangle but not all of the round join at its end.
    auto page = [](int coverTo) {
        RecordedSurface p;
        p.setPenWidth(5);
        p.setPenColour(0x00AA00);
        p.moveTo(20, 40);
        p.drawPath(std::vector<PathPoint>{{40, 40, 0x00AA00}, {40, 70, 0x00AA00}});
        p.setPenWidth(11);
        p.setPenColour(0x0000FF);
        p.moveTo(10, 40);
        p.lineTo(coverTo, 40);
        return p;
    };
    EXPECT_EQ(HiddenOn(page(41)), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(HiddenOn(page(47)), (std::vector<bool>{true, false, false}));
}

TEST(HiddenSegments, ManySegmentsAcrossTheBandsOfATallPage)
{
    // Far more segments than are taken at a time, on a line that crosses
    // the border of two bands of rows; the last one, wider, covers them all
    // but the one that reaches past it, and every thousandth, drawn apart.
    const int count = 300000;
    RecordedSurface page;
    page.setPenWidth(3);
    for (int i = 0; i < count; ++i) {
        const int y = i % 1000 == 999 ? 600 : 250;
        page.moveTo(10 + i % 7, y + i % 5);
        page.lineTo(40 + i % 11, y + 12 - i % 5);
    }
    page.moveTo(30, 1000);
    page.lineTo(30, 1020); // elsewhere, shown
    page.moveTo(10, 240);
    page.lineTo(70, 240); // reaches past the last one, shown
    page.setPenWidth(41);
    page.moveTo(2, 256);
    page.lineTo(62, 256);
    const std::vector<bool> hidden = HiddenOn(page, 64, 1024);
    ASSERT_EQ(hidden.size(), static_cast<std::size_t>(count + 3));
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(hidden[static_cast<std::size_t>(i)], i % 1000 != 999) << i;
    EXPECT_EQ(hidden[count], false);
    EXPECT_EQ(hidden[count + 1], false);
    EXPECT_EQ(hidden[count + 2], false);
}

TEST(HiddenSegments, SegmentsOfNoLengthAreNotCounted)
{
    RecordedSurface p;
    p.moveTo(10, 10);
    p.lineTo(10, 10);
    p.drawPath(std::vector<PathPoint>{{20, 10}, {20, 10}, {20, 20}});
    EXPECT_EQ(HiddenOn(p).size(), 2u);
}

// Is the point inside a segment's stroke, as the pen lays it? With ends:
// the round joins it has and, for a square pen, the square ends of its
// run; both reach half the pen width past its ends.
// A point against a segment's stroke: the ends of its centre line as the
// pen lays it, how far along that line from its start the point lies and
// how far across it, and half the pen's width.
struct StrokePlace {
    double ax, ay, bx, by;
    double length, along, across, half;
};

StrokePlace PlaceOn(const DrawnSegment& s, double x, double y, const StrokePen& pen)
{
    const double offset = pen.offsetFor(s.penWidth);
    StrokePlace p{s.x0 + offset, s.y0 + offset, s.x1 + offset, s.y1 + offset, 0, 0, 0, std::max(s.penWidth, 1) / 2.0};
    const double dx = p.bx - p.ax, dy = p.by - p.ay;
    p.length = std::hypot(dx, dy);
    p.along = ((x - p.ax) * dx + (y - p.ay) * dy) / p.length;
    p.across = std::abs((y - p.ay) * dx - (x - p.ax) * dy) / p.length;
    return p;
}

bool InStroke(const DrawnSegment& s, double x, double y, bool withEnds, const StrokePen& pen = {})
{
    const StrokePlace p = PlaceOn(s, x, y, pen);
    if (p.along >= 0 && p.along <= p.length && p.across <= p.half)
        return true;
    if (!withEnds)
        return false;
    if (pen.squareEnds && p.along >= -p.half && p.along <= p.length + p.half && p.across <= p.half)
        return true;
    return (s.joinedBefore && std::hypot(x - p.ax, y - p.ay) <= p.half) ||
           (s.joinedAfter && std::hypot(x - p.bx, y - p.by) <= p.half);
}

// The colour a page shows at a point (page pixels), drawing every drawn
// segment it is given as the PDF strokes do: between the points where the
// pen puts them, round joins between segments that follow each other in a
// run of one colour, and with a square pen square ends where runs end
// (flat ones where hidden segments break them).
class StrokeOracle {
public:
    explicit StrokeOracle(const StrokePen& pen) : pen_(pen) {}

    void add(const DrawnSegment& s, bool joinedToPrevious) { strokes_.push_back({s, joinedToPrevious}); }

    Colour at(double x, double y) const
    {
        Colour c = kWhite;
        for (const auto& [s, joined] : strokes_) {
            const StrokePlace p = PlaceOn(s, x, y, pen_);
            const double from = pen_.squareEnds && !s.joinedBefore ? -p.half : 0;
            const double to = pen_.squareEnds && !s.joinedAfter ? p.length + p.half : p.length;
            const bool inside = p.along >= from && p.along <= to && p.across <= p.half;
            const bool inJoin = joined && std::hypot(x - p.ax, y - p.ay) <= p.half;
            if (inside || inJoin)
                c = s.colour;
        }
        return c;
    }

private:
    StrokePen pen_;
    std::vector<std::pair<DrawnSegment, bool>> strokes_;
};

// Draws the page's segments, all of them or only those shown, and samples
// it on a fine grid that avoids the pixel lattice.
std::vector<Colour> Sampled(const PageStrokes& page, const std::vector<bool>* hidden, int width, int height,
                            const StrokePen& pen = {})
{
    StrokeOracle oracle(pen);
    std::size_t i = 0;
    bool previousDrawn = false;
    ForEachDrawnSegment(page, [&](const DrawnSegment& s) {
        const bool drawn = !hidden || !(*hidden)[i];
        ++i;
        if (drawn)
            oracle.add(s, previousDrawn && s.joinedBefore);
        previousDrawn = drawn;
    });
    std::vector<Colour> samples;
    for (double y = 0.013; y < height; y += 0.097)
        for (double x = 0.007; x < width; x += 0.101)
            samples.push_back(oracle.at(x, y));
    return samples;
}

// Random walks in few colours and pen widths, crossing each other many
// times over, with runs of one colour: the way figures are drawn.
RecordedSurface RandomWalks(int width, int height, int (*penWidthOfWalk)(int walk))
{
    std::mt19937 random(15);
    RecordedSurface page;
    for (int walk = 0; walk < 8; ++walk) {
        page.setPenWidth(penWidthOfWalk(walk));
        page.moveTo(static_cast<int>(random() % width), static_cast<int>(random() % height));
        std::vector<PathPoint> run;
        int x = page.currentX(), y = page.currentY();
        for (int i = 0; i < 40; ++i) {
            // Now and then a step off the page.
            x = std::clamp(x + static_cast<int>(random() % 13) - 6, -1, width);
            y = std::clamp(y + static_cast<int>(random() % 13) - 6, -1, height);
            run.push_back({x, y, static_cast<Colour>(0x101010 * (1 + i / 3 % 5))});
        }
        page.drawPath(run);
    }
    return page;
}

// Leaving out the hidden segments of the walks changes no point of the
// page; and more closely, every point a hidden segment may paint lies
// inside a segment drawn after it.
void ExpectNothingChangesWithout(const PageStrokes& strokes, const std::vector<bool>& hidden, int width, int height,
                                 const StrokePen& pen)
{
    EXPECT_EQ(Sampled(strokes, &hidden, width, height, pen), Sampled(strokes, nullptr, width, height, pen));

    std::vector<DrawnSegment> segments;
    ForEachDrawnSegment(strokes, [&](const DrawnSegment& s) { segments.push_back(s); });
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (!hidden[i])
            continue;
        const DrawnSegment& s = segments[i];
        const double reach = s.penWidth;
        for (double y = std::min(s.y0, s.y1) - reach; y <= std::max(s.y0, s.y1) + reach + 1; y += 0.11)
            for (double x = std::min(s.x0, s.x1) - reach; x <= std::max(s.x0, s.x1) + reach + 1; x += 0.13) {
                if (!InStroke(s, x, y, true, pen))
                    continue;
                bool covered = false;
                for (std::size_t j = i + 1; j < segments.size() && !covered; ++j)
                    covered = InStroke(segments[j], x, y, false, pen);
                ASSERT_TRUE(covered) << "segment " << i << " shows at " << x << ", " << y;
            }
    }
}

TEST(HiddenSegments, LeavingOutTheHiddenSegmentsChangesNoPointOfThePage)
{
    const int width = 24, height = 18;
    const RecordedSurface page = RandomWalks(width, height, [](int walk) { return 3 + walk % 5 * 2; });
    const PageStrokes strokes = page.strokes(0, page.size());
    const std::vector<bool> hidden = HiddenSegments(strokes, width, height);
    const auto count = std::count(hidden.begin(), hidden.end(), true);
    EXPECT_GT(count, 15) << "the walks cover many of their own segments";
    ExpectNothingChangesWithout(strokes, hidden, width, height, StrokePen{});
}

TEST(HiddenSegments, WithTheSquarePenOfPicturesToo)
{
    // Pens of one to five pixels: odd ones on the pixels, even ones on
    // their corners, runs ending square.
    const StrokePen pen{true, true};
    const int width = 24, height = 18;
    const RecordedSurface page = RandomWalks(width, height, [](int walk) { return 1 + walk % 5; });
    const PageStrokes strokes = page.strokes(0, page.size());
    const std::vector<bool> hidden = HiddenSegments(strokes, width, height, pen);
    const auto count = std::count(hidden.begin(), hidden.end(), true);
    EXPECT_GT(count, 15) << "the walks cover many of their own segments";
    ExpectNothingChangesWithout(strokes, hidden, width, height, pen);
}

TEST(HiddenSegments, ThinPensAreMeasuredOnCellsFinerThanAPixel)
{
    // A diagonal a pixel wide lies wholly inside a later one three pixels
    // wide, though no page pixel lies wholly inside either.
    EXPECT_EQ(HiddenOn(PageOf({{20, 20, 60, 50, 1}, {16, 17, 64, 53, 3, 0x0000FF}})), (std::vector<bool>{true, false}));
    // A square end reaches half the pen past the end of its run: the
    // later stroke must reach 1.5 pixels further than for a flat end.
    const StrokePen square{true, true};
    for (const int end : {61, 62}) {
        const RecordedSurface page = PageOf({{20, 40, 60, 40, 3}, {10, 40, end, 40, 11, 0x0000FF}});
        EXPECT_EQ(HiddenOn(page), (std::vector<bool>{true, false})) << end;
        EXPECT_EQ(HiddenSegments(page.strokes(0, page.size()), 100, 80, square), (std::vector<bool>{end == 62, false}))
            << end;
    }
}

} // namespace
} // namespace gyr
