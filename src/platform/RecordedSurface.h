#pragma once
// A surface that keeps what is drawn on it and draws it again, in the same
// order, on another surface later. A page is recorded first and reaches the
// printer only when it was drawn to the end, so a drawing that fails half
// way never prints a half page.

#include "platform/Surface.h"

#include <string>
#include <variant>
#include <vector>

namespace gyr {

class RecordedSurface final : public Surface {
public:
    void setPenColour(Colour c) override;
    Colour penColour() const override { return pen_; }
    void setPenWidth(int width) override;
    int penWidth() const override { return penWidth_; }
    void setBrushColour(Colour c) override;
    Colour brushColour() const override { return brush_; }

    void rectangle(int x1, int y1, int x2, int y2) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;

    void setFont(const FontSpec& font) override;
    const FontSpec& font() const override { return font_; }
    void textOut(int x, int y, std::string_view text) override;

    // Draws everything recorded so far on the target, in order.
    void replay(Surface& target) const;
    void clear();
    std::size_t size() const noexcept { return ops_.size(); }

private:
    struct PenColour { Colour c; };
    struct PenWidth { int width; };
    struct BrushColour { Colour c; };
    struct Rectangle { int x1, y1, x2, y2; };
    struct MoveTo { int x, y; };
    struct LineTo { int x, y; };
    struct Font { FontSpec font; };
    struct Text { int x, y; std::string text; };
    using Op = std::variant<PenColour, PenWidth, BrushColour, Rectangle, MoveTo, LineTo, Font, Text>;

    std::vector<Op> ops_;
    Colour pen_ = kBlack;
    int penWidth_ = 1;
    Colour brush_ = kWhite;
    FontSpec font_;
};

} // namespace gyr
