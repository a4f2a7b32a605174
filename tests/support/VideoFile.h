// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads an MP4 or WebM video back with FFmpeg's own demuxers and decoders:
// each decoded frame as RGB (converted with the colour matrix and range the
// stream declares), its start and duration in seconds, the codec, the
// pixel format and the length the container states.

#include "surface/PixelBuffer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace gyr::test {

// One decoded frame, converted to RGB, with its times taken from the stream's time base.
struct VideoFrame {
    PixelBuffer picture;
    double start = 0;     // seconds
    double duration = 0;  // seconds, as the container gives it
};

// The codec comes from the decoder, while the pixel format and size are overwritten by each
// decoded frame, so they describe the last one and stay empty or zero when nothing decodes.
struct Video {
    std::string codec;        // "h264", "vp9"
    std::string pixelFormat;  // "yuv420p"
    int width = 0, height = 0;
    double seconds = 0;       // the container's length
    std::string comment;      // the container's "comment" tag, if any
    std::vector<VideoFrame> frames;
};

namespace video_detail {

// BT.470BG and SMPTE 170M both use the BT.601 matrix, and any other or unspecified space falls to
// swscale's default.
inline int SwsColourspace(AVColorSpace space)
{
    switch (space) {
    case AVCOL_SPC_BT709:
        return SWS_CS_ITU709;
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M:
        return SWS_CS_ITU601;
    default:
        return SWS_CS_DEFAULT;
    }
}

inline PixelBuffer ToPicture(const AVFrame* frame)
{
    PixelBuffer picture(frame->width, frame->height, kBlack);
    // Converts without resizing, with accurate rounding and full horizontal chroma interpolation.
    SwsContext* scale = sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                       frame->width, frame->height, AV_PIX_FMT_BGRA,
                                       SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
    // A failed conversion gives an empty buffer, not the black one made above.
    if (!scale)
        return {};
    const int* matrix = sws_getCoefficients(SwsColourspace(frame->colorspace));
    // The source is full range only when the frame says JPEG range and limited otherwise, while
    // the output is always full range; 1 << 16 is 1.0 in swscale's 16.16 fixed point for contrast
    // and saturation.
    sws_setColorspaceDetails(scale, matrix, frame->color_range == AVCOL_RANGE_JPEG ? 1 : 0, matrix, 1, 0, 1 << 16,
                             1 << 16);
    // Writes straight into the picture as one plane of width × 4 bytes per row, so PixelBuffer
    // must keep 4-byte pixels row after row without padding.
    auto* rows = reinterpret_cast<std::uint8_t*>(picture.data());
    const int stride = frame->width * 4;
    sws_scale(scale, frame->data, frame->linesize, 0, frame->height, &rows, &stride);
    sws_freeContext(scale);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.set(x, y, picture.at(x, y));  // opaque
    return picture;
}

} // namespace video_detail

inline std::optional<Video> ReadVideo(const std::string& path)
{
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return std::nullopt;
    // Frees the packet, frame, codec context and input on every return after the open succeeds; it
    // holds format by reference, and fields still null are passed to the free calls as they are.
    struct Closer {
        AVFormatContext*& format;
        AVCodecContext* codec = nullptr;
        AVFrame* frame = nullptr;
        AVPacket* packet = nullptr;
        ~Closer()
        {
            av_packet_free(&packet);
            av_frame_free(&frame);
            avcodec_free_context(&codec);
            avformat_close_input(&format);
        }
    } closer{format};
    if (avformat_find_stream_info(format, nullptr) < 0)
        return std::nullopt;
    Video video;
    if (const AVDictionaryEntry* comment = av_dict_get(format->metadata, "comment", nullptr, 0))
        video.comment = comment->value;
    // Only this stream is decoded, and packets of other streams are skipped below.
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0)
        return std::nullopt;
    const AVStream* stream = format->streams[index];
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder)
        return std::nullopt;
    closer.codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(closer.codec, stream->codecpar);
    if (avcodec_open2(closer.codec, decoder, nullptr) < 0)
        return std::nullopt;
    closer.frame = av_frame_alloc();
    closer.packet = av_packet_alloc();
    video.codec = decoder->name;
    // The duration is counted in AV_TIME_BASE units of microseconds, so 2,500,000 gives 2.5 s; an
    // unknown length comes out as 0.
    video.seconds = format->duration > 0 ? static_cast<double>(format->duration) / AV_TIME_BASE : 0;
    // Seconds per timestamp tick: with a time base of 1/15360, a timestamp of 30720 gives 2.0 s.
    const double unit = av_q2d(stream->time_base);
    // Takes every frame the decoder has ready, stopping when it needs more input or has finished.
    const auto receive = [&]() {
        while (avcodec_receive_frame(closer.codec, closer.frame) == 0) {
            const char* name = av_get_pix_fmt_name(static_cast<AVPixelFormat>(closer.frame->format));
            video.pixelFormat = name ? name : "";
            video.width = closer.frame->width;
            video.height = closer.frame->height;
            video.frames.push_back({video_detail::ToPicture(closer.frame),
                                    static_cast<double>(closer.frame->best_effort_timestamp) * unit,
                                    static_cast<double>(closer.frame->pkt_duration) * unit});
        }
    };
    while (av_read_frame(format, closer.packet) >= 0) {
        if (closer.packet->stream_index == index && avcodec_send_packet(closer.codec, closer.packet) >= 0)
            receive();
        av_packet_unref(closer.packet);
    }
    // The null packet starts draining, so frames the decoder still holds back come out in the last
    // receive.
    avcodec_send_packet(closer.codec, nullptr);
    receive();
    return video;
}

// The mean difference, in levels of 0 … 255 over red, green and blue, of
// the pixels where `still` shows one of `colours` (the figure's curve).
template <class IsCurve>
double MeanCurveError(const PixelBuffer& decoded, const PixelBuffer& still, IsCurve isCurve)
{
    // Averages over the three channels of each curve pixel: one pixel off by 3, 6 and 0 gives 9 /
    // 3 = 3. With no curve pixel the result is 0, and decoded must be at least as large as still.
    double sum = 0;
    long pixels = 0;
    for (int y = 0; y < still.height(); ++y)
        for (int x = 0; x < still.width(); ++x) {
            const Colour want = still.at(x, y);
            if (!isCurve(want))
                continue;
            const Colour got = decoded.at(x, y);
            for (const int shift : {16, 8, 0})
                sum += std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF));
            ++pixels;
        }
    return pixels > 0 ? sum / (3.0 * static_cast<double>(pixels)) : 0;
}

} // namespace gyr::test
