/*
 * Checks that a RecordedSurface tracks the current pen, brush and font as it is drawn on, keeps
 * each drawing call, and replays those calls onto another Surface in the same order with the same
 * arguments. DrawSample sends identical calls to a recorder and to a RecordingSurface, so the two
 * operation lists can be compared entry by entry. After clear, a replay draws nothing, leaving a
 * white buffer untouched.
 */
#include "platform/PixelBuffer.h"
#include "platform/RecordedSurface.h"

#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

namespace gyr {
namespace {

// A little of everything a figure draws.
void DrawSample(Surface& s)
{
    s.setPenColour(0x112233);
    s.setBrushColour(kBlack);
    s.setPenWidth(2);
    s.rectangle(0, 0, 8, 6);
    s.setPenWidth(1);
    s.setPenColour(0xFF0000);
    s.moveTo(1, 1);
    s.lineTo(6, 4);
    // The repeated lineTo to the same point must be replayed as its own operation, because the
    // replayed and direct lists are compared by count.
    s.lineTo(6, 4);
    s.setFont(FontSpec{"Times New Roman", 1, 12, kWhite});
    s.textOut(3, 2, "G1 110");
}

TEST(RecordedSurface, ReplaysEveryOperationInOrder)
{
    RecordedSurface recorded;
    DrawSample(recorded);
    // After drawing, the recorder reports the last state set: pen 0xFF0000 at width 1, a black
    // brush and a font height of 12.
    EXPECT_EQ(recorded.penColour(), 0xFF0000u);
    EXPECT_EQ(recorded.penWidth(), 1);
    EXPECT_EQ(recorded.brushColour(), kBlack);
    EXPECT_EQ(recorded.font().height, 12);

    test::RecordingSurface direct, replayed;
    DrawSample(direct);
    recorded.replay(replayed);
    ASSERT_EQ(replayed.ops.size(), direct.ops.size());
    for (std::size_t i = 0; i < direct.ops.size(); ++i) {
        EXPECT_EQ(replayed.ops[i].kind, direct.ops[i].kind) << i;
        EXPECT_EQ(replayed.ops[i].a, direct.ops[i].a) << i;
        EXPECT_EQ(replayed.ops[i].b, direct.ops[i].b) << i;
        EXPECT_EQ(replayed.ops[i].c, direct.ops[i].c) << i;
        EXPECT_EQ(replayed.ops[i].d, direct.ops[i].d) << i;
        EXPECT_EQ(replayed.ops[i].text, direct.ops[i].text) << i;
    }
}

TEST(RecordedSurface, ClearForgetsThePage)
{
    RecordedSurface recorded;
    DrawSample(recorded);
    recorded.clear();
    EXPECT_EQ(recorded.size(), 0u);
    PixelBuffer buffer(8, 6, kWhite);
    PixelSurface target(buffer);
    // The replay of a cleared record must leave every pixel of the 8 by 6 buffer white.
    recorded.replay(target);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(buffer.at(x, y), kWhite);
}

} // namespace
} // namespace gyr
