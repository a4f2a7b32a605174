// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/SvgPathData.h"

#include <charconv>
#include <cmath>

namespace gyr {
namespace {

// Coordinates are kept as integers in thousandths of a pixel, so an end moved by a fractional
// reach is exact to 0.001 pixel and whole pixels stay integers.
constexpr std::int64_t kPerPixel = 1000;

// An end moved away from its neighbour by `reach` pixels, in thousandths.
void MovedOut(PiecePoint end, PiecePoint neighbour, double reach, std::int64_t& x, std::int64_t& y)
{
    const double dx = end.x - neighbour.x, dy = end.y - neighbour.y;
    // This is the reach per unit of segment length, in thousandths. End (10,0), neighbour (0,0)
    // and reach 1.5 give scale 150, so x = 10000 + 1500 = 11500, written as 11.5.
    const double scale = reach * kPerPixel / std::hypot(dx, dy);
    x = end.x * kPerPixel + std::llround(scale * dx);
    y = end.y * kPerPixel + std::llround(scale * dy);
}

} // namespace

void SvgPathData::addPolyline(std::span<const PiecePoint> points, bool moveStartOut, bool moveEndOut, double reach)
{
    if (points.size() < 2)
        return;
    std::int64_t x = points.front().x * kPerPixel, y = points.front().y * kPerPixel;
    if (moveStartOut)
        MovedOut(points[0], points[1], reach, x, y);
    // The "m" pair is relative to the current point, which is the origin after take(). The pairs
    // after it carry no command letter and are read as relative lines.
    text_ += 'm';
    number(x - x_);
    number(y - y_);
    x_ = x;
    y_ = y;
    const std::size_t last = points.size() - 1;
    for (std::size_t i = 1; i < last; ++i)
        lineTo(points[i].x * kPerPixel, points[i].y * kPerPixel);
    // Only the last point is moved, so the middle points stay whole pixels.
    x = points[last].x * kPerPixel, y = points[last].y * kPerPixel;
    if (moveEndOut)
        MovedOut(points[last], points[last - 1], reach, x, y);
    lineTo(x, y);
}

void SvgPathData::lineTo(std::int64_t x, std::int64_t y)
{
    number(x - x_);
    number(y - y_);
    x_ = x;
    y_ = y;
}

// A separator only where the number would otherwise run on into the one
// before: a minus sign starts a new number by itself.
void SvgPathData::number(std::int64_t thousandths)
{
    // Straight after "m", or at the start, no separator is needed, even before a positive number.
    const char before = text_.empty() ? 'm' : text_.back();
    if (thousandths >= 0 && before != 'm')
        text_ += ' ';
    char digits[32];
    char* end = digits;
    if (thousandths < 0)
        *end++ = '-';
    // Negating in unsigned arithmetic also gives the magnitude of the most negative value.
    const std::uint64_t magnitude = thousandths < 0 ? 0 - static_cast<std::uint64_t>(thousandths)
                                                    : static_cast<std::uint64_t>(thousandths);
    end = std::to_chars(end, digits + sizeof digits, magnitude / kPerPixel).ptr;
    // The fraction goes out as three digits, then trailing zeros are cut: 1500 gives "1.5", 250
    // gives "0.25" and 2000 gives "2". The loop stops at a nonzero digit because the fraction
    // isn't zero.
    if (const std::uint64_t fraction = magnitude % kPerPixel; fraction != 0) {
        *end++ = '.';
        *end++ = static_cast<char>('0' + fraction / 100);
        *end++ = static_cast<char>('0' + fraction / 10 % 10);
        *end++ = static_cast<char>('0' + fraction % 10);
        while (end[-1] == '0')
            --end;
    }
    text_.append(digits, end);
}

std::string SvgPathData::take()
{
    // Resetting the current point makes the next subpath's "m" measure from the origin, as a new
    // path element needs.
    x_ = 0;
    y_ = 0;
    std::string data = std::move(text_);
    text_ = {};
    return data;
}

} // namespace gyr
