// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// After how many drawn points each frame of a drawing ends.

#include "cli/Pace.h"

#include <gtest/gtest.h>

namespace gyr::cli {
namespace {

using Marks = std::vector<std::int64_t>;

TEST(Pace, EvenSharesOutTheSegmentsFromTheFirstThatCanShow)
{
    const struct {
        DrawnPoints drawn;
        std::int32_t frames;
        Marks marks;
    } cases[] = {
        {{10, 1}, 4, {3, 5, 8}},
        {{2, 1}, 4, {1, 1, 2}},           // repeated marks: frames showing nothing new
        {{10, 5}, 4, {6, 7, 9}},          // points 1 … 4 pass the picture by: they come with frame 1
        {{13681, 1}, 1, {}},              // one frame: the finished picture
        {{0, 1}, 3, {0, 0}},              // nothing to draw
        {{7, 8}, 3, {7, 7}},              // nothing that shows
        {{361, 1}, 1000, {}},             // checked below: more frames than segments
    };
    for (const auto& c : cases) {
        const Marks marks = DrawingFrameMarks(c.drawn, c.frames, Pace::Even, 1);
        ASSERT_EQ(marks.size(), static_cast<std::size_t>(c.frames - 1));
        if (!c.marks.empty() || c.frames == 1)
            EXPECT_EQ(marks, c.marks) << c.drawn.count << " in " << c.frames;
        if (c.drawn.firstInReach <= c.drawn.count)
            for (const std::int64_t m : marks)
                EXPECT_GE(m, c.drawn.firstInReach) << "no frame before the first segment that can show";
    }
    const Marks many = DrawingFrameMarks({361, 1}, 1000, Pace::Even, 1);
    EXPECT_EQ(many.front(), 1) << "the first frame shows the first segment";
    EXPECT_TRUE(std::is_sorted(many.begin(), many.end()));
}

// The largest figure: 20,592 turns of the first arm in 120 frames.
TEST(Pace, EaseDrawsOneTurnFirstAndSpeedsUpToFinishOnTheLastFrame)
{
    const DrawnPoints drawn{7413120, 1};
    const std::int64_t cycles = 20592;
    const Marks marks = DrawingFrameMarks(drawn, 120, Pace::Ease, cycles);
    ASSERT_EQ(marks.size(), 119u);
    const double perCycle = static_cast<double>(drawn.count) / cycles;
    EXPECT_NEAR(static_cast<double>(marks[0]), perCycle, 0.01 * perCycle) << "one turn in the first frame";
    EXPECT_LT(static_cast<double>(marks[11]), 30 * perCycle) << "a few dozen turns by a tenth of the frames";
    for (std::size_t k = 1; k < marks.size(); ++k) {
        ASSERT_GT(marks[k], marks[k - 1]);
        if (k >= 2)
            EXPECT_GE(marks[k] - marks[k - 1], marks[k - 1] - marks[k - 2]) << "the pen speeds up, frame " << k;
    }
    EXPECT_LT(marks.back(), drawn.count);
    EXPECT_GT(marks.back(), drawn.count * 9 / 10);

    // A figure of no more turns than frames, or the even pace: equal shares.
    EXPECT_EQ(DrawingFrameMarks({13680, 1}, 120, Pace::Ease, 38), DrawingFrameMarks({13680, 1}, 120, Pace::Even, 38));
    EXPECT_EQ(DrawingFrameMarks(drawn, 120, Pace::Even, cycles)[0], (drawn.count + 119) / 120);
}

} // namespace
} // namespace gyr::cli
