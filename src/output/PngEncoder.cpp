// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/PngEncoder.h"

#include "output/HeldSettings.h"

#include <png.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace gyr {
namespace {

// libpng reports failures by jumping out of its calls; nothing with a
// destructor may live between the jump's target and its source. So every
// C++ object stays outside EncodeRows, and failures are carried back in
// this record.
struct PngJob {
    ByteSink* sink = nullptr;
    std::exception_ptr sinkError;
    std::string message;
};

void OnError(png_structp png, png_const_charp message)
{
    static_cast<PngJob*>(png_get_error_ptr(png))->message = message ? message : "libpng error";
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, png_size_t size)
{
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    bool failed = false;
    try {
        job->sink->write({data, size});
    } catch (...) {
        job->sinkError = std::current_exception();
        failed = true;
    }
    if (failed)
        png_error(png, "the output refused the bytes");
}

void OnFlush(png_structp) {}

// One RGB row of the picture.
void RgbRow(const PixelBuffer& picture, int y, png_byte* row)
{
    const std::uint32_t* pixel = picture.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width());
    for (int x = 0; x < picture.width(); ++x, row += 3) {
        row[0] = static_cast<png_byte>(pixel[x] >> 16);
        row[1] = static_cast<png_byte>(pixel[x] >> 8);
        row[2] = static_cast<png_byte>(pixel[x]);
    }
}

// True when every row was written; false after a libpng failure.
bool EncodeRows(png_structp png, png_infop info, const PixelBuffer& picture, png_byte* row, const RowProgress* progress,
                png_text* settings)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width()), static_cast<png_uint_32>(picture.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (settings)
        png_set_text(png, info, settings, 1);
    png_write_info(png, info);
    for (int y = 0; y < picture.height(); ++y) {
        RgbRow(picture, y, row);
        png_write_row(png, row);
        if (*progress && ((y + 1) % 256 == 0 || y + 1 == picture.height()))
            (*progress)(y + 1, picture.height());
    }
    png_write_end(png, info);
    return true;
}

} // namespace

void WritePng(const PixelBuffer& picture, ByteSink& out, const RowProgress& progress, std::string_view settings)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        throw std::invalid_argument("a PNG picture needs pixels");
    PngJob job;
    job.sink = &out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning);
    if (!png)
        throw std::runtime_error("libpng could not start");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("libpng could not start");
    }
    png_set_write_fn(png, &job, OnWrite, OnFlush);

    // The settings as international text, uncompressed, so that a reader
    // finds it without inflating anything; written before the image data.
    std::string keyword(kSettingsKeyword);
    std::string text(settings);
    png_text entry{};
    entry.compression = PNG_ITXT_COMPRESSION_NONE;
    entry.key = keyword.data();
    entry.text = text.data();
    entry.itxt_length = text.size();

    std::vector<png_byte> row(static_cast<std::size_t>(picture.width()) * 3);
    const bool written = EncodeRows(png, info, picture, row.data(), &progress, settings.empty() ? nullptr : &entry);
    png_destroy_write_struct(&png, &info);
    if (job.sinkError)
        std::rethrow_exception(job.sinkError);
    if (!written)
        throw std::runtime_error("PNG encoding failed: " + job.message);
}

} // namespace gyr
