// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads an animated GIF (giflib's DGifSlurp) or WebP (libwebp's
// WebPAnimDecoder and demuxer) back as the pictures a viewer shows: each
// frame laid over the canvas as its disposal and transparency say, with
// its rectangle, its delay and the loop count, as the decoders report them.

#include "surface/PixelBuffer.h"

#include <gif_lib.h>
#include <webp/demux.h>

#include <cstring>
#include <optional>
#include <vector>

namespace gyr::test {

// ReadGif fills every field from the file, while ReadWebp fills picture and delay from the decoder
// and then rect and disposal from the demuxer.
struct AnimationFrame {
    PixelBuffer picture;  // what is shown during the frame
    PixelRect rect;       // what the frame stores
    int delay = 0;        // centiseconds (GIF) or milliseconds (WebP)
    int disposal = -1;    // GIF: DISPOSE_*; WebP: WEBP_MUX_DISPOSE_*
};

struct Animation {
    int width = 0;
    int height = 0;
    int loopCount = -1;  // 0: forever; -1: no loop given (GIF)
    std::vector<AnimationFrame> frames;
    // Sums the delays as stored, so the unit follows the format: centiseconds for GIF,
    // milliseconds for WebP.
    int totalDelay() const
    {
        int sum = 0;
        for (const AnimationFrame& f : frames)
            sum += f.delay;
        return sum;
    }
};

namespace animation_detail {

// Read cursor for the giflib callback; bytes must outlive the GifFileType that reads through it,
// and at never passes bytes->size().
struct Memory {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

inline int ReadMemory(GifFileType* gif, GifByteType* into, int size)
{
    auto* m = static_cast<Memory*>(gif->UserData);
    // Clamps the copy to what is left, so a read past the end returns fewer bytes, zero at the
    // very end, instead of reading outside the vector.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), m->bytes->size() - m->at);
    std::memcpy(into, m->bytes->data() + m->at, n);
    m->at += n;
    return static_cast<int>(n);
}

// The NETSCAPE2.0 loop count among a frame's extensions, if there.
inline std::optional<int> LoopCountOf(const SavedImage& image)
{
    // Stops one short of the end because the count sits in the block after the application block.
    for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& b = image.ExtensionBlocks[i];
        const ExtensionBlock& next = image.ExtensionBlocks[i + 1];
        // Needs the 11-byte identifier, then a 3-byte sub-block starting with 1. The next two
        // bytes are the count, low byte first, so bytes 0x10 0x00 give 16.
        if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
            std::memcmp(b.Bytes, "NETSCAPE2.0", 11) == 0 && next.Function == CONTINUE_EXT_FUNC_CODE &&
            next.ByteCount == 3 && next.Bytes[0] == 1)
            return next.Bytes[1] | next.Bytes[2] << 8;
    }
    return std::nullopt;
}

} // namespace animation_detail

inline std::optional<Animation> ReadGif(const std::vector<std::uint8_t>& bytes)
{
    animation_detail::Memory memory{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&memory, animation_detail::ReadMemory, &error);
    if (!gif)
        return std::nullopt;
    // Closes the decoder on every return after a successful open, including the failure returns
    // below.
    struct Closer {
        GifFileType* gif;
        ~Closer()
        {
            int e = 0;
            DGifCloseFile(gif, &e);
        }
    } closer{gif};
    // A file without a global colour map is rejected as a whole.
    if (DGifSlurp(gif) != GIF_OK || !gif->SColorMap)
        return std::nullopt;
    Animation a;
    a.width = gif->SWidth;
    a.height = gif->SHeight;
    // The canvas starts black, and background disposal also clears to black.
    PixelBuffer canvas(a.width, a.height, kBlack);
    for (int n = 0; n < gif->ImageCount; ++n) {
        const SavedImage& image = gif->SavedImages[n];
        // The loop count is taken only from the first image's extensions, and is -1 when absent.
        if (n == 0)
            a.loopCount = animation_detail::LoopCountOf(image).value_or(-1);
        GraphicsControlBlock control{};
        // These defaults stand for a frame without a graphics control block: no transparent index,
        // and zero delay and disposal.
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, n, &control);
        const GifImageDesc& d = image.ImageDesc;
        // A frame's own colour table wins over the global one.
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        // The snapshot is taken before drawing and restored for DISPOSE_PREVIOUS.
        const PixelBuffer before = canvas;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int entry = image.RasterBits[static_cast<std::size_t>(y) * d.Width + x];
                // Transparent entries leave what the canvas already shows, and pixels beyond the
                // logical screen are dropped.
                if (entry == control.TransparentColor || !canvas.contains(d.Left + x, d.Top + y))
                    continue;
                const GifColorType c = map->Colors[entry];
                canvas.set(d.Left + x, d.Top + y, Colour{c.Red} << 16 | Colour{c.Green} << 8 | c.Blue);
            }
        // The picture is recorded before disposal, so disposal only shows in the next frame's
        // picture.
        a.frames.push_back({canvas, {d.Left, d.Top, d.Left + d.Width, d.Top + d.Height}, control.DelayTime,
                            control.DisposalMode});
        if (control.DisposalMode == DISPOSE_PREVIOUS)
            canvas = before;
        else if (control.DisposalMode == DISPOSE_BACKGROUND)
            for (int y = d.Top; y < d.Top + d.Height; ++y)
                for (int x = d.Left; x < d.Left + d.Width; ++x)
                    if (canvas.contains(x, y))
                        canvas.set(x, y, kBlack);
    }
    return a;
}

// The animation decoder hands back each frame already composited on the full canvas; rectangles
// and disposal come from a second pass with the demuxer.
inline std::optional<Animation> ReadWebp(const std::vector<std::uint8_t>& bytes)
{
    const WebPData data{bytes.data(), bytes.size()};
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return std::nullopt;
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (!decoder)
        return std::nullopt;
    struct Deleter {
        WebPAnimDecoder* decoder;
        ~Deleter() { WebPAnimDecoderDelete(decoder); }
    } deleter{decoder};
    WebPAnimInfo info;
    if (!WebPAnimDecoderGetInfo(decoder, &info))
        return std::nullopt;
    Animation a;
    a.width = static_cast<int>(info.canvas_width);
    a.height = static_cast<int>(info.canvas_height);
    a.loopCount = static_cast<int>(info.loop_count);
    // GetNext gives each frame's end time in milliseconds, so delays are differences: end times
    // 100 and 250 give delays 100 and 150.
    int before = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder)) {
        std::uint8_t* rgba = nullptr;
        int end = 0;
        if (!WebPAnimDecoderGetNext(decoder, &rgba, &end))
            return std::nullopt;
        PixelBuffer picture(a.width, a.height);
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                const std::uint8_t* p = rgba + (static_cast<std::size_t>(y) * a.width + x) * 4;
                // A single pixel with alpha below 255 fails the whole read.
                if (p[3] != 0xFF)
                    return std::nullopt;  // every pixel of a picture is opaque
                picture.set(x, y, Colour{p[0]} << 16 | Colour{p[1]} << 8 | p[2]);
            }
        // The rect is empty and disposal is -1 until the demuxer loop fills them.
        a.frames.push_back({std::move(picture), {}, end - before, -1});
        before = end;
    }
    // The rectangles as stored, from the demuxer.
    WebPDemuxer* demux = WebPDemux(&data);
    if (!demux)
        return std::nullopt;
    WebPIterator it;
    for (std::size_t n = 0; n < a.frames.size(); ++n) {
        // Demuxer frames are numbered from 1 and matched to decoded frames by position.
        if (!WebPDemuxGetFrame(demux, static_cast<int>(n) + 1, &it)) {
            // The demuxer has no guard object, so each exit deletes it by hand.
            WebPDemuxDelete(demux);
            return std::nullopt;
        }
        a.frames[n].rect = {it.x_offset, it.y_offset, it.x_offset + it.width, it.y_offset + it.height};
        a.frames[n].disposal = it.dispose_method;
        WebPDemuxReleaseIterator(&it);
    }
    WebPDemuxDelete(demux);
    return a;
}

} // namespace gyr::test
