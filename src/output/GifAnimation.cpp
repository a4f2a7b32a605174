// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/GifAnimation.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>

namespace gyr {

struct GifAnimationWriter::Gif {
    GifFileType* file = nullptr;
    ByteSink* sink = nullptr;  // none while a failed file is closed: nothing more is written
    std::exception_ptr sinkError;
    // A second stream that only counts its bytes: frames are packed there
    // in several ways to find the smallest.
    GifFileType* trial = nullptr;
    std::size_t trialBytes = 0;

    Gif() = default;
    Gif(const Gif&) = delete;
    Gif& operator=(const Gif&) = delete;
    // An unfinished file is let go without writing its end.
    ~Gif()
    {
        int error = 0;
        if (file) {
            sink = nullptr;
            EGifCloseFile(file, &error);
        }
        if (trial)
            EGifCloseFile(trial, &error);
    }
};

namespace {

// giflib is C: an error of the sink must not pass through it. It is kept,
// giflib is told the write failed, and the error is raised again after.
int OnWrite(GifFileType* file, const GifByteType* bytes, int size)
{
    auto* gif = static_cast<GifAnimationWriter::Gif*>(file->UserData);
    if (!gif->sink)
        return size;
    if (gif->sinkError)
        return 0;
    try {
        gif->sink->write({bytes, static_cast<std::size_t>(size)});
    } catch (...) {
        gif->sinkError = std::current_exception();
        return 0;
    }
    return size;
}

// A frame that changes fewer than one pixel in this many of its rectangle.
constexpr std::size_t kFewChanges = 8;

int CountWrite(GifFileType* file, const GifByteType*, int size)
{
    static_cast<GifAnimationWriter::Gif*>(file->UserData)->trialBytes += static_cast<std::size_t>(size);
    return size;
}

// Stores an image of the rectangle's pixels in codes of `bits` bits.
// giflib takes the code size from the colour table's bits; the table is
// written already, so its bits may say the image's.
int PutImage(GifFileType* file, const PixelRect& r, const std::uint8_t* indices, int bits)
{
    const int width = r.right - r.left;
    ColorMapObject* table = file->SColorMap;
    const int tableBits = table->BitsPerPixel;
    table->BitsPerPixel = bits;
    const int described = EGifPutImageDesc(file, r.left, r.top, width, r.bottom - r.top, false, nullptr);
    table->BitsPerPixel = tableBits;
    if (described == GIF_ERROR)
        return GIF_ERROR;
    for (int y = r.top; y < r.bottom; ++y)
        if (EGifPutLine(file, const_cast<std::uint8_t*>(indices) + static_cast<std::size_t>(y - r.top) * width, width) ==
            GIF_ERROR)
            return GIF_ERROR;
    return GIF_OK;
}

// The bits of the codes a frame's pixels need: at least 2 (GIF's least),
// enough for its largest entry. Frames that use only the table's first
// entries are stored in shorter codes.
int CodeBits(const std::vector<std::uint8_t>& indices, bool transparent)
{
    const std::uint8_t most = indices.empty() ? 0 : *std::max_element(indices.begin(), indices.end());
    int bits = 2;
    while ((1 << bits) <= std::max<int>(most, transparent ? GifPalette::kTransparent : 0))
        ++bits;
    return bits;
}

std::size_t Area(const PixelRect& r)
{
    return static_cast<std::size_t>(r.right - r.left) * static_cast<std::size_t>(r.bottom - r.top);
}

} // namespace

GifAnimationWriter::GifAnimationWriter(ByteSink& out, int width, int height, std::string_view settings)
    : gif_(std::make_unique<Gif>()), width_(width), height_(height)
{
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535)
        throw std::invalid_argument("a GIF picture has 1 to 65535 pixels a side");
    shown_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    gif_->sink = &out;
    int error = 0;
    gif_->file = EGifOpen(gif_.get(), OnWrite, &error);
    if (!gif_->file)
        throw std::runtime_error(std::string("GIF encoding failed: ") + GifErrorString(error));
    EGifSetGifVersion(gif_->file, true);

    ColorMapObject* map = GifMakeMapObject(GifPalette::kSize, nullptr);
    if (!map)
        throw std::bad_alloc();
    for (int i = 0; i < GifPalette::kSize; ++i) {
        const Colour c = palette_.colours()[static_cast<std::size_t>(i)];
        map->Colors[i] = {static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8),
                          static_cast<GifByteType>(c)};
    }
    const int status = EGifPutScreenDesc(gif_->file, width, height, 8, 0, map);
    gif_->trial = EGifOpen(gif_.get(), CountWrite, &error);
    const int trialStatus = gif_->trial ? EGifPutScreenDesc(gif_->trial, width, height, 8, 0, map) : GIF_ERROR;
    GifFreeMapObject(map);
    check(status, "screen");
    if (trialStatus == GIF_ERROR)
        throw std::runtime_error("GIF encoding failed: the trial stream could not start");

    // Loop forever: the application extension every browser reads.
    static const GifByteType kNetscape[] = "NETSCAPE2.0";
    static const GifByteType kLoopForever[] = {1, 0, 0};
    check(EGifPutExtensionLeader(gif_->file, APPLICATION_EXT_FUNC_CODE), "loop");
    check(EGifPutExtensionBlock(gif_->file, 11, kNetscape), "loop");
    check(EGifPutExtensionBlock(gif_->file, 3, kLoopForever), "loop");
    check(EGifPutExtensionTrailer(gif_->file), "loop");

    if (!settings.empty()) {
        const std::string comment(settings.substr(0, settings.find('\0')));
        check(EGifPutComment(gif_->file, comment.c_str()), "settings");
    }
}

GifAnimationWriter::~GifAnimationWriter() = default;

void GifAnimationWriter::check(int giflibStatus, const char* what)
{
    if (giflibStatus != GIF_ERROR)
        return;
    if (gif_->sinkError)
        std::rethrow_exception(gif_->sinkError);
    throw std::runtime_error(std::string("GIF encoding failed (") + what + "): " + GifErrorString(gif_->file->Error));
}

void GifAnimationWriter::addFrame(const PixelBuffer& picture, AnimationTime end)
{
    if (finished_)
        throw std::logic_error("a frame after the end of the animation");
    if (picture.width() != width_ || picture.height() != height_)
        throw std::invalid_argument("the frames of an animation have one size");
    const std::int64_t endCs = InUnits(end, 100);

    Frame frame;
    frame.endCs = endCs;
    const bool first = before_.width() == 0;
    frame.rect = first ? PixelRect{0, 0, width_, height_} : ChangedRect(before_, picture);
    frame.transparent = !first;
    frame.indices.resize(Area(frame.rect));
    // The same pixels stored two more ways: only the pixels of other
    // colours than the background left transparent where they stay, and
    // every pixel as itself. Which packs best depends on what changed (a
    // drawing adds a few lines; a loop's pictures change everywhere).
    std::vector<std::uint8_t> opaqueBackground(frame.indices.size());
    std::vector<std::uint8_t> whole(frame.indices.size());
    bool changed = first;
    std::size_t changes = 0;
    std::uint8_t* index = frame.indices.data();
    std::uint8_t* kept = opaqueBackground.data();
    std::uint8_t* own = whole.data();
    for (int y = frame.rect.top; y < frame.rect.bottom; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        for (int x = frame.rect.left; x < frame.rect.right; ++x, ++index, ++kept, ++own) {
            const std::size_t at = row + static_cast<std::size_t>(x);
            const std::uint8_t entry = palette_.indexOf(picture.data()[at]);
            *own = entry;
            if (!first && entry == shown_[at]) {
                *index = GifPalette::kTransparent;
                *kept = entry == background_ ? entry : GifPalette::kTransparent;
            } else {
                *index = entry;
                *kept = entry;
                shown_[at] = entry;
                changed = true;
                ++changes;
            }
        }
    }
    if (first) {
        // The background: the entry most of the first picture shows.
        std::array<std::size_t, GifPalette::kSize> uses{};
        for (const std::uint8_t entry : frame.indices)
            ++uses[entry];
        background_ = static_cast<std::uint8_t>(std::max_element(uses.begin(), uses.end()) - uses.begin());
    } else if (changes * kFewChanges >= frame.indices.size()) {
        // A frame that changes little of its rectangle (a drawing's) packs
        // best transparent; the others are tried every way.
        const std::size_t transparent = packedSize(frame.rect, frame.indices, true);
        const std::size_t kept = packedSize(frame.rect, opaqueBackground, true);
        const std::size_t plain = packedSize(frame.rect, whole, false);
        if (plain < std::min(transparent, kept)) {
            frame.indices = std::move(whole);
            frame.transparent = false;
        } else if (kept < transparent) {
            frame.indices = std::move(opaqueBackground);
        }
    }
    if (first) {
        before_ = picture;
    } else {
        for (int y = frame.rect.top; y < frame.rect.bottom; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
            std::copy(picture.data() + row + frame.rect.left, picture.data() + row + frame.rect.right,
                      before_.data() + row + frame.rect.left);
        }
    }
    if (!changed) {
        waiting_->endCs = endCs;  // nothing new to see: the frame before shows longer
        return;
    }
    if (waiting_)
        writeFrame(*waiting_);
    waiting_ = std::move(frame);
}

std::size_t GifAnimationWriter::packedSize(const PixelRect& rect, const std::vector<std::uint8_t>& indices,
                                           bool transparent)
{
    const std::size_t before = gif_->trialBytes;
    if (PutImage(gif_->trial, rect, indices.data(), CodeBits(indices, transparent)) == GIF_ERROR)
        return SIZE_MAX;
    return gif_->trialBytes - before;
}

void GifAnimationWriter::writeFrame(Frame& frame)
{
    std::int64_t delay = std::max<std::int64_t>(frame.endCs - writtenEndCs_, 0);
    bool image = true;
    do {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = static_cast<int>(std::min(delay, kLongestDelay));
        control.TransparentColor = frame.transparent || !image ? GifPalette::kTransparent : NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        const auto length = static_cast<int>(EGifGCBToExtension(&control, extension));
        check(EGifPutExtension(gif_->file, GRAPHICS_EXT_FUNC_CODE, length, extension), "frame");
        if (image) {
            check(PutImage(gif_->file, frame.rect, frame.indices.data(), CodeBits(frame.indices, frame.transparent)),
                  "frame");
        } else {
            // The rest of a delay too long for one frame: one pixel that
            // shows what was there.
            GifPixelType unchanged = GifPalette::kTransparent;
            check(EGifPutImageDesc(gif_->file, 0, 0, 1, 1, false, nullptr), "frame");
            check(EGifPutLine(gif_->file, &unchanged, 1), "frame");
        }
        delay -= control.DelayTime;
        image = false;
    } while (delay > 0);
    writtenEndCs_ = frame.endCs;
}

void GifAnimationWriter::finish()
{
    if (finished_)
        return;
    if (!waiting_)
        throw std::logic_error("an animation needs a frame");
    writeFrame(*waiting_);
    waiting_.reset();
    finished_ = true;
    int error = 0;
    GifFileType* file = gif_->file;
    gif_->file = nullptr;
    if (EGifCloseFile(file, &error) == GIF_ERROR) {
        if (gif_->sinkError)
            std::rethrow_exception(gif_->sinkError);
        throw std::runtime_error(std::string("GIF encoding failed (end): ") + GifErrorString(error));
    }
}

} // namespace gyr
