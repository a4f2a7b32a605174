// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// gyrandel3-render: draws a figure as the window's Save does and writes it
// as BMP, PNG, SVG or PDF, or animates it as GIF or WebP, from the command
// line and without a window.

#include "cli/BatchRun.h"
#include "cli/Options.h"
#include "cli/OutputFiles.h"
#include "cli/Render.h"
#include "qtvector/PdfPicture.h"
#include "qtvector/TextWidth.h"
#include "system/ProcessSignals.h"
#include "system/Workers.h"
#include "text/FontSubstitution.h"
#include "text/QtTextRenderer.h"

#include <QGuiApplication>

#include <malloc.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

namespace {

// Qt's notes about the session (no runtime folder, no session bus) are not
// the user's business; a run prints only its own lines. Qt's real failures
// still show.
void OnlyQtFailures(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << gyr::cli::ErrorLine(message.toStdString()) << std::endl;
}

// The legend needs Qt's fonts, which need an application object; no display
// is needed, so the offscreen platform is used unless one was chosen.
std::unique_ptr<QGuiApplication> StartFonts(char* programPath)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt reads options of its own from the arguments; it gets none.
    qInstallMessageHandler(OnlyQtFailures);
    static int argc = 1;
    static char* argv[] = {programPath, nullptr};
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    gyr::RegisterFontSubstitutions();
    return application;
}

gyr::cli::RenderServices QtServices(std::unique_ptr<QGuiApplication>& application, char* programPath)
{
    gyr::cli::RenderServices services;
    services.start = [&application, programPath] { application = StartFonts(programPath); };
    services.pixelText = gyr::MakeQtTextRenderer();
    services.textWidth = gyr::PixelTextWidth;
    services.writePdf = [](gyr::ByteSink& out, const gyr::cli::PdfPageText& text,
                           const std::function<void(gyr::Surface&)>& draw) {
        std::string creator = gyr::cli::VersionText();
        creator.pop_back();  // its line end
        const gyr::PdfPage page{text.width, text.height, text.title, creator, text.settings};
        gyr::WritePdfPicture(out, page, draw);
    };
    return services;
}

// The encoders allocate and free buffers of the same few megabytes for
// every frame or part, on threads that come and go; glibc would give each
// back to the system and fault it in again page by page, which cost a WebP
// animation a third of its time. Freed memory is kept for reuse instead;
// whole pictures, far larger, still come from the system and go back to it.
void KeepFreedMemoryForReuse()
{
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

// The width of the terminal on standard error now (it may change while a
// poster is drawn).
int ErrorColumns()
{
    winsize size{};
    return ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const gyr::cli::ParseResult parsed = gyr::cli::ParseArguments(args);
    if (!parsed.ok()) {
        std::cerr << gyr::cli::ErrorLine(parsed.error) << '\n';
        return gyr::cli::kExitBadInput;
    }
    const gyr::cli::RenderOptions& options = parsed.options;
    if (options.help) {
        std::cout << gyr::cli::HelpText();
        return gyr::cli::kExitDone;
    }
    if (options.version) {
        std::cout << gyr::cli::VersionText();
        return gyr::cli::kExitDone;
    }

    KeepFreedMemoryForReuse();
    gyr::SetWorkerThreads(options.threads);
    gyr::PrepareProcessSignals();
    gyr::cli::StandardOutputSink pictureOut;
    gyr::cli::Console console{std::cout, std::cerr, pictureOut, ::isatty(STDERR_FILENO) == 1,
                              ::isatty(STDOUT_FILENO) == 1, ErrorColumns};
    if (!options.batch.empty())
        return gyr::cli::RunBatch(options, console, "/proc/self/exe");
    gyr::cli::RemoveStagedFilesOnSignals();
    std::unique_ptr<QGuiApplication> application;
    const gyr::cli::RenderServices services = QtServices(application, argv[0]);
    return gyr::cli::RunRender(options, services, console);
}
