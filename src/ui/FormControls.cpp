// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FormControls.h"

#include "system/IntText.h"
#include "ui/Unit1.h"

#include <QFontInfo>
#include <QPalette>

namespace {

// The character set of the series panel's font; Qt fonts carry none.
constexpr int kShiftJisCharset = 128;

} // namespace

// Each getter reads its control at the moment of the call and nothing is cached, so while Save or
// Print has written 1 into SpinEdit4, a draw made meanwhile gets 1 from slow().
std::int32_t FormControls::slow() const { return form_.SpinEdit4->Value(); }
std::int32_t FormControls::g1() const { return form_.SpinEdit1->Value(); }
std::int32_t FormControls::g2() const { return form_.SpinEdit2->Value(); }
std::int32_t FormControls::g3() const { return form_.SpinEdit5->Value(); }
// The cycle count is not held in a spin field but parsed back from Panel2's caption with
// gyr::StrToInt, so it is only as current as the last text written there.
std::int32_t FormControls::cycleCount() const { return gyr::StrToInt(form_.Panel2->Caption()); }
// Placements and rotation are item indices, where 0 is the first item, "in" or "Anti-Clock".
std::int32_t FormControls::g2Placement() const { return form_.RadioGroup4->ItemIndex(); }
std::int32_t FormControls::g3Placement() const { return form_.RadioGroup5->ItemIndex(); }
std::int32_t FormControls::g3Rotation() const { return form_.RadioGroup3->ItemIndex(); }
std::int32_t FormControls::hole() const { return form_.SpinEdit3->Value(); }
// The hole maximum is SpinEdit3's upper limit, not a control of its own: it is 10 at start, raised
// from RadioGroup7's text by the series Hole command, and lowered to 10 again when the series
// panel is hidden.
std::int32_t FormControls::holeMax() const { return form_.SpinEdit3->MaxValue(); }
// The selected item's text is parsed, not its index: index 3 of "1","2","3","6","9","18" gives 6.
std::int32_t FormControls::colourAngle() const { return gyr::StrToInt(form_.RadioGroup6->ItemText()); }
std::int32_t FormControls::colourPosition() const { return form_.SpinEdit6->Value(); }

std::string FormControls::colourAngleText() const { return form_.RadioGroup6->ItemText(); }
std::string FormControls::g2PlacementText() const { return form_.RadioGroup4->ItemText(); }
std::string FormControls::g3PlacementText() const { return form_.RadioGroup5->ItemText(); }
std::string FormControls::g3RotationText() const { return form_.RadioGroup3->ItemText(); }

gyr::FontSpec FormControls::legendFont() const
{
    const QFont font = form_.Panel8->font();
    // pixelSize() is -1 for a font sized in points, so QFontInfo then gives the resolved pixel
    // size; rgb() carries alpha in its top byte, which the mask drops.
    const int em = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    const gyr::Colour colour = form_.Panel8->palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu;
    // The em height goes in negated: -12 for the panel's 12-pixel font.
    return {font.family().toStdString(), kShiftJisCharset, -em, colour};
}
