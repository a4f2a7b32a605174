// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Memory.h"

#include "cli/CgroupMemory.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace gyr::cli {
namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
// The tracer keeps its parallel layers within 64 MiB; encoders, text and
// the program itself take a little more.
constexpr std::uint64_t kWorkingBytes = 96 * kMiB;

// The whole file as text, and its size in bytes; nothing only when the file cannot be opened, so
// an empty file gives 0, which still tests as true.
std::optional<std::uint64_t> ReadWhole(const char* path, std::string& text)
{
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return text.size();
}

// The process's address space now, in bytes.
std::uint64_t MappedBytes()
{
    std::string statm;
    if (!ReadWhole("/proc/self/statm", statm))
        return 0;
    std::uint64_t pages = 0;
    // The first field of statm is the total size in pages; if it does not parse, pages stays 0 and
    // so does the result. 25000 pages of 4096 bytes give 102400000.
    std::from_chars(statm.data(), statm.data() + statm.size(), pages);
    return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

// What a limit of the process still leaves, if it is set.
std::optional<std::uint64_t> LeftUnder(int resource, std::uint64_t used)
{
    rlimit limit{};
    // A limit that cannot be read or is unlimited gives nothing; one already reached gives 0.
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    const std::uint64_t cap = limit.rlim_cur;
    return cap > used ? cap - used : 0;
}

} // namespace

std::uint64_t PixelPictureBytes(std::int32_t width, std::int32_t height)
{
    return PixelPicturesBytes(width, height, 1);
}

std::uint64_t PixelPicturesBytes(std::int32_t width, std::int32_t height, int pictures)
{
    // Four bytes per pixel for each picture, plus kWorkingBytes once: one 800x600 picture gives
    // 1920000 + 100663296 = 102583296 bytes.
    return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4 *
               static_cast<std::uint64_t>(pictures) +
           kWorkingBytes;
}

std::string MemoryUseText(const RenderOptions& options)
{
    const std::string size = std::to_string(options.size.width) + "x" + std::to_string(options.size.height);
    const FigureSettings& f = options.figure;
    // cycleCount × slow × 360 steps plus the starting point, with negatives taken as 0: 19 cycles
    // at slow 1 give 6841 points.
    const std::string points = std::to_string(static_cast<std::uint64_t>(std::max(f.cycleCount, 0)) *
                                                  static_cast<std::uint64_t>(std::max(f.slow, 0)) * 360 +
                                              1) +
                               " points";
    // An animation is named before the format is looked at, whatever its format.
    if (options.animated())
        return "the frames of a " + size + " animation";
    switch (options.format) {
    case PictureFormat::Pdf:
        return "the strokes of the PDF page (" + points + ")";
    case PictureFormat::Svg:
        return "the drawing of the SVG picture (" + points + ")";
    default:
        return "a " + size + " picture";
    }
}

std::optional<std::uint64_t> MemAvailableOf(std::string_view meminfo)
{
    constexpr std::string_view kKey = "MemAvailable:";
    // The first "MemAvailable:" in the text; spaces after it are skipped and the kB count read, so
    // "MemAvailable:    2048 kB" gives 2097152. No digits there gives nothing.
    const std::size_t at = meminfo.find(kKey);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = meminfo.substr(at + kKey.size());
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    std::uint64_t kib = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), kib);
    if (ec != std::errc() || end == rest.data())
        return std::nullopt;
    return kib * 1024;
}

std::optional<std::uint64_t> AvailableMemoryBytes()
{
    std::optional<std::uint64_t> available;
    std::string meminfo;
    if (ReadWhole("/proc/meminfo", meminfo))
        available = MemAvailableOf(meminfo);
    const std::uint64_t mapped = MappedBytes();
    // Each source that can be read lowers the result to what it leaves; value_or lets a limit
    // stand alone when /proc/meminfo gave nothing. Both rlimits are measured against the whole
    // mapped size.
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA})
        if (const auto left = LeftUnder(resource, mapped))
            available = std::min(available.value_or(*left), *left);
    if (const auto left = CgroupMemoryLeft())
        available = std::min(available.value_or(*left), *left);
    return available;
}

} // namespace gyr::cli
