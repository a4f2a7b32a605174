// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The figure's settings as the window's controls hold them: which control
// holds which setting. Each is read at the moment asked, so the drawing and
// the picture's name see the controls as they are then.

#include "render/FigureControls.h"

class TForm1;

class FormControls final : public gyr::FigureControls {
public:
    explicit FormControls(const TForm1& form) : form_(form) {}

    std::int32_t slow() const override;
    std::int32_t g1() const override;
    std::int32_t g2() const override;
    std::int32_t g3() const override;
    std::int32_t cycleCount() const override;
    std::int32_t g2Placement() const override;
    std::int32_t g3Placement() const override;
    std::int32_t g3Rotation() const override;
    std::int32_t hole() const override;
    std::int32_t holeMax() const override;
    std::int32_t colourAngle() const override;
    std::int32_t colourPosition() const override;

    std::string colourAngleText() const override;
    std::string g2PlacementText() const override;
    std::string g3PlacementText() const override;
    std::string g3RotationText() const override;

    // The series panel's font, its size as an em height in pixels.
    gyr::FontSpec legendFont() const override;

private:
    const TForm1& form_;
};
