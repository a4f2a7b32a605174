/*
 * Records each drawing call, in call order, as an operation of one kind with up to four integer
 * arguments, and replay sends the operations in that order to another surface. Fonts and texts are
 * not integers, so they are kept in their own lists and the operation holds their index there. The
 * colour and width setters and setFont also keep the current value, so the getters answer without
 * a replay. clear drops the recording and puts pen, brush, font and position back to their
 * starting values.
 */
#include "platform/RecordedSurface.h"

namespace gyr {

void RecordedSurface::setPenColour(Colour c)
{
    pen_ = c;
    add(Kind::PenColour, static_cast<int>(c));
}

void RecordedSurface::setPenWidth(int width)
{
    penWidth_ = width;
    add(Kind::PenWidth, width);
}

void RecordedSurface::setBrushColour(Colour c)
{
    brush_ = c;
    add(Kind::BrushColour, static_cast<int>(c));
}

void RecordedSurface::rectangle(int x1, int y1, int x2, int y2) { add(Kind::Rectangle, x1, y1, x2, y2); }

void RecordedSurface::moveTo(int x, int y)
{
    SurfaceState::moveTo(x, y);
    // The position is kept before recording, so the state reads the same whether or not the page
    // is replayed.
    add(Kind::MoveTo, x, y);
}

void RecordedSurface::lineTo(int x, int y)
{
    // A line leaves the position at its end, through the same call that moveTo uses.
    SurfaceState::moveTo(x, y);
    add(Kind::LineTo, x, y);
}

void RecordedSurface::setFont(const FontSpec& font)
{
    font_ = font;
    fonts_.push_back(font);
    // The index is the font's place in fonts_: the first setFont records 0, and replay reads
    // fonts_[0].
    add(Kind::Font, static_cast<int>(fonts_.size() - 1));
}

void RecordedSurface::textOut(int x, int y, std::string_view text)
{
    texts_.emplace_back(text);
    // Each text is stored again, even when it repeats, and the operation holds its place in
    // texts_.
    add(Kind::Text, x, y, static_cast<int>(texts_.size() - 1));
}

void RecordedSurface::replay(Surface& target) const
{
    for (const Op& op : ops_) {
        switch (op.kind) {
        // Colours travel through the int argument and are cast back here.
        case Kind::PenColour: target.setPenColour(static_cast<Colour>(op.a)); break;
        case Kind::PenWidth: target.setPenWidth(op.a); break;
        case Kind::BrushColour: target.setBrushColour(static_cast<Colour>(op.a)); break;
        case Kind::Rectangle: target.rectangle(op.a, op.b, op.c, op.d); break;
        case Kind::MoveTo: target.moveTo(op.a, op.b); break;
        case Kind::LineTo: target.lineTo(op.a, op.b); break;
        case Kind::Font: target.setFont(fonts_[static_cast<std::size_t>(op.a)]); break;
        case Kind::Text: target.textOut(op.a, op.b, texts_[static_cast<std::size_t>(op.c)]); break;
        }
    }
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
