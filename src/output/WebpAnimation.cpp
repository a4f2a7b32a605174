// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/WebpAnimation.h"

#include "output/HeldSettings.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <climits>
#include <stdexcept>
#include <string>

namespace gyr {
namespace {

// Lossless at a middle effort: the figures are few colours in long runs,
// which the lossless coder packs well at any effort; higher levels cost
// much more time for a few per cent.
constexpr int kLosslessLevel = 3;

} // namespace

WebpAnimationWriter::WebpAnimationWriter(ByteSink& out, int width, int height, Colour background,
                                         std::string_view settings)
    : out_(out), settings_(settings), width_(width), height_(height)
{
    if (width <= 0 || height <= 0 || width > kLargestWebpSide || height > kLargestWebpSide)
        throw std::invalid_argument("a WebP picture has 1 to 16383 pixels a side");
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options))
        throw std::runtime_error("WebP encoding failed: the library does not match its headers");
    options.anim_params.loop_count = 0;  // forever
    options.anim_params.bgcolor = 0xFF000000u | background;
    options.minimize_size = 0;
    options.allow_mixed = 0;
    // A key frame at most every 2^31 frames: never. Each frame after the
    // first is the changed rectangle only.
    options.kmax = INT_MAX;
    options.kmin = INT_MAX - 1;
    encoder_ = WebPAnimEncoderNew(width, height, &options);
    if (!encoder_)
        throw std::runtime_error("WebP encoding failed: the encoder could not start");
}

WebpAnimationWriter::~WebpAnimationWriter() { WebPAnimEncoderDelete(encoder_); }

void WebpAnimationWriter::fail(const char* what)
{
    throw std::runtime_error(std::string("WebP encoding failed (") + what + "): " + WebPAnimEncoderGetError(encoder_));
}

void WebpAnimationWriter::addFrame(const PixelBuffer& picture, AnimationTime end)
{
    if (finished_)
        throw std::logic_error("a frame after the end of the animation");
    if (picture.width() != width_ || picture.height() != height_)
        throw std::invalid_argument("the frames of an animation have one size");
    WebPConfig config;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, kLosslessLevel))
        throw std::runtime_error("WebP encoding failed: the library does not match its headers");

    // The encoder reads the frame where it lies (0xAARRGGBB words, as the
    // picture holds them) and copies what it keeps.
    WebPPicture frame;
    if (!WebPPictureInit(&frame))
        throw std::runtime_error("WebP encoding failed: the library does not match its headers");
    frame.use_argb = 1;
    frame.width = width_;
    frame.height = height_;
    frame.argb = const_cast<std::uint32_t*>(picture.data());
    frame.argb_stride = width_;
    const std::int64_t startMs = endMs_;
    endMs_ = InUnits(end, 1000);
    if (endMs_ > INT_MAX)
        throw std::invalid_argument("a WebP animation lasts at most 24 days");
    if (!WebPAnimEncoderAdd(encoder_, &frame, static_cast<int>(startMs), &config))
        fail("frame");
    anyFrame_ = true;
}

void WebpAnimationWriter::finish()
{
    if (finished_)
        return;
    if (!anyFrame_)
        throw std::logic_error("an animation needs a frame");
    finished_ = true;
    // The end of the last frame.
    if (!WebPAnimEncoderAdd(encoder_, nullptr, static_cast<int>(endMs_), nullptr))
        fail("end");
    WebPData data;
    WebPDataInit(&data);
    if (!WebPAnimEncoderAssemble(encoder_, &data))
        fail("assembly");
    struct Owner {
        WebPData& data;
        ~Owner() { WebPDataClear(&data); }
    } owner{data};
    if (settings_.empty()) {
        out_.write({data.bytes, data.size});
        return;
    }
    // The settings go in a chunk of their own after the frames, which
    // viewers pass over.
    WebPMux* mux = WebPMuxCreate(&data, 0);
    if (!mux)
        throw std::runtime_error("WebP encoding failed: the animation could not be read back for its settings");
    struct MuxOwner {
        WebPMux* mux;
        ~MuxOwner() { WebPMuxDelete(mux); }
    } muxOwner{mux};
    const WebPData chunk{reinterpret_cast<const std::uint8_t*>(settings_.data()), settings_.size()};
    WebPData withSettings;
    WebPDataInit(&withSettings);
    const Owner assembled{withSettings};
    const std::string fourcc(kWebpSettingsChunk);
    if (WebPMuxSetChunk(mux, fourcc.c_str(), &chunk, 0) != WEBP_MUX_OK ||
        WebPMuxAssemble(mux, &withSettings) != WEBP_MUX_OK)
        throw std::runtime_error("WebP encoding failed: the settings could not be added");
    out_.write({withSettings.bytes, withSettings.size});
}

} // namespace gyr
