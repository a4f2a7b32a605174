// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/VideoAnimation.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <map>
#include <new>
#include <stdexcept>

namespace gyr {
namespace {

// Constant quality: the lower, the closer and the larger. Chosen by
// measuring the colour error of thin lines after decoding (README
// "Video"): in 4:2:0 the error comes from the halved colour resolution,
// which no quality mends, so H.264 takes a middle quality.
constexpr const char* kH264Quality = "20";
// The VP9 counterpart, given to libvpx-vp9 as its crf while the constructor sets the bit rate to
// 0.
constexpr const char* kVp9Quality = "26";

// Turns an FFmpeg status code into std::runtime_error, naming the step that failed and adding
// FFmpeg's own text for the code.
[[noreturn]] void Fail(const char* what, int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    throw std::runtime_error(std::string("video encoding failed (") + what + "): " + text);
}

// Out of memory becomes std::bad_alloc, as a failed C++ allocation would; any other negative
// status is raised through Fail, and zero or positive values pass.
void Check(int status, const char* what)
{
    if (status == AVERROR(ENOMEM))
        throw std::bad_alloc();
    if (status < 0)
        Fail(what, status);
}

// The file as it is put together: the muxer writes, seeks back to fill in
// sizes and, to move the index before the frames, reads it again.
struct MemoryFile {
    // Grows as the muxer writes; finish hands all of it to the sink at once.
    std::vector<std::uint8_t> bytes;
};

// Each I/O context gets its own position over the shared file, so the read-back context opened by
// OpenAgain leaves the writer's position where it is.
struct Cursor {
    MemoryFile* file = nullptr;
    std::size_t at = 0;
};

// Copies up to size bytes from the cursor on; a cursor at or past the end leaves nothing, and that
// is reported as end of file. Example: 10 bytes, cursor at 8, size 4 gives 2 bytes and the cursor
// at 10.
int ReadFile(void* opaque, std::uint8_t* into, int size)
{
    auto* c = static_cast<Cursor*>(opaque);
    const std::size_t left = c->file->bytes.size() - std::min(c->at, c->file->bytes.size());
    const std::size_t n = std::min(left, static_cast<std::size_t>(size));
    if (n == 0)
        return AVERROR_EOF;
    std::memcpy(into, c->file->bytes.data() + c->at, n);
    c->at += n;
    return static_cast<int>(n);
}

// Writes at the cursor, overwriting or extending; after a seek past the end, resize fills the gap
// with zeros. A failed resize returns ENOMEM, which Check raises as std::bad_alloc.
int WriteFile(void* opaque, std::uint8_t* from, int size)
{
    auto* c = static_cast<Cursor*>(opaque);
    std::vector<std::uint8_t>& bytes = c->file->bytes;
    const auto n = static_cast<std::size_t>(size);
    try {
        if (bytes.size() < c->at + n)
            bytes.resize(c->at + n);
    } catch (const std::bad_alloc&) {
        return AVERROR(ENOMEM);
    }
    std::memcpy(bytes.data() + c->at, from, n);
    c->at += n;
    return size;
}

// AVSEEK_FORCE is masked off before the switch; AVSEEK_SIZE reports the size without moving. A
// position past the end is allowed: reads there meet end of file, and writes extend the file.
std::int64_t SeekFile(void* opaque, std::int64_t offset, int whence)
{
    auto* c = static_cast<Cursor*>(opaque);
    const auto size = static_cast<std::int64_t>(c->file->bytes.size());
    std::int64_t to = 0;
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return size;
    case SEEK_SET:
        to = offset;
        break;
    case SEEK_CUR:
        to = static_cast<std::int64_t>(c->at) + offset;
        break;
    case SEEK_END:
        to = size + offset;
        break;
    default:
        return AVERROR(EINVAL);
    }
    if (to < 0)
        return AVERROR(EINVAL);
    c->at = static_cast<std::size_t>(to);
    return to;
}

constexpr int kIoBufferSize = 1 << 16;

// An I/O context over the file with its own cursor.
AVIOContext* OpenCursor(MemoryFile& file, bool write)
{
    // The cursor stays with the unique_ptr until the context exists; after that the context's
    // opaque pointer holds it, and CloseCursor deletes it.
    auto cursor = std::make_unique<Cursor>(Cursor{&file, 0});
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    if (!buffer)
        throw std::bad_alloc();
    // The read callback is installed in both directions; the write callback only for writing
    // contexts.
    AVIOContext* io = avio_alloc_context(buffer, kIoBufferSize, write ? 1 : 0, cursor.get(), ReadFile,
                                         write ? WriteFile : nullptr, SeekFile);
    // The buffer is not yet the context's, so it is freed here.
    if (!io) {
        av_free(buffer);
        throw std::bad_alloc();
    }
    // Marks the file seekable, so the muxer can seek back to fill in sizes.
    io->seekable = AVIO_SEEKABLE_NORMAL;
    cursor.release();
    return io;
}

// Frees the cursor, the buffer the context holds now and the context; io is set to null, and a
// null io does nothing.
void CloseCursor(AVIOContext*& io)
{
    if (!io)
        return;
    delete static_cast<Cursor*>(io->opaque);
    av_freep(&io->buffer);
    avio_context_free(&io);
}

} // namespace

// The format context's opaque pointer points back at this object so that OpenAgain can find the
// file; copying is deleted and the writer holds it through a unique_ptr.
struct VideoAnimationWriter::Encoder {
    VideoOptions options;
    int codedWidth = 0, codedHeight = 0;  // even for H.264
    AVRational timeBase{};
    MemoryFile file;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scale = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    PixelBuffer padded;                         // the picture with its padding, when it has some
    std::map<std::int64_t, std::int64_t> durations;  // of the frames sent, by start
    bool headerWritten = false;

    Encoder() = default;
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    // The I/O context goes last: the format context uses it as pb, and with AVFMT_FLAG_CUSTOM_IO
    // avformat_free_context leaves pb to the caller.
    ~Encoder()
    {
        av_packet_free(&packet);
        av_frame_free(&frame);
        sws_freeContext(scale);
        avcodec_free_context(&codec);
        avformat_free_context(format);
        CloseCursor(io);
    }

    // The muxer opens the file again to read it back when it moves the
    // index to the front.
    static int OpenAgain(AVFormatContext* s, AVIOContext** pb, const char*, int flags, AVDictionary**)
    {
        // Only a read-back is served; the memory file has one writer, the context made in the
        // constructor.
        if (flags & AVIO_FLAG_WRITE)
            return AVERROR(EPERM);
        try {
            *pb = OpenCursor(static_cast<Encoder*>(s->opaque)->file, false);
        } catch (const std::bad_alloc&) {
            return AVERROR(ENOMEM);
        }
        return 0;
    }
    static int CloseAgain(AVFormatContext*, AVIOContext* pb)
    {
        CloseCursor(pb);
        return 0;
    }

    // Sends a frame, or none to drain the encoder, and muxes what comes out.
    void encode(const AVFrame* sent)
    {
        // A null frame starts draining. Packets are taken until the encoder wants more input
        // (EAGAIN) or is drained (EOF); the duration stored under the packet's pts is put on the
        // packet, and its times are moved from the codec's time base to the stream's before
        // muxing.
        Check(avcodec_send_frame(codec, sent), "frame");
        for (;;) {
            const int status = avcodec_receive_packet(codec, packet);
            if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
                return;
            Check(status, "frame");
            const auto found = durations.find(packet->pts);
            if (found != durations.end()) {
                packet->duration = found->second;
                durations.erase(found);
            }
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            Check(av_interleaved_write_frame(format, packet), "frame");
        }
    }
};

VideoAnimationWriter::VideoAnimationWriter(ByteSink& out, int width, int height, VideoOptions options)
    : out_(out), width_(width), height_(height), encoder_(std::make_unique<Encoder>())
{
    // Both sides must lie in 1 … kLargestVideoSide.
    if (width <= 0 || height <= 0 || width > kLargestVideoSide || height > kLargestVideoSide)
        throw std::invalid_argument("a video has 1 to 8192 pixels a side");
    Encoder& e = *encoder_;
    e.options = std::move(options);
    const bool h264 = e.options.codec == VideoCodec::H264;
    // MP4 keeps any time base; WebM keeps milliseconds.
    e.timeBase = h264 ? AVRational{1, 90000} : AVRational{1, 1000};
    // Rounds odd sides up to even for H.264: 641 becomes 642 and 640 stays 640.
    e.codedWidth = h264 ? (width + 1) / 2 * 2 : width;
    e.codedHeight = h264 ? (height + 1) / 2 * 2 : height;

    // FFmpeg's messages would come between the program's own lines; its
    // failures come back as status codes and are raised from those.
    av_log_set_level(AV_LOG_QUIET);
    // Looked up by name, so FFmpeg must be built with libx264 or libvpx.
    const AVCodec* codec = avcodec_find_encoder_by_name(h264 ? "libx264" : "libvpx-vp9");
    if (!codec)
        throw std::runtime_error(std::string("video encoding failed: FFmpeg has no ") + (h264 ? "H.264" : "VP9") +
                                 " encoder (libx264 or libvpx)");
    Check(avformat_alloc_output_context2(&e.format, nullptr, h264 ? "mp4" : "webm", nullptr), "container");
    e.format->url = av_strdup("animation");
    // With io_open and io_close2 below, this lets the muxer reopen the memory file to read it
    // back.
    e.format->opaque = &e;
    e.format->io_open = Encoder::OpenAgain;
    e.format->io_close2 = Encoder::CloseAgain;
    e.io = OpenCursor(e.file, true);
    e.format->pb = e.io;
    // Tells FFmpeg that pb belongs to the caller, who closes it.
    e.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    for (const auto& [name, value] : e.options.metadata)
        Check(av_dict_set(&e.format->metadata, name.c_str(), value.c_str(), 0), "metadata");

    e.codec = avcodec_alloc_context3(codec);
    if (!e.codec)
        throw std::bad_alloc();
    e.codec->width = e.codedWidth;
    e.codec->height = e.codedHeight;
    e.codec->pix_fmt = h264 ? AV_PIX_FMT_YUV420P : AV_PIX_FMT_YUV444P;
    e.codec->time_base = e.timeBase;
    // A rate of 0 or less becomes 1 frame per second.
    e.codec->framerate = {std::max(e.options.framesPerSecond, 1), 1};
    e.codec->sample_aspect_ratio = {1, 1};
    e.codec->colorspace = AVCOL_SPC_BT709;
    e.codec->color_primaries = AVCOL_PRI_BT709;
    e.codec->color_trc = AVCOL_TRC_BT709;
    e.codec->color_range = AVCOL_RANGE_MPEG;
    // Containers that want codec headers once, in the file header, get them as extradata.
    if (e.format->oformat->flags & AVFMT_GLOBALHEADER)
        e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (h264) {
        av_opt_set(e.codec->priv_data, "preset", "medium", 0);
        av_opt_set(e.codec->priv_data, "tune", "animation", 0);
        av_opt_set(e.codec->priv_data, "crf", kH264Quality, 0);
        av_opt_set(e.codec->priv_data, "profile", "high", 0);
    } else {
        e.codec->bit_rate = 0;  // constant quality
        av_opt_set(e.codec->priv_data, "crf", kVp9Quality, 0);
        av_opt_set(e.codec->priv_data, "deadline", "good", 0);
        av_opt_set(e.codec->priv_data, "cpu-used", "4", 0);
        av_opt_set(e.codec->priv_data, "row-mt", "1", 0);
    }
    // The private options above are set first because the encoder reads them when it opens.
    Check(avcodec_open2(e.codec, codec, nullptr), "encoder");

    e.stream = avformat_new_stream(e.format, nullptr);
    if (!e.stream)
        throw std::bad_alloc();
    e.stream->time_base = e.timeBase;
    Check(avcodec_parameters_from_context(e.stream->codecpar, e.codec), "stream");
    AVDictionary* muxing = nullptr;
    // With faststart the MP4 muxer rewrites the file at the trailer to put the index first,
    // reading it back through OpenAgain.
    if (h264)
        av_dict_set(&muxing, "movflags", "+faststart", 0);
    // The dictionary is freed before Check can throw, so a failure leaves nothing behind.
    const int header = avformat_write_header(e.format, &muxing);
    av_dict_free(&muxing);
    Check(header, "container");
    e.headerWritten = true;

    e.frame = av_frame_alloc();
    e.packet = av_packet_alloc();
    if (!e.frame || !e.packet)
        throw std::bad_alloc();
    e.frame->format = e.codec->pix_fmt;
    e.frame->width = e.codedWidth;
    e.frame->height = e.codedHeight;
    e.frame->color_range = AVCOL_RANGE_MPEG;
    e.frame->colorspace = AVCOL_SPC_BT709;
    e.frame->color_primaries = AVCOL_PRI_BT709;
    e.frame->color_trc = AVCOL_TRC_BT709;
    // One frame buffer serves every frame; sendWaiting makes it writable again before each
    // conversion.
    Check(av_frame_get_buffer(e.frame, 0), "frame");
    // Conversion only, with equal sizes on both sides; only the pixel format changes.
    e.scale = sws_getContext(e.codedWidth, e.codedHeight, AV_PIX_FMT_BGRA, e.codedWidth, e.codedHeight,
                             e.codec->pix_fmt, SWS_AREA | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INP, nullptr,
                             nullptr, nullptr);
    if (!e.scale)
        throw std::runtime_error("video encoding failed: no conversion to YUV");
    // Full-range RGB to limited-range BT.709.
    Check(sws_setColorspaceDetails(e.scale, sws_getCoefficients(SWS_CS_ITU709), 1,
                                   sws_getCoefficients(SWS_CS_ITU709), 0, 0, 1 << 16, 1 << 16),
          "conversion");
    // Filled with the background once; sendWaiting overwrites only the top-left width × height, so
    // the padding column or row keeps that colour.
    if (e.codedWidth != width || e.codedHeight != height)
        e.padded = PixelBuffer(e.codedWidth, e.codedHeight, e.options.background);
}

VideoAnimationWriter::~VideoAnimationWriter() = default;

void VideoAnimationWriter::addFrame(const PixelBuffer& picture, AnimationTime end)
{
    if (finished_)
        throw std::logic_error("a frame after the end of the animation");
    if (picture.width() != width_ || picture.height() != height_)
        throw std::invalid_argument("the frames of an animation have one size");
    const std::int64_t endUnits = InUnits(end, encoder_->timeBase.den);
    const std::size_t pixels = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // A frame is held back until the next different one arrives, since its duration is known only
    // then; frames equal to the held one only move its end.
    if (waiting_ && std::memcmp(before_.data(), picture.data(), pixels * sizeof(std::uint32_t)) == 0) {
        end_ = endUnits;  // nothing new to see: the frame before shows longer
        return;
    }
    // The held frame ends where this one begins, at the previous end_.
    if (waiting_)
        sendWaiting(end_);
    before_ = picture;
    waiting_ = true;
    // The first frame starts at 0, the initial value of end_.
    waitingStart_ = end_;
    end_ = endUnits;
}

void VideoAnimationWriter::sendWaiting(std::int64_t end)
{
    Encoder& e = *encoder_;
    // If the encoder still refers to the frame's buffers, av_frame_make_writable gives the frame
    // fresh buffers first.
    Check(av_frame_make_writable(e.frame), "frame");
    const PixelBuffer* source = &before_;
    if (e.padded.width() != 0) {
        // Copies row by row, because the padded rows are codedWidth pixels apart while the
        // picture's rows are width_ apart.
        for (int y = 0; y < height_; ++y)
            std::memcpy(e.padded.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(e.codedWidth),
                        before_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_),
                        static_cast<std::size_t>(width_) * sizeof(std::uint32_t));
        source = &e.padded;
    }
    const auto* rows = reinterpret_cast<const std::uint8_t*>(source->data());
    // Bytes per source row: four per pixel.
    const int stride = e.codedWidth * 4;
    sws_scale(e.scale, &rows, &stride, 0, e.codedHeight, e.frame->data, e.frame->linesize);
    e.frame->pts = waitingStart_;
    // At least one unit, so that every frame has its own start.
    const std::int64_t duration = std::max<std::int64_t>(end - waitingStart_, 1);
    e.frame->pkt_duration = duration;
    // Kept by start, so that encode can put the duration back on the packet with that pts.
    e.durations[waitingStart_] = duration;
    e.encode(e.frame);
    waiting_ = false;
}

void VideoAnimationWriter::finish()
{
    if (finished_)
        return;
    // Without a held frame there is nothing to send.
    if (!waiting_)
        throw std::logic_error("an animation needs a frame");
    // The last frame lasts until the end given by its last addFrame, including frames merged into
    // it.
    sendWaiting(end_);
    finished_ = true;
    Encoder& e = *encoder_;
    e.encode(nullptr);
    // For MP4 the trailer also moves the index to the front through the read-back context.
    Check(av_write_trailer(e.format), "container");
    // Pushes the context's buffered bytes into the file before the file is copied out.
    avio_flush(e.io);
    out_.write(e.file.bytes);
}

} // namespace gyr
