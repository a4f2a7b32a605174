// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// gyrandel3-icons: draws the program's icon with its own figure engine into
// a hicolor icon theme folder, at the sizes given and as a vector picture.
// Run at build time; not installed.
//
// Usage: gyrandel3-icons OUTPUT-FOLDER ICON-NAME SIZE...

#include "ScalableIcon.h"
#include "render/ProgramPictures.h"

#include <QImage>
#include <QString>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The vector icon is laid out at the largest usual size; viewers scale it.
constexpr int kVectorSize = 256;

std::filesystem::path AppsFolder(const std::filesystem::path& theme, const std::string& size)
{
    std::filesystem::path folder = theme / size / "apps";
    std::filesystem::create_directories(folder);
    return folder;
}

// PNG through Qt's writer, which keeps the alpha channel.
void WritePngIcon(const gyr::TranslucentPicture& icon, const std::filesystem::path& path)
{
    QImage image(icon.width, icon.height, QImage::Format_ARGB32);
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x)
            image.setPixel(x, y, icon.at(x, y));
    if (!image.save(QString::fromStdString(path.string()), "PNG"))
        throw std::runtime_error("cannot write " + path.string());
}

void WriteText(const std::string& text, const std::filesystem::path& path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void WriteIcons(const std::filesystem::path& theme, const std::string& name, const std::vector<int>& sizes)
{
    for (const int size : sizes) {
        const std::string dimension = std::to_string(size) + "x" + std::to_string(size);
        WritePngIcon(gyr::DrawDesktopIcon(size), AppsFolder(theme, dimension) / (name + ".png"));
    }
    WriteText(gyr::ScalableIcon(kVectorSize, "Gyrandel 3 Gears"), AppsFolder(theme, "scalable") / (name + ".svg"));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER ICON-NAME SIZE...\n", argv[0]);
        return 2;
    }
    try {
        std::vector<int> sizes;
        for (int i = 3; i < argc; ++i) {
            const int size = std::stoi(argv[i]);
            if (size < 1 || size > 1024)
                throw std::invalid_argument(std::string("icon size out of range: ") + argv[i]);
            sizes.push_back(size);
        }
        WriteIcons(argv[1], argv[2], sizes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
