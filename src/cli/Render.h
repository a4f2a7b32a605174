// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One run of gyrandel3-render after its command line was read: one
// picture, a series, the picture's name or what the drawing did.

#include "cli/Memory.h"
#include "cli/Options.h"
#include "output/ByteSink.h"
#include "output/SvgSurface.h"
#include "surface/PixelBuffer.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace gyr::cli {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFigureFailed = 1;  // an error of the figure, with the window's message
inline constexpr int kExitBadInput = 2;      // an option the program refuses
// The picture could not be written (OutputError): a refusing folder or
// file, a taken name, a full disk, too little memory; nothing half written
// stays and no old file is harmed. The same status as bad input, so that
// scripts need tell only the figure's own failures apart.
inline constexpr int kExitCannotWrite = 2;

// A PDF picture's page: its size in pixels, its title and its settings text.
struct PdfPageText {
    int width = 0;
    int height = 0;
    std::string title;
    std::string settings;
};

// Writes a one-page PDF, drawn by draw.
using PdfPageWriter = std::function<void(ByteSink& out, const PdfPageText& page,
                                         const std::function<void(Surface&)>& draw)>;

// What the run takes from outside the Qt-free libraries.
struct RenderServices {
    // Called once, when every check has passed and the drawing begins: the
    // program starts its fonts only for work that draws.
    std::function<void()> start;
    std::shared_ptr<TextRenderer> pixelText;  // the legend on pixel pictures
    TextWidth textWidth;                      // widths of legend text, for SVG pictures
    PdfPageWriter writePdf;
    std::function<std::optional<std::uint64_t>()> availableMemory = AvailableMemoryBytes;
};

struct Console {
    std::ostream& out;      // --name and --info
    std::ostream& err;      // error lines and progress
    ByteSink& pictureOut;   // the picture of -o -
    bool errIsTerminal = false;
    bool outIsTerminal = false;
    std::function<int()> errColumns{};  // the width of the terminal on err
};

// Does what the options say and returns the exit status. Every failure
// prints one error line on console.err; nothing half written stays behind.
int RunRender(const RenderOptions& options, const RenderServices& services, Console& console);

// The file name the window gives a picture of these settings, with the
// extension of the format.
std::string PictureNameOf(const FigureSettings& figure, PictureFormat format);

} // namespace gyr::cli
