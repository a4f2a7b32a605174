// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/PdfStrokeContent.h"

#include "surface/RectangleRule.h"
#include "system/Workers.h"

#include <libdeflate.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <new>

namespace gyr {
namespace {

// Segments in one path at most; a longer run goes on in the next path from
// the point before its last one, so that no join is lost where it breaks.
constexpr int kMostSegmentsPerPath = 1000;
constexpr std::size_t kFlushBytes = std::size_t{1} << 20;
// Operators per part of the stream, compressed on their own.
constexpr std::size_t kPartBytes = std::size_t{4} << 20;

// One part deflated into a zlib stream.
std::string Deflated(const std::string& text, int level)
{
    const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
        libdeflate_alloc_compressor(level), &libdeflate_free_compressor);
    if (!compressor)
        throw std::bad_alloc();
    std::string out(libdeflate_zlib_compress_bound(compressor.get(), text.size()), '\0');
    out.resize(libdeflate_zlib_compress(compressor.get(), text.data(), text.size(), out.data(), out.size()));
    return out;
}

// Gathers the operators into parts of a few megabytes, each deflated as
// soon as it is full, on other threads while the next one is written.
class PartCompressor {
public:
    explicit PartCompressor(int level)
        : level_(level), inFlight_(WorkerThreads())
    {
    }

    void add(std::string_view text, bool last)
    {
        part_.append(text);
        if (part_.size() >= kPartBytes || (last && !part_.empty()))
            launch();
    }

    // The parts, deflated, in order.
    std::vector<std::string> take()
    {
        while (!pending_.empty())
            collect();
        return std::move(done_);
    }

private:
    void launch()
    {
        if (static_cast<int>(pending_.size()) >= inFlight_)
            collect();
        auto text = std::make_shared<std::string>(std::move(part_));
        part_ = {};
        part_.reserve(kPartBytes + kFlushBytes);
        pending_.push_back(InBackground([text, level = level_] { return Deflated(*text, level); }));
    }
    void collect()
    {
        done_.push_back(pending_.front().get());
        pending_.pop_front();
    }

    int level_;
    int inFlight_;
    std::string part_;
    std::deque<std::future<std::string>> pending_;
    std::vector<std::string> done_;
};

// Writes operators into a buffer that it hands on a megabyte at a time.
class Operators {
public:
    explicit Operators(std::function<void(std::string_view, bool)> sink) : sink_(std::move(sink))
    {
        text_.reserve(kFlushBytes + 256);
    }

    Operators& operator<<(std::string_view s)
    {
        text_.append(s);
        return *this;
    }
    Operators& operator<<(char c)
    {
        text_.push_back(c);
        return *this;
    }
    Operators& number(int v, std::string_view after = " ")
    {
        char buffer[16];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
        text_.append(buffer, end);
        text_.append(after);
        return *this;
    }
    // A real as Qt's PDF pages write them, cut (not rounded) after nine
    // significant digits, so that the page's parts meet exactly.
    Operators& real(double v)
    {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.17f", v < 0 ? -v : v);
        std::string digits(buffer);
        const std::size_t point = digits.find('.');
        std::size_t kept = 0, end = 0;
        for (std::size_t i = 0; i < digits.size() && kept < 9; ++i) {
            if (digits[i] == '.')
                continue;
            if (kept > 0 || digits[i] != '0' || i > point)
                ++kept;
            end = i + 1;
        }
        digits.resize(std::max(end, point));
        if (v < 0)
            text_.push_back('-');
        text_.append(digits);
        text_.push_back(' ');
        return *this;
    }
    // A colour channel 0 … 255 as a fraction that comes back to the same
    // byte: "0", "1" or four decimals.
    Operators& channel(unsigned v)
    {
        if (v == 0 || v == 255) {
            text_.append(v == 0 ? "0 " : "1 ");
            return *this;
        }
        const unsigned tenThousandths = (v * 20000 + 255) / 510;
        char digits[8] = {'.', char('0' + tenThousandths / 1000), char('0' + tenThousandths / 100 % 10),
                          char('0' + tenThousandths / 10 % 10), char('0' + tenThousandths % 10)};
        std::size_t n = 5;
        while (digits[n - 1] == '0')
            --n;
        text_.append(digits, n);
        text_.push_back(' ');
        return *this;
    }
    Operators& colour(Colour c, std::string_view op)
    {
        channel((c >> 16) & 0xFF).channel((c >> 8) & 0xFF).channel(c & 0xFF);
        text_.append(op);
        text_.push_back('\n');
        return *this;
    }
    // A pixel's coordinates, and a half more for its centre.
    Operators& point(int x, int y, bool centre, char op)
    {
        const std::string_view after = centre ? ".5 " : " ";
        number(x, after).number(y, after);
        return ending(op);
    }
    // A point between pixels, to a thousandth.
    Operators& point(double x, double y, char op)
    {
        coordinate(x).coordinate(y);
        return ending(op);
    }

    void finish() { sink_(text_, true); }

private:
    Operators& coordinate(double v)
    {
        char buffer[32];
        char* end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 3).ptr;
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
        const std::string_view digits(buffer, static_cast<std::size_t>(end - buffer));
        text_.append(digits == "-0" ? "0" : digits);
        text_.push_back(' ');
        return *this;
    }
    Operators& ending(char op)
    {
        text_.push_back(op);
        text_.push_back('\n');
        maybeFlush();
        return *this;
    }

    void maybeFlush()
    {
        if (text_.size() >= kFlushBytes) {
            sink_(text_, false);
            text_.clear();
        }
    }

    std::function<void(std::string_view, bool)> sink_;
    std::string text_;
};

// Walks the page and writes it.
class StrokeWriter {
public:
    StrokeWriter(Operators& out, const std::vector<bool>& hidden, const StrokePen& pen)
        : out_(out), hidden_(hidden), pen_(pen)
    {
        path_.reserve(kMostSegmentsPerPath + 1);
    }

    void rectangle(const StrokeItem& r)
    {
        const auto areas = RectangleAreasOf(r.x1, r.y1, r.x2, r.y2, r.penWidth);
        if (!areas)
            return;
        leaveLines();
        fill(areas->outline, r.pen);
        if (areas->inside.right > areas->inside.left && areas->inside.bottom > areas->inside.top)
            fill(areas->inside, r.brush);
    }

    void lines(const StrokeItem& item)
    {
        centre_ = pen_.offsetFor(item.penWidth) != 0;
        width_ = StrokePen::widthOf(item.penWidth);
        bool previousShown = false;
        ForEachDrawnSegment(item, [&](const DrawnSegment& s) {
            const bool shown = segment_ >= hidden_.size() || !hidden_[segment_];
            ++segment_;
            if (!shown) {
                previousShown = false;
                return;
            }
            if (previousShown && s.joinedBefore) {
                if (path_.size() == kMostSegmentsPerPath + 1) {
                    // Too long a path: end it and go on with the segment
                    // before once more, which keeps the join at its end.
                    // The new path starts flat, inside the old one.
                    writePath();
                    endStroke();
                    path_.push_back({lastX_, lastY_});
                    path_.push_back({s.x0, s.y0});
                    runStarts_ = false;
                }
            } else {
                writePath();
                colour_ = s.colour;
                path_.push_back({s.x0, s.y0});
                runStarts_ = !s.joinedBefore;
            }
            path_.push_back({s.x1, s.y1});
            runEnds_ = !s.joinedAfter;
            lastX_ = s.x0, lastY_ = s.y0;
            previousShown = true;
        });
        writePath();
        endStroke();
    }

    void finish()
    {
        leaveLines();
        out_ << "Q\n";
    }

private:
    struct Point {
        int x, y;
    };

    // Writes the path gathered in path_ as a subpath of the open stroke,
    // or of a new one. A square pen ends square only where its run ends:
    // a path that starts and ends with its run takes square caps; any
    // other takes flat ones and moves the ends its run has (drawn by
    // itself) out by half the pen width, which paints the same.
    void writePath()
    {
        if (path_.empty())
            return;
        const bool square = pen_.squareEnds && runStarts_ && runEnds_;
        startStroke(colour_, width_, square ? 2 : 0);
        const std::size_t last = path_.size() - 1;
        for (std::size_t i = 0; i <= last; ++i) {
            const char op = i == 0 ? 'm' : 'l';
            const bool movedOut = pen_.squareEnds && !square && ((i == 0 && runStarts_) || (i == last && runEnds_));
            if (movedOut)
                pointMovedOut(path_[i], i == 0 ? path_[1] : path_[last - 1], op);
            else
                out_.point(path_[i].x, path_[i].y, centre_, op);
        }
        path_.clear();
    }

    // An end point moved away from its neighbour by half the pen width.
    void pointMovedOut(Point end, Point neighbour, char op)
    {
        const double dx = end.x - neighbour.x, dy = end.y - neighbour.y;
        const double reach = width_ * 0.5 / std::hypot(dx, dy);
        const double offset = centre_ ? 0.5 : 0.0;
        out_.point(end.x + offset + reach * dx, end.y + offset + reach * dy, op);
    }

    void fill(const PixelRect& r, Colour c)
    {
        out_.colour(c, "rg");
        out_.number(r.left).number(r.top).number(r.right - r.left).number(r.bottom - r.top) << "re f\n";
    }

    // Lines are drawn in a state of their own: round joins, flat ends
    // unless a path asks for square ones.
    void enterLines()
    {
        if (inLines_)
            return;
        out_ << "q 0 J 1 j\n";
        inLines_ = true;
        strokeWidth_ = -1;
        strokeCap_ = 0;
        colourSet_ = false;
    }
    void leaveLines()
    {
        endStroke();
        if (inLines_)
            out_ << "Q\n";
        inLines_ = false;
    }
    void startStroke(Colour c, int width, int cap)
    {
        enterLines();
        if (open_ && c == strokeColour_ && width == strokeWidth_ && cap == strokeCap_)
            return; // a new subpath of the same stroke
        endStroke();
        if (width != strokeWidth_) {
            strokeWidth_ = width;
            out_.number(width) << "w\n";
        }
        if (cap != strokeCap_) {
            strokeCap_ = cap;
            out_.number(cap) << "J\n";
        }
        if (!colourSet_ || c != strokeColour_) {
            out_.colour(c, "RG");
            strokeColour_ = c;
            colourSet_ = true;
        }
        open_ = true;
    }
    void endStroke()
    {
        if (open_)
            out_ << "S\n";
        open_ = false;
    }

    Operators& out_;
    const std::vector<bool>& hidden_;
    StrokePen pen_;
    std::size_t segment_ = 0;
    // The path being gathered: its points, colour and pen, and whether its
    // ends are those of its run.
    std::vector<Point> path_;
    Colour colour_ = kBlack;
    int width_ = 1;
    bool centre_ = true;
    bool runStarts_ = false, runEnds_ = false;
    int lastX_ = 0, lastY_ = 0;
    // The stroke being written.
    bool inLines_ = false, open_ = false, colourSet_ = false;
    int strokeWidth_ = -1, strokeCap_ = 0;
    Colour strokeColour_ = kBlack;
};

void WriteStrokes(Operators& out, const PageStrokes& page, const std::vector<bool>& hidden,
                  const PdfStrokeOptions& options)
{
    out << "q\n";
    if (!options.graphicsState.empty())
        out << '/' << options.graphicsState << " gs\n";
    const PdfPageMatrix& m = options.matrix;
    out.real(m.a) << "0 0 ";
    out.real(m.d).real(m.e).real(m.f) << "cm\n";
    if (const auto& paper = options.paper) {
        out.colour(paper->colour, "rg");
        out.number(0).number(0).number(paper->width).number(paper->height) << "re f\n";
    }
    StrokeWriter writer(out, hidden, options.pen);
    for (const StrokeItem& item : page) {
        if (item.kind == StrokeItem::Rectangle)
            writer.rectangle(item);
        else
            writer.lines(item);
    }
    writer.finish();
    out.finish();
}

} // namespace

std::vector<std::string> PdfStrokeContent(const PageStrokes& page, const std::vector<bool>& hidden,
                                          const PdfStrokeOptions& options)
{
    PartCompressor parts(options.compression);
    Operators out([&](std::string_view text, bool last) { parts.add(text, last); });
    WriteStrokes(out, page, hidden, options);
    return parts.take();
}

std::string PdfStrokeOperators(const PageStrokes& page, const std::vector<bool>& hidden, const PdfStrokeOptions& options)
{
    std::string text;
    Operators out([&](std::string_view part, bool) { text.append(part); });
    WriteStrokes(out, page, hidden, options);
    return text;
}

} // namespace gyr
