// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PictureSettingsReader.h"

#include "output/HeldSettings.h"
#include "pdf/PdfInfo.h"

#include <array>
#include <stdexcept>

namespace gyr::cli {
namespace {

// More pieces than a picture of this program has before its settings: a
// file with more is refused rather than walked for long.
constexpr int kMostPieces = 1'000'000;
// An SVG's settings come right after its title, near the start.
constexpr std::size_t kSvgHead = kLargestSettingsText + 4096;

// Raised only by this file's readers; SettingsHeldIn turns it into "is a damaged … picture
// (reason)".
struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::uint32_t BigEndian32(std::string_view b, std::size_t at)
{
    // Bytes 00 00 01 00 give 256; the caller must supply at + 4 bytes, as ReadExactly does.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

std::uint32_t LittleEndian32(std::string_view b, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// Exactly `length` bytes, or the picture ends too early.
std::string ReadExactly(const PictureBytes& picture, std::uint64_t offset, std::size_t length)
{
    // read returns fewer bytes near the end, or none past it; either one becomes Damaged.
    std::string bytes = picture.read(offset, length);
    if (bytes.size() != length)
        throw Damaged("it ends early");
    return bytes;
}

std::uint32_t Crc32(std::string_view bytes)
{
    static const std::array<std::uint32_t, 256> kTable = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }();
    // Standard CRC-32 as PNG chunks carry it: start from all ones, invert at the end.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char b : bytes)
        crc = kTable[(crc ^ static_cast<unsigned char>(b)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

SettingsText NoSettings() { return {{}, "holds no settings (it was not written by gyrandel3-render, or they were taken out)"}; }

SettingsText TooLong() { return {{}, "holds settings longer than " + std::to_string(kLargestSettingsText / 1024) + " KiB"}; }

// PNG: the iTXt chunk of the settings, before the image data.
SettingsText FromPng(const PictureBytes& picture)
{
    std::uint64_t at = 8;
    for (int pieces = 0; pieces < kMostPieces; ++pieces) {
        const std::string header = ReadExactly(picture, at, 8);
        const std::uint32_t length = BigEndian32(header, 0);
        const std::string_view type = std::string_view(header).substr(4);
        // Within the PNG limit, at + length + 12 stays far below overflowing the 64-bit position.
        if (length > 0x7FFFFFFFu)
            throw Damaged("a chunk longer than PNG allows");
        // Settings are looked for only before the image data; once IDAT or IEND comes, there are
        // none.
        if (type == "IDAT" || type == "IEND")
            return NoSettings();
        // Enough for the keyword, its zero, the compression flag and method, and two more zeros:
        // keyword size + 5.
        if (type == "iTXt" && length >= kSettingsKeyword.size() + 5) {
            // The zero is read with the keyword, so a longer keyword that only begins with
            // kSettingsKeyword does not match.
            const std::string keyword = ReadExactly(picture, at + 8, kSettingsKeyword.size() + 1);
            if (keyword == std::string(kSettingsKeyword) + '\0') {
                // 64 bytes allow for the fields before the text; the text itself is measured again
                // once the chunk is read.
                if (length > kLargestSettingsText + 64)
                    return TooLong();
                // From at + 4, the type and the data, which the CRC covers; the CRC itself lies at
                // at + 8 + length.
                const std::string chunk = ReadExactly(picture, at + 4, length + 4);
                if (BigEndian32(ReadExactly(picture, at + 8 + length, 4), 0) != Crc32(chunk))
                    throw Damaged("the settings' chunk fails its check");
                // keyword, 0, compression flag, method, language, 0, translated keyword, 0, text
                std::string_view rest = std::string_view(chunk).substr(4 + keyword.size());
                // rest starts at the compression flag, which must be 0; the flag and the method
                // byte are then skipped.
                if (rest.size() < 2 || rest[0] != 0)
                    throw Damaged("the settings are compressed, which this program never writes");
                rest.remove_prefix(2);
                // Skips the language tag and the translated keyword, each ended by a zero; what
                // follows is the text.
                for (int zero = 0; zero < 2; ++zero) {
                    const std::size_t end = rest.find('\0');
                    if (end == std::string_view::npos)
                        throw Damaged("the settings' chunk is cut short");
                    rest.remove_prefix(end + 1);
                }
                if (rest.size() > kLargestSettingsText)
                    return TooLong();
                return {std::string(rest), {}};
            }
        }
        // 4 bytes of length, 4 of type, the data and 4 of CRC: a 13-byte chunk at 8 moves at to
        // 33.
        at += std::uint64_t{length} + 12;
    }
    throw Damaged("too many chunks before the image");
}

// GIF: the first comment before the first frame.
SettingsText FromGif(const PictureBytes& picture)
{
    // The logical screen descriptor follows the 6-byte signature; its byte 4 is the packed field.
    const std::string screen = ReadExactly(picture, 6, 7);
    const auto packed = static_cast<unsigned char>(screen[4]);
    std::uint64_t at = 13;
    // A global colour table has 3 × 2^(n + 1) bytes for n in the low three bits: n = 7 gives 768.
    if (packed & 0x80)
        at += 3u << ((packed & 7) + 1);
    for (int pieces = 0; pieces < kMostPieces; ++pieces) {
        const auto introducer = static_cast<unsigned char>(ReadExactly(picture, at, 1)[0]);
        if (introducer == 0x2C || introducer == 0x3B)  // the first frame, or the end
            return NoSettings();
        if (introducer != 0x21)
            throw Damaged("an unknown block before the first frame");
        const auto label = static_cast<unsigned char>(ReadExactly(picture, at + 1, 1)[0]);
        at += 2;
        std::string text;
        // Counts on the same pieces as the outer loop, so both together stay under kMostPieces.
        for (;; ++pieces) {
            if (pieces >= kMostPieces)
                throw Damaged("an extension without end");
            const auto length = static_cast<unsigned char>(ReadExactly(picture, at, 1)[0]);
            ++at;
            if (length == 0)
                break;
            // Only comment extensions (label 0xFE) are gathered; other extensions' sub-blocks are
            // skipped unread.
            if (label == 0xFE) {
                // Checked before reading, so no more than kLargestSettingsText bytes are ever
                // gathered.
                if (text.size() + length > kLargestSettingsText)
                    return TooLong();
                text += ReadExactly(picture, at, length);
            }
            at += length;
        }
        // The first comment is the answer even when empty, giving an empty text with no reason.
        if (label == 0xFE)
            return {text, {}};
    }
    throw Damaged("too many blocks before the first frame");
}

// WebP: the chunk of the settings, anywhere among the chunks.
SettingsText FromWebp(const PictureBytes& picture)
{
    const std::string riff = ReadExactly(picture, 0, 12);
    // The RIFF size counts from after its own field: a size of 1000 puts the end at byte 1008.
    const std::uint64_t end = std::uint64_t{LittleEndian32(riff, 4)} + 8;
    if (end > picture.size())
        throw Damaged("it ends early");
    std::uint64_t at = 12;
    for (int pieces = 0; pieces < kMostPieces && at + 8 <= end; ++pieces) {
        const std::string header = ReadExactly(picture, at, 8);
        const std::uint32_t length = LittleEndian32(header, 4);
        if (std::string_view(header).substr(0, 4) == kWebpSettingsChunk) {
            if (length > kLargestSettingsText)
                return TooLong();
            return {ReadExactly(picture, at + 8, length), {}};
        }
        // Chunks are padded to an even length: a 5-byte chunk moves at by 8 + 5 + 1 = 14.
        at += 8 + std::uint64_t{length} + (length & 1);
    }
    // A header that still fits means the loop stopped at kMostPieces, not at the end.
    if (at + 8 <= end)
        throw Damaged("too many chunks");
    return NoSettings();
}

// The five entities of XML, and no others.
std::string XmlUnescaped(std::string_view text)
{
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        bool known = false;
        for (const auto& [entity, c] : kEntities) {
            // Each ampersand is read once, so "&amp;lt;" gives "&lt;", never "<".
            if (text.substr(i, entity.size()) == entity) {
                out += c;
                // Minus one because the loop's ++i also steps: after "&amp;" at i, reading resumes
                // at i + 5.
                i += entity.size() - 1;
                known = true;
                break;
            }
        }
        if (!known)
            throw Damaged("an entity in the settings that this program never writes");
    }
    return out;
}

// SVG: <metadata id="gyrandel3-settings"> near the start.
SettingsText FromSvg(const PictureBytes& picture)
{
    // A shorter file gives what it has; nothing past kSvgHead is ever looked at.
    const std::string head = picture.read(0, kSvgHead);
    const std::string wanted = "id=\"" + std::string(kSettingsKeyword) + "\"";
    for (std::size_t at = head.find("<metadata"); at != std::string::npos; at = head.find("<metadata", at + 1)) {
        const std::size_t tagEnd = head.find('>', at);
        // An opening tag cut off by the end of the head ends the search with no settings.
        if (tagEnd == std::string::npos)
            break;
        // The id is sought within this tag alone, so a later element's id does not count for it.
        if (std::string_view(head).substr(at, tagEnd - at).find(wanted) == std::string_view::npos)
            continue;
        const std::size_t close = head.find("</metadata>", tagEnd);
        if (close == std::string::npos)
            throw Damaged("the settings' metadata does not end within the first " + std::to_string(kSvgHead / 1024) + " KiB");
        // Everything between the tag and </metadata>, unescaped; an unknown entity in it raises
        // Damaged.
        return {XmlUnescaped(std::string_view(head).substr(tagEnd + 1, close - tagEnd - 1)), {}};
    }
    return NoSettings();
}

bool IsSvg(std::string_view head)
{
    // A UTF-8 byte-order mark and leading white space are skipped, within the head passed in.
    if (head.starts_with("\xEF\xBB\xBF"))
        head.remove_prefix(3);
    while (!head.empty() && (head[0] == ' ' || head[0] == '\t' || head[0] == '\n' || head[0] == '\r'))
        head.remove_prefix(1);
    return head.starts_with("<?xml") || head.starts_with("<svg");
}

// Control characters of a library's message as "?", on one line.
std::string OneLine(std::string text)
{
    // Bytes from 0x80 up are kept, so UTF-8 passes; only ASCII control bytes become "?".
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    // Text over 200 bytes is cut to 200 and marked with "...".
    return text.size() > 200 ? text.substr(0, 200) + "..." : text;
}

} // namespace

std::string PictureInMemory::read(std::uint64_t offset, std::size_t length) const
{
    // Past the end gives an empty string; substr shortens a read that runs over the end.
    if (offset >= bytes_.size())
        return {};
    return std::string(bytes_.substr(static_cast<std::size_t>(offset), length));
}

std::optional<std::string> PictureInMemory::pdfInfo(std::string_view key) const
{
    return PdfInfoEntryOfBytes(bytes_, key);
}

SettingsText SettingsHeldIn(const PictureBytes& picture)
{
    // 16 bytes cover every signature tested below; a shorter file simply fails them.
    const std::string head = picture.read(0, 16);
    try {
        if (head.starts_with("\x89PNG\r\n\x1A\n"))
            return FromPng(picture);
        if (head.starts_with("GIF87a") || head.starts_with("GIF89a"))
            return FromGif(picture);
        // The size check keeps substr(8, 4) from starting beyond a short head, where it would
        // throw.
        if (head.size() >= 12 && head.starts_with("RIFF") && head.substr(8, 4) == "WEBP")
            return FromWebp(picture);
        if (head.starts_with("%PDF-")) {
            std::optional<std::string> text = picture.pdfInfo(kPdfSettingsKey);
            // A PDF's settings are measured only after the whole entry has been read.
            if (text && text->size() > kLargestSettingsText)
                return TooLong();
            return text ? SettingsText{std::move(*text), {}} : NoSettings();
        }
        if (head.starts_with("BM"))
            return {{}, "is a BMP picture, which holds no settings"};
        // Tried last, as its test (any text opening with <?xml or <svg) is the loosest.
        if (IsSvg(head))
            return FromSvg(picture);
    } catch (const Damaged& e) {
        // Damaged comes only from the PNG, GIF, WebP and SVG readers, so a head that is not PNG,
        // GIF or RIFF is an SVG's.
        const std::string kind = head.starts_with("\x89PNG") ? "PNG" : head.starts_with("GIF") ? "GIF"
                                 : head.starts_with("RIFF")  ? "WebP"
                                                             : "SVG";
        return {{}, "is a damaged " + kind + " picture (" + e.what() + ")"};
    } catch (const std::runtime_error& e) {
        return {{}, "is " + OneLine(e.what())};
    }
    return {{}, "is not a picture this program writes (PNG, SVG, PDF, GIF or WebP)"};
}

} // namespace gyr::cli
