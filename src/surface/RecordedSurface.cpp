#include "surface/RecordedSurface.h"

namespace gyr {

void RecordedSurface::setPenColour(Colour c)
{
    pen_ = c;
    add(SurfaceOp::PenColour, static_cast<int>(c));
}

void RecordedSurface::setPenWidth(int width)
{
    penWidth_ = width;
    add(SurfaceOp::PenWidth, width);
}

void RecordedSurface::setBrushColour(Colour c)
{
    brush_ = c;
    add(SurfaceOp::BrushColour, static_cast<int>(c));
}

void RecordedSurface::rectangle(int x1, int y1, int x2, int y2) { add(SurfaceOp::Rectangle, x1, y1, x2, y2); }

void RecordedSurface::moveTo(int x, int y)
{
    SurfaceState::moveTo(x, y);
    add(SurfaceOp::MoveTo, x, y);
}

void RecordedSurface::lineTo(int x, int y)
{
    SurfaceState::moveTo(x, y);
    add(SurfaceOp::LineTo, x, y);
}

void RecordedSurface::setFont(const FontSpec& font)
{
    font_ = font;
    fonts_.push_back(font);
    add(SurfaceOp::Font, static_cast<int>(fonts_.size() - 1));
}

void RecordedSurface::textOut(int x, int y, std::string_view text)
{
    texts_.emplace_back(text);
    add(SurfaceOp::Text, x, y, static_cast<int>(texts_.size() - 1));
}

void RecordedSurface::replay(Surface& target) const
{
    for (const Op& op : ops_) {
        switch (op.kind) {
        case SurfaceOp::PenColour: target.setPenColour(static_cast<Colour>(op.a)); break;
        case SurfaceOp::PenWidth: target.setPenWidth(op.a); break;
        case SurfaceOp::BrushColour: target.setBrushColour(static_cast<Colour>(op.a)); break;
        case SurfaceOp::Rectangle: target.rectangle(op.a, op.b, op.c, op.d); break;
        case SurfaceOp::MoveTo: target.moveTo(op.a, op.b); break;
        case SurfaceOp::LineTo: target.lineTo(op.a, op.b); break;
        case SurfaceOp::Font: target.setFont(fonts_[static_cast<std::size_t>(op.a)]); break;
        case SurfaceOp::Text: target.textOut(op.a, op.b, texts_[static_cast<std::size_t>(op.c)]); break;
        }
    }
}

std::vector<SurfaceOp> RecordedSurface::operations() const
{
    std::vector<SurfaceOp> out;
    out.reserve(ops_.size());
    Colour pen = kBlack;
    Colour brush = kWhite;
    int fontHeight = 0;
    for (const Op& op : ops_) {
        SurfaceOp spelled{op.kind, op.a, op.b, op.c, op.d};
        switch (op.kind) {
        case SurfaceOp::PenColour: pen = static_cast<Colour>(op.a); break;
        case SurfaceOp::BrushColour: brush = static_cast<Colour>(op.a); break;
        case SurfaceOp::LineTo: spelled.c = static_cast<int>(pen); break;
        case SurfaceOp::Font: {
            const FontSpec& font = fonts_[static_cast<std::size_t>(op.a)];
            fontHeight = font.height;
            spelled = {op.kind, font.height, static_cast<int>(font.colour), font.charset, 0, font.face};
            break;
        }
        case SurfaceOp::Text:
            spelled = {op.kind, op.a, op.b, static_cast<int>(brush), fontHeight, texts_[static_cast<std::size_t>(op.c)]};
            break;
        default: break;
        }
        out.push_back(std::move(spelled));
    }
    return out;
}

std::vector<SurfaceOp> RecordedSurface::lines() const
{
    std::vector<SurfaceOp> out;
    for (SurfaceOp& op : operations())
        if (op.kind == SurfaceOp::LineTo)
            out.push_back(std::move(op));
    return out;
}

void RecordedSurface::clear()
{
    // A printed page can be hundreds of megabytes: give the memory back.
    ops_ = {};
    fonts_ = {};
    texts_ = {};
    pen_ = kBlack;
    penWidth_ = 1;
    brush_ = kWhite;
    font_ = {};
    x_ = 0;
    y_ = 0;
}

} // namespace gyr
