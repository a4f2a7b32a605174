// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// DrawFigure of the main window: the figure engine reading its settings from
// the window's controls, each at the moment the engine asks for it, and
// tracing the curve on a helper thread while the window waits for it.

#include "platform/LongCommand.h"
#include "platform/WindowCanvas.h"
#include "render/DrawFigure.h"
#include "render/FastTracer.h"
#include "render/FigureControls.h"
#include "system/IntText.h"
#include "ui/Unit1.h"

#include <QFontInfo>
#include <QPalette>

#include <optional>

namespace {

// The character set of the series panel's font; Qt fonts carry none.
constexpr int kShiftJisCharset = 128;

class FormControls final : public gyr::FigureControls {
public:
    explicit FormControls(TForm1& form) : form_(form) {}

    TForm1& form() const noexcept { return form_; }

    std::int32_t slowFactor() const override { return form_.SpinEdit4->Value(); }
    std::int32_t gear1() const override { return form_.SpinEdit1->Value(); }
    std::int32_t gear2() const override { return form_.SpinEdit2->Value(); }
    std::int32_t gear3() const override { return form_.SpinEdit5->Value(); }
    std::int32_t cycleCount() const override { return gyr::StrToInt(form_.Panel2->Caption()); }
    std::int32_t g2Placement() const override { return form_.RadioGroup4->ItemIndex(); }
    std::int32_t g3Placement() const override { return form_.RadioGroup5->ItemIndex(); }
    std::int32_t g3Rotation() const override { return form_.RadioGroup3->ItemIndex(); }
    std::int32_t penHole() const override { return form_.SpinEdit3->Value(); }
    std::int32_t holeMax() const override { return form_.SpinEdit3->MaxValue(); }
    std::int32_t colourAngle() const override { return gyr::StrToInt(form_.RadioGroup6->ItemText()); }
    std::int32_t colourPosition() const override { return form_.SpinEdit6->Value(); }

    std::string colourAngleText() const override { return form_.RadioGroup6->ItemText(); }
    std::string g2PlacementText() const override { return form_.RadioGroup4->ItemText(); }
    std::string g3PlacementText() const override { return form_.RadioGroup5->ItemText(); }
    std::string g3RotationText() const override { return form_.RadioGroup3->ItemText(); }

    // The series panel's font, its size as an em height in pixels.
    gyr::FontSpec legendFont() const override
    {
        const QFont font = form_.Panel8->font();
        const int em = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
        const gyr::Colour colour = form_.Panel8->palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu;
        return {font.family().toStdString(), kShiftJisCharset, -em, colour};
    }

private:
    TForm1& form_;
};

// Below this many steps a figure takes a fraction of a second even the
// exact way: it is traced right here, as it always was.
constexpr std::int32_t kStepsOnAHelper = 1 << 17;

// The window's tracer: the fast tracer on a helper thread, which Escape
// calls off (LongCommand). Only DrawFigure below hands it its controls. The
// tracer reads nothing from them but the colour position, read here: no
// control changes while the curve is traced. While the window's own
// picture is traced on, the window shows it as it was before.
void TraceKeepingAlive(const gyr::Figure& fig, gyr::Surface& surface, const gyr::FigureControls& controls)
{
    if (fig.N < kStepsOnAHelper) {
        gyr::TraceFast(fig, surface, controls);
        return;
    }
    gyr::FigureSettings colourPosition;
    colourPosition.cp = controls.colourPosition();
    gyr::WindowCanvas& window = static_cast<const FormControls&>(controls).form().WindowSurface();
    std::optional<gyr::WindowCanvas::Hold> hold;
    if (window.owns(surface))
        hold.emplace(window);
    gyr::LongCommand::Run([&](const std::atomic<bool>& stop) {
        gyr::FastTraceOptions options;
        options.stop = &stop;
        gyr::TraceFastWith(fig, surface, colourPosition, options);
    });
}

} // namespace

void TForm1::DrawFigure(gyr::Surface& Canvas, std::int32_t Width, std::int32_t Height, std::int32_t BgIndex)
{
    const FormControls controls(*this);
    gyr::DrawFigureOn(Canvas, Width, Height, BgIndex, controls, TraceKeepingAlive);
}
