#pragma once
// A surface that keeps what is drawn on it and draws it again, in the same
// order, on another surface later. A page is recorded first and reaches the
// printer only when it was drawn to the end, so a drawing that fails half
// way never prints a half page.

#include "surface/SurfaceState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gyr {

// One operation as a surface was asked it, spelled out for reading.
struct SurfaceOp {
    enum Kind : std::uint8_t { PenColour, PenWidth, BrushColour, Rectangle, MoveTo, LineTo, Font, Text };
    // PenColour, PenWidth, BrushColour: a is the value. Rectangle: a, b, c, d
    // are x1, y1, x2, y2. MoveTo: a, b. LineTo: a, b, and c the pen colour.
    // Font: a height, b colour, c character set, text the face. Text: a, b,
    // c the brush colour, d the font height, text the text.
    Kind kind = PenColour;
    int a = 0, b = 0, c = 0, d = 0;
    std::string text = {};
};

class RecordedSurface final : public SurfaceState {
public:
    void setPenColour(Colour c) override;
    void setPenWidth(int width) override;
    void setBrushColour(Colour c) override;

    void rectangle(int x1, int y1, int x2, int y2) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;

    void setFont(const FontSpec& font) override;
    void textOut(int x, int y, std::string_view text) override;

    // Draws everything recorded so far on the target, in order.
    void replay(Surface& target) const;
    void clear();
    std::size_t size() const noexcept { return ops_.size(); }

    // Everything recorded so far, in order; and only the lines.
    std::vector<SurfaceOp> operations() const;
    std::vector<SurfaceOp> lines() const;

private:
    // A page of the largest figures holds millions of segments, so each
    // operation is a small fixed record; fonts and texts are kept aside and
    // referred to by index.
    using Kind = SurfaceOp::Kind;
    struct Op {
        Kind kind;
        int a = 0, b = 0, c = 0, d = 0;
    };
    void add(Kind kind, int a = 0, int b = 0, int c = 0, int d = 0) { ops_.push_back({kind, a, b, c, d}); }

    std::vector<Op> ops_;
    std::vector<FontSpec> fonts_;
    std::vector<std::string> texts_;
};

} // namespace gyr
