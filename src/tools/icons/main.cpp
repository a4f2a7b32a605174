// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// gyrandel3-icons: draws the program's icon with its own figure engine into
// a hicolor icon theme folder, at every size a desktop asks for and as a
// vector picture. Run at build time; not installed.
//
// Usage: gyrandel3-icons OUTPUT-FOLDER ICON-NAME

#include "output/PngEncoder.h"
#include "output/SvgSurface.h"
#include "render/ProgramPictures.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};
// The vector icon is drawn at the largest size; viewers scale it.
constexpr int kVectorSize = 256;

class FileSink final : public gyr::ByteSink {
public:
    explicit FileSink(const std::filesystem::path& path) : path_(path), out_(path, std::ios::binary | std::ios::trunc)
    {
        if (!out_)
            throw std::runtime_error("cannot create " + path.string());
    }
    void write(std::span<const std::uint8_t> bytes) override
    {
        out_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out_)
            throw std::runtime_error("cannot write " + path_.string());
    }
    void close()
    {
        out_.close();
        if (!out_)
            throw std::runtime_error("cannot write " + path_.string());
    }

private:
    std::filesystem::path path_;
    std::ofstream out_;
};

std::filesystem::path AppsFolder(const std::filesystem::path& theme, const std::string& size)
{
    std::filesystem::path folder = theme / size / "apps";
    std::filesystem::create_directories(folder);
    return folder;
}

void WriteIcons(const std::filesystem::path& theme, const std::string& name)
{
    for (const int size : kSizes) {
        const std::string dimension = std::to_string(size) + "x" + std::to_string(size);
        FileSink file(AppsFolder(theme, dimension) / (name + ".png"));
        gyr::WritePng(gyr::DrawIcon(size), file);
        file.close();
    }
    FileSink file(AppsFolder(theme, "scalable") / (name + ".svg"));
    gyr::SvgSurface svg(file, kVectorSize, kVectorSize, gyr::kBlack, {}, "Gyrandel 3 Gears");
    gyr::DrawIconOn(svg, kVectorSize);
    svg.finish();
    file.close();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER ICON-NAME\n", argv[0]);
        return 2;
    }
    try {
        WriteIcons(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
