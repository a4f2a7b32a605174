#pragma once
// A surface that passes everything on to another and counts the segments
// drawn on it (each line to a point, each point of a path), calling back
// each time the count reaches one of its marks: the frames of a drawing
// animation are taken there, while the figure is drawn once, in step order.
//
// It offers no pixel surface of its own, so the tracer draws on it in step
// order on one thread, never in parallel layers.

#include "surface/Surface.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace gyr::cli {

class SegmentTap final : public Surface {
public:
    // marks: segment counts in rising order; atMark(i) runs when the
    // count reaches marks[i], after that segment is drawn.
    SegmentTap(Surface& inner, std::vector<std::int64_t> marks = {},
               std::function<void(std::size_t)> atMark = {});

    std::int64_t segments() const noexcept { return segments_; }
    // Marks not reached yet.
    std::size_t nextMark() const noexcept { return next_; }

    void setPenColour(Colour c) override { inner_.setPenColour(c); }
    Colour penColour() const override { return inner_.penColour(); }
    void setPenWidth(int width) override { inner_.setPenWidth(width); }
    int penWidth() const override { return inner_.penWidth(); }
    void setBrushColour(Colour c) override { inner_.setBrushColour(c); }
    Colour brushColour() const override { return inner_.brushColour(); }
    void rectangle(int x1, int y1, int x2, int y2) override { inner_.rectangle(x1, y1, x2, y2); }
    void moveTo(int x, int y) override { inner_.moveTo(x, y); }
    void lineTo(int x, int y) override;
    void drawPath(std::span<const PathPoint> points) override;
    void setFont(const FontSpec& font) override { inner_.setFont(font); }
    const FontSpec& font() const override { return inner_.font(); }
    void textOut(int x, int y, std::string_view text) override { inner_.textOut(x, y, text); }

private:
    void passMarks();

    Surface& inner_;
    std::vector<std::int64_t> marks_;
    std::function<void(std::size_t)> atMark_;
    std::size_t next_ = 0;
    std::int64_t segments_ = 0;
};

} // namespace gyr::cli
