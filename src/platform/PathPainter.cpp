/*
 * Paints line segments into a pixel buffer, leaving pixels inside excluded rectangles untouched.
 * Walk chooses one of three ways to walk a segment, depending on the pen width and on whether any
 * rectangle is excluded. ShortSegmentSteps builds, once, a table of the pixels walked by every
 * segment from the origin to an offset of at most kShort in each direction.
 */
#include "platform/PathPainter.h"

#include "platform/LineWalk.h"

#include <algorithm>

namespace gyr {

const PathPainter::ShortSteps& PathPainter::ShortSegmentSteps()
{
    static const ShortSteps table = [] {
        ShortSteps t{};
        for (int dy = -kShort; dy <= kShort; ++dy) {
            for (int dx = -kShort; dx <= kShort; ++dx) {
                // Offsets are shifted by kShort, so the slot for (-kShort, -kShort) is index 0 and
                // rows follow dy.
                auto& steps = t[static_cast<std::size_t>((dy + kShort) * kSide + dx + kShort)];
                std::size_t k = 0;
                // The box's right and bottom are one past the last pixel, so it spans -kShort to
                // kShort inclusive and no step of a short segment is clipped.
                WalkSegment(0, 0, dx, dy, PixelBox{-kShort, -kShort, kShort + 1, kShort + 1},
                            [&](std::int64_t x, std::int64_t y) {
                                steps[k++] = {static_cast<int>(x), static_cast<int>(y)};
                            });
            }
        }
        return t;
    }();
    return table;
}

// A pen wider than one pixel paints a square of its width around each pixel
// of the walk; a one-pixel pen paints the pixel itself.
void PathPainter::Walk(PixelBuffer& buffer, int penWidth, const std::vector<PixelRect>& excluded, int x0, int y0,
                       int x1, int y1, Colour colour)
{
    const std::int64_t w = penWidth;
    // The box reaches a pen width beyond each edge, so a wide pen centred just outside the buffer
    // still paints its inner part.
    PixelBox box{-w, -w, buffer.width() + w, buffer.height() + w};
    if (penWidth > 1) {
        // For width 4, lo = -2 and hi = 2, so the square covers offsets -2..1; an even width leans
        // up and left.
        const int lo = -(penWidth / 2);
        const int hi = lo + penWidth;
        WalkSegment(x0, y0, x1, y1, box, [&](std::int64_t x, std::int64_t y) {
            for (int dy = lo; dy < hi; ++dy)
                for (int dx = lo; dx < hi; ++dx)
                    PaintPixel(buffer, excluded, static_cast<int>(x) + dx, static_cast<int>(y) + dy, colour);
        });
        return;
    }
    // A one-pixel pen needs only the pixels inside the buffer.
    box.left = std::max<std::int64_t>(box.left, 0);
    box.top = std::max<std::int64_t>(box.top, 0);
    box.right = std::min<std::int64_t>(box.right, buffer.width());
    box.bottom = std::min<std::int64_t>(box.bottom, buffer.height());
    if (!excluded.empty()) {
        WalkSegment(x0, y0, x1, y1, box, [&](std::int64_t x, std::int64_t y) {
            PaintPixel(buffer, excluded, static_cast<int>(x), static_cast<int>(y), colour);
        });
        return;
    }
    // With nothing excluded and the box inside the buffer, pixels are written straight into memory
    // with the alpha byte set to opaque.
    std::uint32_t* const pixels = buffer.data();
    const std::int64_t stride = buffer.width();
    const std::uint32_t value = 0xFF000000u | colour;
    WalkSegment(x0, y0, x1, y1, box,
                [pixels, stride, value](std::int64_t x, std::int64_t y) { pixels[y * stride + x] = value; });
}

} // namespace gyr
