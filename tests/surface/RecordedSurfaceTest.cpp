// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/PixelBuffer.h"
#include "surface/RecordedSurface.h"

#include "surface/RecordedSurface.h"

#include <gtest/gtest.h>

#include <vector>

namespace gyr {
namespace {

// A little of everything a figure draws.
void DrawSample(Surface& s)
{
    // Every setting is changed before drawing, so each change is recorded as its own operation,
    // and the last value of each (pen 0xFF0000, width 1, black brush, font height 12) is what the
    // test reads back.
    s.setPenColour(0x112233);
    s.setBrushColour(kBlack);
    s.setPenWidth(2);
    s.rectangle(0, 0, 8, 6);
    s.setPenWidth(1);
    s.setPenColour(0xFF0000);
    s.moveTo(1, 1);
    s.lineTo(6, 4);
    // A line of no length to the point just reached: replay must reproduce it exactly as direct
    // drawing records it.
    s.lineTo(6, 4);
    s.setFont(FontSpec{"Times New Roman", 1, 12, kWhite});
    s.textOut(3, 2, "G1 110");
}

// The count check is an ASSERT, so unequal lengths stop the test before the loop indexes past the
// shorter list; each later failure carries its index.
void ExpectSameOperations(const std::vector<SurfaceOp>& got, const std::vector<SurfaceOp>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].kind, want[i].kind) << i;
        EXPECT_EQ(got[i].a, want[i].a) << i;
        EXPECT_EQ(got[i].b, want[i].b) << i;
        EXPECT_EQ(got[i].c, want[i].c) << i;
        EXPECT_EQ(got[i].d, want[i].d) << i;
        EXPECT_EQ(got[i].text, want[i].text) << i;
    }
}

TEST(RecordedSurface, ReplaysEveryOperationInOrder)
{
    RecordedSurface recorded;
    DrawSample(recorded);
    EXPECT_EQ(recorded.penColour(), 0xFF0000u);
    EXPECT_EQ(recorded.penWidth(), 1);
    EXPECT_EQ(recorded.brushColour(), kBlack);
    EXPECT_EQ(recorded.font().height, 12);

    // Only `direct` is drawn straight and `replayed` is filled only from `recorded`, so equal
    // lists mean replay drops, adds and reorders nothing.
    RecordedSurface direct, replayed;
    DrawSample(direct);
    recorded.replay(replayed);
    ExpectSameOperations(replayed.operations(), direct.operations());
}

TEST(RecordedSurface, ClearForgetsThePage)
{
    RecordedSurface recorded;
    DrawSample(recorded);
    recorded.clear();
    EXPECT_EQ(recorded.size(), 0u);
    // The sample fills a black-brushed rectangle over this same 8 × 6 area, so any surviving
    // operation would leave some pixel not white.
    PixelBuffer buffer(8, 6, kWhite);
    PixelSurface target(buffer);
    recorded.replay(target);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(buffer.at(x, y), kWhite);
}

// Records through another surface as surfaces without runs of their own
// do: drawPath sets the pen colour where it changes and draws a line to
// each point.
class PointByPoint final : public SurfaceState {
public:
    explicit PointByPoint(RecordedSurface& target) : target_(target) {}
    void setPenColour(Colour c) override
    {
        // Each setter first updates this surface's own state, because drawPath is not overridden
        // and the inherited one reads the current colour from it, then forwards to the target.
        SurfaceState::setPenColour(c);
        target_.setPenColour(c);
    }
    void setPenWidth(int w) override
    {
        SurfaceState::setPenWidth(w);
        target_.setPenWidth(w);
    }
    void setBrushColour(Colour c) override
    {
        SurfaceState::setBrushColour(c);
        target_.setBrushColour(c);
    }
    void rectangle(int x1, int y1, int x2, int y2) override { target_.rectangle(x1, y1, x2, y2); }
    void moveTo(int x, int y) override
    {
        SurfaceState::moveTo(x, y);
        target_.moveTo(x, y);
    }
    void lineTo(int x, int y) override
    {
        // The position moves without a move reaching the target, which receives only the line.
        SurfaceState::moveTo(x, y);
        target_.lineTo(x, y);
    }
    void setFont(const FontSpec& f) override
    {
        SurfaceState::setFont(f);
        target_.setFont(f);
    }
    void textOut(int x, int y, std::string_view t) override { target_.textOut(x, y, t); }

private:
    RecordedSurface& target_;
};

// Lines drawn every way a figure draws them: runs with colour changes, a
// point repeated, single lines, a run after a move and a width change.
void DrawRuns(Surface& s)
{
    s.setPenColour(0xFF0000);
    s.moveTo(10, 10);
    // A line to the point just moved to, of no length.
    s.lineTo(10, 10);
    const std::vector<PathPoint> run = {
        {12, 10, 0xFF0000}, {14, 11, 0xFF4400}, {14, 11, 0xFF8800}, {16, 13, 0xFF8800}, {18, 13, 0xFF0000}};
    s.drawPath(run);
    s.lineTo(20, 14);
    s.setPenColour(0x0000FF);
    s.lineTo(22, 16);
    s.setPenWidth(3);
    // After the width change: points (14, 11) twice, then (16, 13).
    s.drawPath(std::span(run).subspan(1, 3));
    s.moveTo(1, 1);
    s.drawPath(run);
    s.setFont(FontSpec{"Times New Roman", 1, 12, kBlack});
    s.textOut(3, 2, "Cycle : 38");
    // Drawn after the text, so it falls outside `strokes(0, firstText())`.
    s.drawPath(std::span(run).first(2));
}

TEST(RecordedSurface, ARunReadsBackAndReplaysAsOneLinePerPointWithThePenColourWhereItChanges)
{
    RecordedSurface runs, points;
    DrawRuns(runs);
    PointByPoint byPoint(points);
    DrawRuns(byPoint);
    // Runs must break down into exactly the colour changes and lines that drawing point by point
    // records, and end in the same state.
    ExpectSameOperations(runs.operations(), points.operations());
    EXPECT_EQ(runs.lines().size(), points.lines().size());
    EXPECT_EQ(runs.penColour(), points.penColour());
    EXPECT_EQ(runs.currentX(), points.currentX());
    EXPECT_EQ(runs.currentY(), points.currentY());

    RecordedSurface replayed;
    runs.replay(replayed);
    ExpectSameOperations(replayed.operations(), points.operations());

    // In parts: the state carries over as the page is replayed piece by piece.
    RecordedSurface pieces;
    // Split at the first text, the target must still carry pen and position from the first range
    // into the second.
    runs.replay(pieces, 0, runs.firstText());
    runs.replay(pieces, runs.firstText(), runs.size());
    ExpectSameOperations(pieces.operations(), points.operations());
}

TEST(RecordedSurface, ALongRunKeepsTwelveBytesAPoint)
{
    std::vector<PathPoint> run;
    for (int i = 0; i < 100000; ++i)
        run.push_back({i % 640, i / 640, static_cast<Colour>(i % 20)});
    RecordedSurface page;
    // A hundred drawPath calls of 1000 points each, with no move or width change between them.
    for (std::size_t at = 0; at < run.size(); at += 1000)
        page.drawPath(std::span(run).subspan(at, 1000));
    // Consecutive runs join into one item.
    EXPECT_EQ(page.size(), 1u);
    EXPECT_LT(page.bytes(), run.size() * 16);
    EXPECT_EQ(page.lines().size(), run.size());
}

TEST(RecordedSurface, StrokesAreTheRectanglesAndRunsOfLinesBeforeTheText)
{
    RecordedSurface page;
    page.setPenColour(0x112233);
    page.setBrushColour(0x445566);
    page.setPenWidth(2);
    page.rectangle(0, 0, 8, 6);
    DrawRuns(page);
    const PageStrokes strokes = page.strokes(0, page.firstText());
    ASSERT_EQ(strokes.size(), 4u);
    EXPECT_EQ(strokes[0].kind, StrokeItem::Rectangle);
    EXPECT_EQ(strokes[0].penWidth, 2);
    EXPECT_EQ(strokes[0].pen, 0x112233u);
    EXPECT_EQ(strokes[0].brush, 0x445566u);
    EXPECT_EQ(strokes[0].x2, 8);
    // A change of pen colour does not end a run of lines; a change of width
    // and a move do.
    EXPECT_EQ(strokes[1].kind, StrokeItem::Lines);
    EXPECT_EQ(strokes[1].x1, 10);
    // lineTo(10, 10), five run points, (20, 14) and (22, 16): 8 points, with the blue change
    // inside the run.
    EXPECT_EQ(strokes[1].points.size(), 8u);
    EXPECT_EQ(strokes[1].points.back().colour, 0x0000FFu);
    EXPECT_EQ(strokes[2].penWidth, 3);
    // The run after the width change starts where the pen was, (22, 16), and holds the three
    // points of the subspan.
    EXPECT_EQ(strokes[2].x1, 22);
    EXPECT_EQ(strokes[2].points.size(), 3u);
    EXPECT_EQ(strokes[3].x1, 1);
    EXPECT_EQ(strokes[3].points.size(), 5u);

    int drawn = 0;
    ForEachDrawnSegment(strokes, [&](const DrawnSegment&) { ++drawn; });
    // Of 8 points in the first run, (10, 10) and the repeated (14, 11) have no length, leaving 6;
    // the second run loses the repeat, leaving 2; the third leaves 4; the rectangle adds none.
    EXPECT_EQ(drawn, 6 + 2 + 4) << "the lines of no length draw nothing";
}

} // namespace
} // namespace gyr
