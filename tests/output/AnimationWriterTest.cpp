// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/GifAnimation.h"
#include "output/GifPalette.h"
#include "output/WebpAnimation.h"

#include "render/WheelColor.h"
#include "support/AnimationFile.h"
#include "support/PixelDifference.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>

namespace gyr {
namespace {

using MakeWriter = std::function<std::unique_ptr<AnimationWriter>(ByteSink&, int, int)>;

// Each writer under test paired with the reader that decodes its bytes and the unit its delays
// come back in: hundredths of a second for GIF, milliseconds for WebP.
struct Format {
    const char* name;
    MakeWriter make;
    std::optional<test::Animation> (*read)(const std::vector<std::uint8_t>&);
    int unitsPerSecond;
};

// Both writers are built through the same signature so every test can loop over them; the WebP
// writer also takes a background colour, here black.
const Format kFormats[] = {
    {"gif", [](ByteSink& out, int w, int h) { return std::make_unique<GifAnimationWriter>(out, w, h); }, test::ReadGif, 100},
    {"webp", [](ByteSink& out, int w, int h) { return std::make_unique<WebpAnimationWriter>(out, w, h, kBlack); },
     test::ReadWebp, 1000},
};

// A picture of the figure's colours: black with a few wheel-coloured and
// white pixels.
PixelBuffer Frame(int width, int height, int seed)
{
    PixelBuffer picture(width, height, kBlack);
    // Six pixels placed from the seed; with seed 1 on 40×30 the first lands at (7, 3). On small
    // pictures two positions can coincide, and the later set wins; the sixth pixel (i == 5) is
    // always white.
    for (int i = 0; i < 6; ++i)
        picture.set((seed * 7 + i * 5) % width, (seed * 3 + i) % height, i == 5 ? kWhite : WheelColor(seed + i));
    return picture;
}

TEST(AnimationTime, RoundsToTheNearestUnitHalvesUp)
{
    // The time is a fraction of a second: 1/30 s is 3.33 hundredths, rounded to 3, and 2/30 s is
    // 6.67, rounded to 7.
    EXPECT_EQ(InUnits({1, 30}, 100), 3);    // 3.33
    EXPECT_EQ(InUnits({2, 30}, 100), 7);    // 6.67
    // 1/200 s is exactly half a hundredth, and a half rounds up to 1.
    EXPECT_EQ(InUnits({1, 200}, 100), 1);   // 0.5
    EXPECT_EQ(InUnits({1, 30}, 1000), 33);  // 33.3
    EXPECT_EQ(InUnits({2, 30}, 1000), 67);
    EXPECT_EQ(InUnits({600, 1}, 100), 60000);
    // A zero denominator is refused rather than divided by.
    EXPECT_THROW(InUnits({1, 0}, 100), std::invalid_argument);
}

TEST(AnimationTime, ChangedRectIsTheBoxOfTheDifferingPixels)
{
    PixelBuffer a(9, 7, kWhite);
    PixelBuffer b = a;
    // Equal pictures give a box of no width, so right equals left.
    EXPECT_EQ(ChangedRect(a, b).right, ChangedRect(a, b).left) << "equal pictures: empty";
    b.set(2, 5, kBlack);
    b.set(6, 1, WheelColor(3));
    // The box is half-open: pixels at x 2 and 6 give left 2 and right 7, and pixels at y 5 and 1
    // give top 1 and bottom 6.
    const PixelRect r = ChangedRect(a, b);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, 1);
    EXPECT_EQ(r.right, 7);
    EXPECT_EQ(r.bottom, 6);
    // Pictures of different sizes cannot be compared.
    EXPECT_THROW(ChangedRect(a, PixelBuffer(9, 8)), std::invalid_argument);
}

TEST(GifPalette, HoldsTheFiguresColoursExactlyAndEveryGreyWithinOneLevel)
{
    GifPalette palette;
    for (int band = 0; band < 20; ++band)
        EXPECT_EQ(palette.colours()[palette.indexOf(WheelColor(band))], WheelColor(band)) << band;
    EXPECT_EQ(palette.colours()[palette.indexOf(kBlack)], kBlack);
    EXPECT_EQ(palette.colours()[palette.indexOf(kWhite)], kWhite);
    for (int level = 0; level < 256; ++level) {
        // Multiplying a level by 0x010101 repeats it in all three channel bytes, giving the grey
        // of that level.
        const std::uint8_t entry = palette.indexOf(static_cast<Colour>(level) * 0x010101u);
        EXPECT_NE(entry, GifPalette::kTransparent);
        const Colour c = palette.colours()[entry];
        // The entry found must itself be a grey, all three bytes equal, and no more than one level
        // away.
        EXPECT_EQ(c, (c & 0xFFu) * 0x010101u) << "a grey for grey " << level;
        EXPECT_LE(std::abs(static_cast<int>(c & 0xFFu) - level), 1) << level;
    }
    // A colour outside the figure's set still maps to some real colour, never to the transparent
    // entry.
    EXPECT_NE(palette.indexOf(0x123456), GifPalette::kTransparent);
}

// Frames in order, one repeated: the repeat lengthens the frame before, the
// delays are the differences of the rounded ends, each later frame holds
// only what changed, and every frame decodes to its picture.
TEST(AnimationWriters, StoreChangedRectanglesMergeRepeatsAndKeepTheTimes)
{
    const int w = 40;
    const int h = 30;
    const PixelBuffer first = Frame(w, h, 1);
    PixelBuffer second = first;
    second.set(10, 12, WheelColor(9));
    second.set(13, 14, kWhite);
    PixelBuffer third = second;
    third.set(30, 3, WheelColor(17));
    const std::vector<std::pair<const PixelBuffer*, AnimationTime>> given = {
        {&first, {1, 3}}, {&second, {2, 3}}, {&second, {3, 3}}, {&third, {4, 3}}};
    for (const Format& format : kFormats) {
        VectorSink sink;
        const auto writer = format.make(sink, w, h);
        for (const auto& [picture, end] : given)
            writer->addFrame(*picture, end);
        writer->finish();
        const auto animation = format.read(sink.bytes());
        ASSERT_TRUE(animation.has_value()) << format.name;
        EXPECT_EQ(animation->loopCount, 0) << format.name << ": loops forever";
        ASSERT_EQ(animation->frames.size(), 3u) << format.name;
        // One third of a second: 33 hundredths, or 333 milliseconds.
        const int third1 = format.unitsPerSecond == 100 ? 33 : 333;
        EXPECT_EQ(animation->frames[0].delay, third1) << format.name;
        EXPECT_EQ(animation->frames[1].delay, format.unitsPerSecond - third1) << format.name << ": two frames' time";
        EXPECT_EQ(animation->frames[2].delay, third1) << format.name;
        EXPECT_EQ(test::DifferingPixels(animation->frames[0].picture, first), 0) << format.name;
        EXPECT_EQ(test::DifferingPixels(animation->frames[1].picture, second), 0) << format.name;
        EXPECT_EQ(test::DifferingPixels(animation->frames[2].picture, third), 0) << format.name;
        // The first frame has nothing before it, so it covers the whole picture.
        const PixelRect full = animation->frames[0].rect;
        EXPECT_EQ(full.right - full.left, w);
        EXPECT_EQ(full.bottom - full.top, h);
        const PixelRect changed = animation->frames[1].rect;
        // The changes at (10, 12) and (13, 14) bound an exact box from 10, 12 to 14, 15. Only left
        // and top may move, and by at most one.
        EXPECT_LE(changed.left, 10);
        EXPECT_LE(changed.top, 12);
        EXPECT_EQ(changed.right, 14) << format.name;
        EXPECT_EQ(changed.bottom, 15) << format.name;
        EXPECT_GE(changed.left, 9) << format.name << ": at most rounded down to an even offset";
        EXPECT_GE(changed.top, 11) << format.name;
    }
}

TEST(AnimationWriters, ASinkThatRefusesEndsTheWritingWithItsError)
{
    // Every write throws, so whichever call first writes, whether construction, addFrame or
    // finish, must let that same error out unchanged.
    class Refusing final : public ByteSink {
    public:
        void write(std::span<const std::uint8_t>) override { throw std::runtime_error("disk full"); }
    };
    for (const Format& format : kFormats) {
        Refusing sink;
        try {
            const auto writer = format.make(sink, 16, 16);
            writer->addFrame(Frame(16, 16, 2), {1, 1});
            writer->finish();
            ADD_FAILURE() << format.name << ": no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "disk full") << format.name;
        }
    }
}

TEST(AnimationWriters, RefuseFramesOfAnotherSizeAndSizesTheFormatCannotHold)
{
    for (const Format& format : kFormats) {
        VectorSink sink;
        const auto writer = format.make(sink, 8, 8);
        // A frame one row taller than the writer's size is refused.
        EXPECT_THROW(writer->addFrame(PixelBuffer(8, 9), {1, 1}), std::invalid_argument) << format.name;
    }
    VectorSink sink;
    EXPECT_THROW(WebpAnimationWriter(sink, kLargestWebpSide + 1, 1, kBlack), std::invalid_argument);
    // GIF stores each side in 16 bits, so a width of 65536 cannot be held.
    EXPECT_THROW(GifAnimationWriter(sink, 65536, 1), std::invalid_argument);
}

TEST(GifAnimation, ADelayBeyondWhatOneFrameHoldsGoesOnInEmptyFrames)
{
    VectorSink sink;
    GifAnimationWriter writer(sink, 4, 4);
    // 700 s is 70,000 hundredths, more than one frame's delay can hold. The writer adds a second
    // frame that keeps the same picture, and the total delay still comes to 70,000.
    writer.addFrame(Frame(4, 4, 3), {700, 1});  // 70,000 hundredths
    writer.finish();
    const auto animation = test::ReadGif(sink.bytes());
    ASSERT_TRUE(animation.has_value());
    ASSERT_EQ(animation->frames.size(), 2u);
    EXPECT_EQ(animation->frames[0].delay, GifAnimationWriter::kLongestDelay);
    EXPECT_EQ(animation->totalDelay(), 70000);
    EXPECT_EQ(test::DifferingPixels(animation->frames[1].picture, Frame(4, 4, 3)), 0);
}

TEST(WebpAnimation, ADurationBeyondWhatOneFrameHoldsGoesOnInFramesThatChangeNothing)
{
    VectorSink sink;
    WebpAnimationWriter writer(sink, 4, 4, kBlack);
    writer.addFrame(Frame(4, 4, 3), {1, 1});
    // This frame lasts from 1 s to 36,000 s, which is 35,999,000 ms. WebP frame durations are
    // 24-bit, at most 16,777,215 ms, so three frames are needed; all of them must show this same
    // picture.
    writer.addFrame(Frame(4, 4, 4), {10 * 3600, 1});  // ten hours: three frames' worth
    writer.finish();
    const auto animation = test::ReadWebp(sink.bytes());
    ASSERT_TRUE(animation.has_value());
    ASSERT_EQ(animation->frames.size(), 4u);
    EXPECT_EQ(animation->frames[0].delay, 1000);
    EXPECT_EQ(animation->frames[1].delay, (1 << 24) - 1);
    EXPECT_EQ(animation->totalDelay(), 10 * 3600 * 1000);
    for (std::size_t k = 1; k < 4; ++k)
        EXPECT_EQ(test::DifferingPixels(animation->frames[k].picture, Frame(4, 4, 4)), 0) << "frame " << k;
}

// Frames are encoded side by side, a few at a time, and put together in
// order: many frames of every compression decode to their pictures with
// their times.
TEST(WebpAnimation, FramesEncodedSideBySideComeOutInOrder)
{
    constexpr int kFrames = 23;
    // Each picture copies the one before and sets k more pixels, so the pictures differ from frame
    // to frame in growing amounts.
    std::vector<PixelBuffer> pictures{Frame(48, 36, 0)};
    for (int k = 1; k < kFrames; ++k) {
        pictures.push_back(pictures.back());
        for (int i = 0; i < k; ++i)
            pictures.back().set((k * 11 + i * 7) % 48, (k * 5 + i) % 36, WheelColor(k + i));
    }
    for (const Compression compression : {Compression::Fast, Compression::Default, Compression::Best}) {
        VectorSink sink;
        WebpAnimationWriter writer(sink, 48, 36, kWhite, compression);
        for (int k = 0; k < kFrames; ++k)
            writer.addFrame(pictures[static_cast<std::size_t>(k)], {k + 1, 25});
        writer.finish();
        const auto animation = test::ReadWebp(sink.bytes());
        ASSERT_TRUE(animation.has_value()) << static_cast<int>(compression);
        ASSERT_EQ(animation->frames.size(), static_cast<std::size_t>(kFrames));
        for (int k = 0; k < kFrames; ++k) {
            EXPECT_EQ(animation->frames[static_cast<std::size_t>(k)].delay, 40) << "frame " << k;
            EXPECT_EQ(test::DifferingPixels(animation->frames[static_cast<std::size_t>(k)].picture,
                                            pictures[static_cast<std::size_t>(k)]),
                      0)
                << "frame " << k << ", compression " << static_cast<int>(compression);
        }
    }
}

// The LZW code size of each image of a GIF, read from the file's blocks.
std::vector<int> CodeSizes(const std::vector<std::uint8_t>& gif)
{
    std::vector<int> sizes;
    // A GIF begins with a 6-byte header and a 7-byte screen descriptor. Byte 10 holds the flags:
    // if bit 0x80 is set, a global colour table of 3 · 2^(n+1) bytes follows, with n taken from
    // the low three bits.
    std::size_t at = 13;
    if (gif.size() < at)
        return sizes;
    if (gif[10] & 0x80)
        at += 3u << ((gif[10] & 7) + 1);
    // Data sub-blocks each start with their length byte, and a zero byte ends the run; the final
    // increment steps past that zero.
    const auto skipBlocks = [&] {
        while (at < gif.size() && gif[at] != 0)
            at += gif[at] + 1u;
        ++at;
    };
    while (at < gif.size() && gif[at] != 0x3B) {
        // 0x21 starts an extension. The introducer and the label are skipped, then its sub-blocks.
        if (gif[at] == 0x21) {
            at += 2;
            skipBlocks();
        } else if (gif[at] == 0x2C && at + 10 < gif.size()) {
            const std::uint8_t flags = gif[at + 9];
            at += 10;
            if (flags & 0x80)
                at += 3u << ((flags & 7) + 1);
            sizes.push_back(gif[at++]);
            skipBlocks();
        } else {
            // Any other byte ends the walk, so a damaged file yields only the sizes read before
            // it.
            break;
        }
    }
    return sizes;
}

// The colours a drawing's frames use come first in the colour table, so
// frames of few of them are stored in short codes; a frame with the
// legend's greys needs all eight bits.
TEST(GifAnimation, FramesOfTheFiguresFirstColoursTakeShortCodes)
{
    PixelBuffer picture(24, 16, kBlack);
    VectorSink sink;
    GifAnimationWriter writer(sink, 24, 16);
    writer.addFrame(picture, {1, 10});  // black alone
    picture.set(3, 3, WheelColor(0));
    writer.addFrame(picture, {2, 10});  // a first wheel colour, and "as before"
    picture.set(5, 5, WheelColor(19));
    writer.addFrame(picture, {3, 10});  // the last wheel colour
    picture.set(7, 7, 0x808080);
    writer.addFrame(picture, {4, 10});  // a grey of the legend's edges
    writer.finish();
    // Black and the first wheel colour come first in the table, so those frames need only GIF's
    // least code size of 2. The last wheel colour needs 5 bits, and the legend's grey needs all 8.
    EXPECT_EQ(CodeSizes(sink.bytes()), (std::vector<int>{2, 2, 5, 8}));
    const auto animation = test::ReadGif(sink.bytes());
    ASSERT_TRUE(animation.has_value());
    ASSERT_EQ(animation->frames.size(), 4u);
    // The last frame, built from every change before it, must decode to the full picture.
    EXPECT_EQ(test::DifferingPixels(animation->frames[3].picture, picture), 0);
}

} // namespace
} // namespace gyr
