#include "platform/RecordedSurface.h"

namespace gyr {
namespace {

template <class... Ts> struct Overloaded : Ts... {
    using Ts::operator()...;
};

} // namespace

void RecordedSurface::setPenColour(Colour c)
{
    pen_ = c;
    ops_.emplace_back(PenColour{c});
}

void RecordedSurface::setPenWidth(int width)
{
    penWidth_ = width;
    ops_.emplace_back(PenWidth{width});
}

void RecordedSurface::setBrushColour(Colour c)
{
    brush_ = c;
    ops_.emplace_back(BrushColour{c});
}

void RecordedSurface::rectangle(int x1, int y1, int x2, int y2) { ops_.emplace_back(Rectangle{x1, y1, x2, y2}); }

void RecordedSurface::moveTo(int x, int y) { ops_.emplace_back(MoveTo{x, y}); }

void RecordedSurface::lineTo(int x, int y) { ops_.emplace_back(LineTo{x, y}); }

void RecordedSurface::setFont(const FontSpec& font)
{
    font_ = font;
    ops_.emplace_back(Font{font});
}

void RecordedSurface::textOut(int x, int y, std::string_view text) { ops_.emplace_back(Text{x, y, std::string(text)}); }

void RecordedSurface::replay(Surface& target) const
{
    for (const Op& op : ops_)
        std::visit(Overloaded{
                       [&](const PenColour& o) { target.setPenColour(o.c); },
                       [&](const PenWidth& o) { target.setPenWidth(o.width); },
                       [&](const BrushColour& o) { target.setBrushColour(o.c); },
                       [&](const Rectangle& o) { target.rectangle(o.x1, o.y1, o.x2, o.y2); },
                       [&](const MoveTo& o) { target.moveTo(o.x, o.y); },
                       [&](const LineTo& o) { target.lineTo(o.x, o.y); },
                       [&](const Font& o) { target.setFont(o.font); },
                       [&](const Text& o) { target.textOut(o.x, o.y, o.text); },
                   },
                   op);
}

void RecordedSurface::clear()
{
    ops_.clear();
    pen_ = kBlack;
    penWidth_ = 1;
    brush_ = kWhite;
    font_ = {};
}

} // namespace gyr
