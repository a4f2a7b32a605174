#pragma once
// The surface of a printer page: draws through a painter that is active on
// the page, in printer pixels with the origin at the top left of the
// printable area.

#include "platform/Surface.h"

class QPainter;

namespace gyr {

class PrinterSurface final : public Surface {
public:
    explicit PrinterSurface(QPainter& painter);

    void setPenColour(Colour c) override;
    Colour penColour() const override { return pen_; }
    void setPenWidth(int width) override;
    int penWidth() const override { return penWidth_; }
    void setBrushColour(Colour c) override { brush_ = c; }
    Colour brushColour() const override { return brush_; }

    void rectangle(int x1, int y1, int x2, int y2) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;

    void setFont(const FontSpec& font) override { font_ = font; }
    const FontSpec& font() const override { return font_; }
    void textOut(int x, int y, std::string_view text) override;

private:
    void applyPen();

    QPainter& painter_;
    Colour pen_ = kBlack;
    int penWidth_ = 1;
    Colour brush_ = kWhite;
    FontSpec font_;
    int x_ = 0;
    int y_ = 0;
};

} // namespace gyr
