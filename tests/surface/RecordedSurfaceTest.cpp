#include "surface/PixelBuffer.h"
#include "surface/RecordedSurface.h"

#include "surface/RecordedSurface.h"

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
    s.lineTo(6, 4);
    s.setFont(FontSpec{"Times New Roman", 1, 12, kWhite});
    s.textOut(3, 2, "G1 110");
}

TEST(RecordedSurface, ReplaysEveryOperationInOrder)
{
    RecordedSurface recorded;
    DrawSample(recorded);
    EXPECT_EQ(recorded.penColour(), 0xFF0000u);
    EXPECT_EQ(recorded.penWidth(), 1);
    EXPECT_EQ(recorded.brushColour(), kBlack);
    EXPECT_EQ(recorded.font().height, 12);

    RecordedSurface direct, replayed;
    DrawSample(direct);
    recorded.replay(replayed);
    const std::vector<SurfaceOp> want = direct.operations();
    const std::vector<SurfaceOp> got = replayed.operations();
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

TEST(RecordedSurface, ClearForgetsThePage)
{
    RecordedSurface recorded;
    DrawSample(recorded);
    recorded.clear();
    EXPECT_EQ(recorded.size(), 0u);
    PixelBuffer buffer(8, 6, kWhite);
    PixelSurface target(buffer);
    recorded.replay(target);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(buffer.at(x, y), kWhite);
}

} // namespace
} // namespace gyr
