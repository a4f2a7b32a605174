// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/SvgSurface.h"

#include "output/HeldSettings.h"
#include "output/XmlText.h"
#include "surface/RectangleRule.h"

#include <charconv>
#include <cmath>

namespace gyr {
namespace {

// After each drawing call the buffer goes to the sink once it reaches 1 MiB; finish() writes
// whatever is left.
constexpr std::size_t kFlushBytes = std::size_t{1} << 20;
// The size of the default font: 12 points at 96 pixels per inch.
constexpr int kDefaultEmPixels = 16;

void AppendInt(std::string& s, long long v)
{
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v);
    s.append(digits, end);
}

// Up to three decimals, without trailing zeros.
void AppendReal(std::string& s, double v)
{
    char digits[48];
    // The value is printed fixed to three decimals, and zeros and the point are trimmed only when
    // there is a point: 16.000 gives "16", 12.500 gives "12.5".
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, 3);
    std::string_view text(digits, static_cast<std::size_t>(end - digits));
    if (text.find('.') != std::string_view::npos) {
        while (text.back() == '0')
            text.remove_suffix(1);
        if (text.back() == '.')
            text.remove_suffix(1);
    }
    s += text;
}

void AppendColour(std::string& s, Colour c)
{
    // The low 24 bits become six hex digits, most significant first, so 0xFF8000 gives "#FF8000".
    // All seven characters are appended and no terminator is needed.
    constexpr char kDigits[] = "0123456789ABCDEF";
    char hex[7] = {'#'};
    for (int i = 0; i < 6; ++i)
        hex[1 + i] = kDigits[(c >> (20 - 4 * i)) & 0xFu];
    s.append(hex, sizeof hex);
}

void AppendRect(std::string& s, const PixelRect& r, Colour fill)
{
    s += "<rect x=\"";
    AppendInt(s, r.left);
    s += "\" y=\"";
    AppendInt(s, r.top);
    s += "\" width=\"";
    // Subtracting in long long means a wide rectangle's width cannot overflow int.
    AppendInt(s, static_cast<long long>(r.right) - r.left);
    s += "\" height=\"";
    AppendInt(s, static_cast<long long>(r.bottom) - r.top);
    s += "\" fill=\"";
    AppendColour(s, fill);
    s += "\"/>\n";
}

// The face first, then its metric twin and the usual serif fallbacks. The
// face goes inside a CSS string, so characters that would end it are left
// out.
std::string FontFamilyOf(const std::string& face)
{
    std::string clean;
    // Quotes, backslash and semicolon are dropped. A face made only of them leaves just the
    // fallbacks.
    for (const char c : face)
        if (c != '\'' && c != '"' && c != '\\' && c != ';')
            clean += c;
    std::string family;
    if (!clean.empty())
        family = "'" + clean + "', ";
    return family + "'Liberation Serif', Tinos, Times, serif";
}

} // namespace

SvgFontSize SvgFontSizeOf(int fontHeight)
{
    using M = SerifMetrics;
    // This is the cell height (ascent plus descent) as a fraction of the em.
    constexpr double kCellPerEm = static_cast<double>(M::kAscent + M::kDescent) / M::kUnitsPerEm;
    SvgFontSize size;
    if (fontHeight > 0) {
        // The cell is exactly the height asked, as on the pixel picture.
        size.cellHeight = fontHeight;
        size.em = fontHeight / kCellPerEm;
        size.ascent = static_cast<int>(std::lround(static_cast<double>(fontHeight) * M::kAscent / (M::kAscent + M::kDescent)));
        return size;
    }
    // A negative height is the em size itself and zero means 16 pixels. Ascent and cell height are
    // then rounded from the em.
    size.em = fontHeight < 0 ? -static_cast<double>(fontHeight) : kDefaultEmPixels;
    size.ascent = static_cast<int>(std::lround(size.em * M::kAscent / M::kUnitsPerEm));
    size.cellHeight = static_cast<int>(std::lround(size.em * kCellPerEm));
    return size;
}

SvgSurface::SvgSurface(ByteSink& out, int width, int height, Colour canvas, TextWidth textWidth, std::string_view title,
                       std::string_view settings)
    : out_(out), textWidth_(std::move(textWidth))
{
    buffer_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
    AppendInt(buffer_, width);
    buffer_ += "\" height=\"";
    AppendInt(buffer_, height);
    buffer_ += "\" viewBox=\"0 0 ";
    AppendInt(buffer_, width);
    buffer_ += ' ';
    AppendInt(buffer_, height);
    buffer_ += "\">\n";
    // elements_ counts each element written, including this svg element, the title, the metadata
    // and the background; WriteSvgPicture reports the total.
    ++elements_;
    if (!title.empty()) {
        buffer_ += "<title>" + XmlEscaped(title) + "</title>\n";
        ++elements_;
    }
    if (!settings.empty()) {
        buffer_ += "<metadata id=\"" + std::string(kSettingsKeyword) + "\">" + XmlEscaped(settings, false) + "</metadata>\n";
        ++elements_;
    }
    // The canvas colour is painted as a rectangle over the whole page.
    AppendRect(buffer_, {0, 0, width, height}, canvas);
    ++elements_;
}

void SvgSurface::rectangle(int x1, int y1, int x2, int y2)
{
    // A rectangle stands outside any pen group, so the open path and group are closed first.
    closeRun();
    closeGroup();
    const auto areas = RectangleAreasOf(x1, y1, x2, y2, penWidth_);
    // When RectangleAreasOf gives no areas, nothing is drawn.
    if (!areas)
        return;
    AppendRect(buffer_, areas->outline, pen_);
    ++elements_;
    const PixelRect& inside = areas->inside;
    // The inside is painted separately only when its colour differs from the pen's and it has
    // area.
    if (brush_ != pen_ && inside.right > inside.left && inside.bottom > inside.top) {
        AppendRect(buffer_, inside, brush_);
        ++elements_;
    }
    flushIfFull();
}

void SvgSurface::moveTo(int x, int y)
{
    // The run ends here, so the next line starts a new path element at (x_, y_).
    closeRun();
    x_ = x;
    y_ = y;
}

void SvgSurface::lineTo(int x, int y)
{
    lineToPoint(x, y);
    flushIfFull();
}

void SvgSurface::drawPath(std::span<const PathPoint> points)
{
    for (const PathPoint& p : points) {
        // Each point sets the pen colour, so a change of colour within the path starts a new path
        // element in lineToPoint.
        pen_ = p.colour;
        lineToPoint(p.x, p.y);
    }
    flushIfFull();
}

// A segment of no length paints nothing on a pixel picture, so it adds
// nothing here either.
void SvgSurface::lineToPoint(int x, int y)
{
    if (x == x_ && y == y_)
        return;
    // A new path element starts when none is open, the colour has changed or the pen width has; a
    // width of 0 counts as 1.
    if (!runOpen_ || runColour_ != pen_ || groupWidth_ != std::max(penWidth_, 1))
        startRun();
    // Points after the opening "M" are absolute and read as implicit lines.
    buffer_ += ' ';
    AppendInt(buffer_, x);
    buffer_ += ' ';
    AppendInt(buffer_, y);
    x_ = x;
    y_ = y;
}

// Paths stand in a group of their pen width. A pen of odd width paints a
// square of pixels centred on the pixel's middle, one of even width on its
// top-left corner; the group's offset puts the stroke's centre line there.
void SvgSurface::openGroup(int width)
{
    closeRun();
    // A group of the same width stays open and only the run is closed, so consecutive paths of one
    // width share a group.
    if (groupWidth_ == width)
        return;
    closeGroup();
    buffer_ += "<g fill=\"none\" stroke-width=\"";
    AppendInt(buffer_, width);
    buffer_ += "\" stroke-linecap=\"square\" stroke-linejoin=\"round\"";
    // For width 3, the half-pixel shift puts the centre line of a stroke from x to x+0.5, the
    // pixel's middle.
    if (width % 2 == 1)
        buffer_ += " transform=\"translate(0.5 0.5)\"";
    buffer_ += ">\n";
    groupWidth_ = width;
    ++elements_;
}

void SvgSurface::startRun()
{
    openGroup(std::max(penWidth_, 1));
    ++elements_;
    buffer_ += "<path stroke=\"";
    AppendColour(buffer_, pen_);
    // The path begins at the current point, where the last move or line left it.
    buffer_ += "\" d=\"M";
    AppendInt(buffer_, x_);
    buffer_ += ' ';
    AppendInt(buffer_, y_);
    runOpen_ = true;
    runColour_ = pen_;
}

void SvgSurface::strokePath(Colour colour, int penWidth, bool flatEnds, std::string_view data)
{
    openGroup(std::max(penWidth, 1));
    buffer_ += "<path stroke=\"";
    AppendColour(buffer_, colour);
    if (flatEnds)
        buffer_ += "\" stroke-linecap=\"butt";
    buffer_ += "\" d=\"";
    buffer_ += data;
    buffer_ += "\"/>\n";
    ++elements_;
    flushIfFull();
}

void SvgSurface::closeRun()
{
    if (!runOpen_)
        return;
    // This closes the d attribute and the path element that startRun opened.
    buffer_ += "\"/>\n";
    runOpen_ = false;
}

void SvgSurface::closeGroup()
{
    closeRun();
    if (groupWidth_ == 0)
        return;
    buffer_ += "</g>\n";
    groupWidth_ = 0;
}

// The point is the top-left corner of the first character cell; the text
// stands on its baseline, the cell's ascent below.
void SvgSurface::textOut(int x, int y, std::string_view text)
{
    closeGroup();
    const SvgFontSize size = SvgFontSizeOf(font_.height);
    // Without a textWidth, or with a width of 0, the text gets neither a background box nor a
    // textLength.
    const int width = textWidth_ ? textWidth_(font_, text) : 0;
    if (width > 0) {
        // The cell behind the text is filled with the brush colour: the measured width by the cell
        // height.
        AppendRect(buffer_, {x, y, x + width, y + size.cellHeight}, brush_);
        ++elements_;
    }
    ++elements_;
    buffer_ += "<text x=\"";
    AppendInt(buffer_, x);
    buffer_ += "\" y=\"";
    // The baseline lies the ascent below the top of the cell.
    AppendInt(buffer_, static_cast<long long>(y) + size.ascent);
    buffer_ += "\" font-family=\"" + XmlEscaped(FontFamilyOf(font_.face)) + "\" font-size=\"";
    AppendReal(buffer_, size.em);
    buffer_ += "\" fill=\"";
    AppendColour(buffer_, font_.colour);
    buffer_ += '"';
    if (width > 0) {
        buffer_ += " textLength=\"";
        AppendInt(buffer_, width);
        // spacingAndGlyphs stretches or squeezes the text to exactly the measured width, so it
        // fills the box drawn behind it.
        buffer_ += "\" lengthAdjust=\"spacingAndGlyphs\"";
    }
    buffer_ += " xml:space=\"preserve\">" + XmlEscaped(text) + "</text>\n";
    flushIfFull();
}

void SvgSurface::finish()
{
    // A second call writes nothing, so the closing tag appears once.
    if (finished_)
        return;
    closeGroup();
    buffer_ += "</svg>\n";
    finished_ = true;
    flush();
}

void SvgSurface::flushIfFull()
{
    if (buffer_.size() >= kFlushBytes)
        flush();
}

void SvgSurface::flush()
{
    // The whole buffer goes out in one write and is then emptied.
    out_.write({reinterpret_cast<const std::uint8_t*>(buffer_.data()), buffer_.size()});
    buffer_.clear();
}

} // namespace gyr
