// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/WebpAnimation.h"

#include "output/HeldSettings.h"
#include "system/Workers.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>
#include <string>

namespace gyr {
namespace {

// libwebp's lossless presets (0 … 9) for each compression, measured on the
// largest figure being drawn, 800 x 600 in 120 frames: the figures are few
// colours in long runs, which the lossless coder packs well at any effort;
// higher presets cost many times the time for a few per cent.
int LosslessLevel(Compression compression)
{
    switch (compression) {
    case Compression::Fast:
        return 0;
    case Compression::Best:
        return 6;
    case Compression::Default:
        break;
    }
    return 1;
}

// A frame's duration in the file holds 24 bits of milliseconds.
constexpr std::int64_t kLongestFrameMs = (std::int64_t{1} << 24) - 1;

// One picture of ARGB words as a lossless WebP image.
std::vector<std::uint8_t> EncodeLossless(std::vector<std::uint32_t> argb, int width, int height, int level)
{
    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, level) || !WebPPictureInit(&picture))
        throw std::runtime_error("WebP encoding failed: the library does not match its headers");
    picture.use_argb = 1;
    picture.width = width;
    picture.height = height;
    picture.argb = argb.data();
    picture.argb_stride = width;
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    const std::unique_ptr<WebPMemoryWriter, void (*)(WebPMemoryWriter*)> owner(&writer, WebPMemoryWriterClear);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    if (!WebPEncode(&config, &picture))
        throw std::runtime_error("WebP encoding failed (frame): error " + std::to_string(picture.error_code));
    return {writer.mem, writer.mem + writer.size};
}

} // namespace

WebpAnimationWriter::WebpAnimationWriter(ByteSink& out, int width, int height, Colour background,
                                         Compression compression, std::string_view settings)
    : out_(out), settings_(settings), width_(width), height_(height), background_(background),
      level_(LosslessLevel(compression))
{
    if (width <= 0 || height <= 0 || width > kLargestWebpSide || height > kLargestWebpSide)
        throw std::invalid_argument("a WebP picture has 1 to 16383 pixels a side");
}

WebpAnimationWriter::~WebpAnimationWriter()
{
    // Encodings still running end before the frames they write go.
    for (Frame& frame : frames_)
        if (frame.encoding.valid())
            frame.encoding.wait();
}

void WebpAnimationWriter::encode(Frame& frame, std::vector<std::uint32_t> argb)
{
    const auto inFlight = static_cast<std::size_t>(WorkerThreads());
    while (frames_.size() - encodedUpTo_ > inFlight) {
        Frame& oldest = frames_[encodedUpTo_++];
        oldest.encoded = oldest.encoding.get();
    }
    const int width = frame.rect.right - frame.rect.left;
    const int height = frame.rect.bottom - frame.rect.top;
    frame.encoding = InBackground([argb = std::move(argb), width, height, level = level_]() mutable {
        return EncodeLossless(std::move(argb), width, height, level);
    });
}

void WebpAnimationWriter::addFrame(const PixelBuffer& picture, AnimationTime end)
{
    if (finished_)
        throw std::logic_error("a frame after the end of the animation");
    if (picture.width() != width_ || picture.height() != height_)
        throw std::invalid_argument("the frames of an animation have one size");
    const std::int64_t endMs = InUnits(end, 1000);
    if (endMs > INT_MAX)
        throw std::invalid_argument("a WebP animation lasts at most 24 days");

    const bool first = frames_.empty();
    PixelRect rect{0, 0, width_, height_};
    if (!first) {
        rect = ChangedRect(shown_, picture);
        if (rect.left == rect.right) {
            frames_.back().endMs = endMs;  // nothing new to see: the frame before shows longer
            return;
        }
        rect.left &= ~1;
        rect.top &= ~1;
    }
    // The rectangle's pixels: those that changed as they are now, the
    // others transparent, to be blended over what is shown.
    const auto rowWidth = static_cast<std::size_t>(rect.right - rect.left);
    std::vector<std::uint32_t> argb(rowWidth * static_cast<std::size_t>(rect.bottom - rect.top));
    for (int y = rect.top; y < rect.bottom; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(rect.left);
        const std::uint32_t* now = picture.data() + at;
        std::uint32_t* into = argb.data() + static_cast<std::size_t>(y - rect.top) * rowWidth;
        if (first) {
            std::copy_n(now, rowWidth, into);
            continue;
        }
        std::uint32_t* shown = shown_.data() + at;
        for (std::size_t x = 0; x < rowWidth; ++x) {
            into[x] = now[x] != shown[x] ? now[x] : 0u;
            shown[x] = now[x];
        }
    }
    if (first)
        shown_ = picture;

    Frame& frame = frames_.emplace_back();
    frame.rect = rect;
    frame.blend = !first;
    frame.endMs = endMs;
    encode(frame, std::move(argb));
}

void WebpAnimationWriter::finish()
{
    if (finished_)
        return;
    if (frames_.empty())
        throw std::logic_error("an animation needs a frame");
    finished_ = true;
    for (; encodedUpTo_ < frames_.size(); ++encodedUpTo_)
        frames_[encodedUpTo_].encoded = frames_[encodedUpTo_].encoding.get();

    const std::unique_ptr<WebPMux, void (*)(WebPMux*)> mux(WebPMuxNew(), WebPMuxDelete);
    if (!mux || WebPMuxSetCanvasSize(mux.get(), width_, height_) != WEBP_MUX_OK)
        throw std::runtime_error("WebP encoding failed: the muxer could not start");
    WebPMuxAnimParams params;
    params.bgcolor = 0xFF000000u | background_;
    params.loop_count = 0;  // forever
    if (WebPMuxSetAnimationParams(mux.get(), &params) != WEBP_MUX_OK)
        throw std::runtime_error("WebP encoding failed: the muxer refused the animation");

    // A frame longer than a duration holds goes on in frames that change
    // nothing: one transparent pixel, blended.
    const std::vector<std::uint8_t> nothing = EncodeLossless({0u}, 1, 1, level_);
    std::int64_t startMs = 0;
    for (const Frame& frame : frames_) {
        const std::vector<std::uint8_t>* image = &frame.encoded;
        PixelRect rect = frame.rect;
        bool blend = frame.blend;
        for (std::int64_t left = frame.endMs - startMs; left > 0 || image == &frame.encoded;) {
            const std::int64_t duration = std::min(left, kLongestFrameMs);
            WebPMuxFrameInfo info{};
            info.bitstream = {image->data(), image->size()};
            info.x_offset = rect.left;
            info.y_offset = rect.top;
            info.duration = static_cast<int>(duration);
            info.id = WEBP_CHUNK_ANMF;
            info.dispose_method = WEBP_MUX_DISPOSE_NONE;
            info.blend_method = blend ? WEBP_MUX_BLEND : WEBP_MUX_NO_BLEND;
            if (WebPMuxPushFrame(mux.get(), &info, 0) != WEBP_MUX_OK)
                throw std::runtime_error("WebP encoding failed: the muxer refused a frame");
            left -= duration;
            image = &nothing;
            rect = {0, 0, 1, 1};
            blend = true;
        }
        startMs = frame.endMs;
    }
    WebPData data;
    WebPDataInit(&data);
    if (!settings_.empty()) {
        // The settings go in a chunk of their own after the frames, which
        // viewers pass over.
        const WebPData chunk{reinterpret_cast<const std::uint8_t*>(settings_.data()), settings_.size()};
        const std::string fourcc(kWebpSettingsChunk);
        if (WebPMuxSetChunk(mux.get(), fourcc.c_str(), &chunk, 1) != WEBP_MUX_OK)
            throw std::runtime_error("WebP encoding failed: the settings could not be added");
    }
    if (WebPMuxAssemble(mux.get(), &data) != WEBP_MUX_OK)
        throw std::runtime_error("WebP encoding failed: the muxer could not put the file together");
    const std::unique_ptr<WebPData, void (*)(WebPData*)> owner(&data, WebPDataClear);
    out_.write({data.bytes, data.size});
}

} // namespace gyr
