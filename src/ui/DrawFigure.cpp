// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// DrawFigure of the main window: the figure engine reading its settings from
// the window's controls, each at the moment the engine asks for it.

#include "render/DrawFigure.h"
#include "render/FigureControls.h"
#include "system/IntText.h"
#include "ui/Unit1.h"

#include <QFontInfo>
#include <QPalette>

namespace {

// The character set of the series panel's font; Qt fonts carry none.
constexpr int kShiftJisCharset = 128;

class FormControls final : public gyr::FigureControls {
public:
    explicit FormControls(const TForm1& form) : form_(form) {}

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
    const TForm1& form_;
};

} // namespace

void TForm1::DrawFigure(gyr::Surface& Canvas, std::int32_t Width, std::int32_t Height, std::int32_t BgIndex)
{
    const FormControls controls(*this);
    gyr::DrawFigureOn(Canvas, Width, Height, BgIndex, controls);
}
