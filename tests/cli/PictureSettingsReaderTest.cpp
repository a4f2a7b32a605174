// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings each format's writer puts in a picture, found again; and
// pictures that are damaged, foreign or hold nothing, refused in one line.

#include "cli/PictureSettingsReader.h"

#include "output/BmpEncoder.h"
#include "output/GifAnimation.h"
#include "output/PngEncoder.h"
#include "output/SvgSurface.h"
#include "output/WebpAnimation.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>

namespace gyr::cli {
namespace {

// Typical settings text; its width and height agree with the 8 × 6 pictures that every writer
// below makes.
const std::string kSettings = R"({"version":1,"g1":96,"background":"white","width":8,"height":6})";

// Copies everything the sink received into a string, so the cases can cut or change bytes before
// handing them to the reader.
std::string Bytes(VectorSink& sink) { return std::string(sink.bytes().begin(), sink.bytes().end()); }

// A white 8 × 6 picture with one pixel of another colour, so the image data is not uniform.
PixelBuffer SmallPicture()
{
    PixelBuffer picture(8, 6, kWhite);
    picture.set(2, 3, 0xFF0000);
    return picture;
}

// Writes SmallPicture as a PNG with default compression, carrying the given settings; the empty
// string is used below for a PNG that holds none.
std::string Png(std::string_view settings)
{
    VectorSink sink;
    WritePng(SmallPicture(), sink, {}, Compression::Default, settings);
    return Bytes(sink);
}

// An SVG of one line from (0, 0) to (5, 5); its title contains a '<', so the writer's escaping is
// at work beside the settings.
std::string Svg(std::string_view settings)
{
    VectorSink sink;
    SvgSurface surface(sink, 8, 6, kWhite, {}, "a <title>", settings);
    surface.moveTo(0, 0);
    surface.lineTo(5, 5);
    surface.finish();
    return Bytes(sink);
}

// Writes a two-frame animation through whatever writer make builds on the sink: a plain white
// frame, then SmallPicture, so the second frame differs from the first.
template <typename Writer>
std::string Animation(std::function<std::unique_ptr<AnimationWriter>(ByteSink&)> make)
{
    VectorSink sink;
    const std::unique_ptr<AnimationWriter> writer = make(sink);
    writer->addFrame(PixelBuffer(8, 6, kWhite), {1, 10});
    writer->addFrame(SmallPicture(), {2, 10});
    writer->finish();
    return Bytes(sink);
}

std::string Gif(std::string_view settings)
{
    return Animation<GifAnimationWriter>(
        [&](ByteSink& out) { return std::make_unique<GifAnimationWriter>(out, 8, 6, settings); });
}

std::string Webp(std::string_view settings)
{
    return Animation<WebpAnimationWriter>(
        [&](ByteSink& out) { return std::make_unique<WebpAnimationWriter>(out, 8, 6, kBlack, Compression::Default, settings); });
}

// Runs the reader on bytes held in memory; every case below goes through this.
SettingsText HeldIn(const std::string& bytes) { return SettingsHeldIn(PictureInMemory(bytes)); }

// The chunk's check made right again after a change to it.
void WithCrcOfChunkAt(std::string& png, std::size_t chunk)
{
    // The chunk's data length, read as a big-endian 32-bit number from its first four bytes.
    const std::uint32_t length = static_cast<std::uint32_t>(static_cast<unsigned char>(png[chunk])) << 24 |
                                 static_cast<std::uint32_t>(static_cast<unsigned char>(png[chunk + 1])) << 16 |
                                 static_cast<std::uint32_t>(static_cast<unsigned char>(png[chunk + 2])) << 8 |
                                 static_cast<unsigned char>(png[chunk + 3]);
    // The CRC covers the four type bytes and the data, that is length + 4 bytes after the length
    // field; it is stored big-endian just after the data, at chunk + 8 + length.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + chunk + 4), length + 4);
    for (int i = 0; i < 4; ++i)
        png[chunk + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
}

// Each format whose writer can hold settings, paired with that writer; BMP is left out because it
// holds none.
const struct Format {
    const char* name;
    std::string (*write)(std::string_view settings);
} kFormats[] = {{"PNG", Png}, {"SVG", Svg}, {"GIF", Gif}, {"WebP", Webp}};

TEST(PictureSettingsReader, EachFormatGivesBackWhatItsWriterHolds)
{
    // The longest text a picture holds, and one with what XML escapes.
    const std::string longest = "{\"version\":1,\"x\":\"" + std::string(65536 - 22, 'a') + "\"}";
    for (const Format& format : kFormats) {
        // Three texts for each format: the typical one; one with <, &, > and both quotes; and
        // longest, 18 + 65514 + 2 = 65534 characters.
        for (const std::string& settings : {kSettings, std::string("{\"a\":\"<&>'\\\"\"}"), longest}) {
            const SettingsText held = HeldIn(format.write(settings));
            EXPECT_EQ(held.error, "") << format.name;
            // EXPECT_TRUE on == rather than EXPECT_EQ keeps a failure's message to the first 100
            // characters instead of two strings of nearly 64 KiB.
            EXPECT_TRUE(held.text == settings) << format.name << ": " << held.text.substr(0, 100);
        }
    }
}

TEST(PictureSettingsReader, APictureWithoutSettingsSaysSo)
{
    // An empty settings string makes each writer write a picture without settings.
    for (const Format& format : kFormats)
        EXPECT_EQ(HeldIn(format.write("")).error,
                  "holds no settings (it was not written by gyrandel3-render, or they were taken out)")
            << format.name;
    VectorSink bmp;
    WriteBmp(SmallPicture(), 24, bmp);
    EXPECT_EQ(HeldIn(Bytes(bmp)).error, "is a BMP picture, which holds no settings");
    // Unknown bytes and an empty file get the same message.
    EXPECT_EQ(HeldIn("plain text").error, "is not a picture this program writes (PNG, SVG, PDF, GIF or WebP)");
    EXPECT_EQ(HeldIn("").error, "is not a picture this program writes (PNG, SVG, PDF, GIF or WebP)");
}

// A picture damaged anywhere on the way to its settings is refused with
// what was wrong, never read past its end.
TEST(PictureSettingsReader, DamagedPicturesAreRefusedWithWhatIsWrong)
{
    const std::string png = Png(kSettings);
    // A chunk starts with its 4-byte length just before its type, so this is the start of the
    // first iTXt chunk.
    const std::size_t settingsChunk = png.find("iTXt") - 4;
    const std::string gif = Gif(kSettings);
    const std::string webp = Webp(kSettings);
    std::string badCrc = png;
    // Changes one byte of the settings text and leaves the stored CRC as it was.
    badCrc[png.find("\"g1\"")] = 'G';
    std::string compressed = png;
    // The keyword is 18 characters, followed by a zero separator, so byte 19 is the iTXt
    // compression flag; setting it to 1 and restoring the CRC leaves the flag as the only fault.
    compressed[png.find("gyrandel3-settings") + 19] = 1;
    WithCrcOfChunkAt(compressed, settingsChunk);
    std::string longChunk = png;
    longChunk[settingsChunk] = '\x90';  // a length past 2^31
    // The first block after the screen and its colour table.
    std::string gifBlock = gif;
    // A GIF begins with a 6-byte header and a 7-byte screen descriptor; the low three bits N of
    // byte 10 give a colour table of 3 × 2^(N+1) bytes, so with N = 7 the byte changed is 13 + 768
    // = 781. An 'x' there is neither an extension nor an image.
    gifBlock[13 + (3u << ((static_cast<unsigned char>(gif[10]) & 7) + 1))] = 'x';
    // Each case pairs damaged bytes with the start of the error expected for them.
    const struct {
        const char* what;
        std::string bytes;
        std::string error;
    } cases[] = {
        {"a PNG cut before its settings", png.substr(0, settingsChunk + 20), "is a damaged PNG picture (it ends early)"},
        {"a PNG cut in its signature", png.substr(0, 12), "is a damaged PNG picture (it ends early)"},
        {"a PNG whose settings fail their check", badCrc, "is a damaged PNG picture (the settings' chunk fails its check)"},
        {"compressed settings", compressed,
         "is a damaged PNG picture (the settings are compressed, which this program never writes)"},
        {"a chunk too long", longChunk, "is a damaged PNG picture (a chunk longer than PNG allows)"},
        {"a GIF cut in its header", gif.substr(0, 11), "is a damaged GIF picture (it ends early)"},
        {"a GIF cut in its settings", gif.substr(0, gif.find("\"g1\"")), "is a damaged GIF picture (it ends early)"},
        {"a GIF with an unknown block", gifBlock, "is a damaged GIF picture (an unknown block before the first frame)"},
        {"a WebP cut in a chunk's header", webp.substr(0, 16), "is a damaged WebP picture (it ends early)"},
        {"a WebP cut in its settings", webp.substr(0, webp.size() - 10), "is a damaged WebP picture (it ends early)"},
        {"an SVG whose settings do not end",
         Svg(kSettings).substr(0, Svg(kSettings).find("</metadata>")),
         "is a damaged SVG picture (the settings' metadata does not end within the first 68 KiB)"},
        {"an SVG with an entity of its own", "<svg><metadata id=\"gyrandel3-settings\">&nbsp;</metadata></svg>",
         "is a damaged SVG picture (an entity in the settings that this program never writes)"},
        {"a PDF that is none", "%PDF-1.4\nnothing", "is not a readable PDF document"},
    };
    for (const auto& c : cases) {
        const SettingsText held = HeldIn(c.bytes);
        // Only the start of the error is compared, so a message may add detail after it; but no
        // text may come back, and the error must stay on one line.
        EXPECT_EQ(held.error.substr(0, c.error.size()), c.error) << c.what << ": " << held.error;
        EXPECT_EQ(held.text, "") << c.what;
        EXPECT_EQ(held.error.find('\n'), std::string::npos) << c.what;
    }
}

// Settings longer than any picture of this program holds are refused
// before they are read.
TEST(PictureSettingsReader, OverlongSettingsAreRefusedUnread)
{
    // One byte past 64 KiB.
    const std::string tooLong(65537, 'a');
    for (const Format& format : kFormats) {
        if (std::string(format.name) == "SVG")
            continue;  // an SVG's settings must end within its first 64 KiB
        // The refusal names only the limit, the same for every format.
        EXPECT_EQ(HeldIn(format.write(tooLong)).error, "holds settings longer than 64 KiB") << format.name;
    }
}

} // namespace
} // namespace gyr::cli
