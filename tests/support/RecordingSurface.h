/*
 * Records each setter and drawing call made on it as a SurfaceOp appended to the public ops
 * vector, in call order, while keeping the pen colour, pen width, brush colour and font so that
 * the getters return what was last set. A test draws onto it and then compares ops, or only the
 * line-to entries that lines() picks out, with what it expects.
 */
#pragma once
// A surface that records every operation, for checking what a drawing did
// and in which order.

#include "platform/Surface.h"

#include <string>
#include <vector>

namespace gyr::test {

struct SurfaceOp {
    // The meaning of a to d and text depends on kind: a colour or width in a, rectangle corners in
    // a to d, a point in a and b, and a font face or drawn text in text.
    enum Kind { PenColour, PenWidth, BrushColour, Rectangle, MoveTo, LineTo, Font, Text } kind;
    int a = 0, b = 0, c = 0, d = 0;
    std::string text = {};
};

class RecordingSurface : public Surface {
public:
    std::vector<SurfaceOp> ops;

    void setPenColour(Colour c) override
    {
        pen_ = c;
        ops.push_back({SurfaceOp::PenColour, static_cast<int>(c)});
    }
    Colour penColour() const override { return pen_; }
    void setPenWidth(int w) override
    {
        width_ = w;
        ops.push_back({SurfaceOp::PenWidth, w});
    }
    int penWidth() const override { return width_; }
    void setBrushColour(Colour c) override
    {
        brush_ = c;
        ops.push_back({SurfaceOp::BrushColour, static_cast<int>(c)});
    }
    Colour brushColour() const override { return brush_; }
    void rectangle(int x1, int y1, int x2, int y2) override { ops.push_back({SurfaceOp::Rectangle, x1, y1, x2, y2}); }
    void moveTo(int x, int y) override { ops.push_back({SurfaceOp::MoveTo, x, y}); }
    // Stores the pen colour in force in c, so a colour change between two lines shows on each
    // line's op.
    void lineTo(int x, int y) override { ops.push_back({SurfaceOp::LineTo, x, y, static_cast<int>(pen_)}); }
    void setFont(const FontSpec& f) override
    {
        font_ = f;
        // Holds the height in a, the colour in b, the charset in c and the face in text.
        ops.push_back({SurfaceOp::Font, f.height, static_cast<int>(f.colour), f.charset, 0, f.face});
    }
    const FontSpec& font() const override { return font_; }
    void textOut(int x, int y, std::string_view t) override
    {
        // Stores the brush colour in c and the font height in d, not the font's colour.
        ops.push_back({SurfaceOp::Text, x, y, static_cast<int>(brush_), static_cast<int>(font_.height), std::string(t)});
    }

    // The line-to operations in order: point and pen colour of each.
    std::vector<SurfaceOp> lines() const
    {
        std::vector<SurfaceOp> out;
        for (const auto& op : ops)
            if (op.kind == SurfaceOp::LineTo)
                out.push_back(op);
        return out;
    }

private:
    // The state before any setter is called: a black pen of width 1 and a white brush.
    Colour pen_ = kBlack;
    Colour brush_ = kWhite;
    int width_ = 1;
    FontSpec font_;
};

} // namespace gyr::test
