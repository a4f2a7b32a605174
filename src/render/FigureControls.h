// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing settings as the figure reads them, each at the moment asked.
// The window implements this over its controls (ui/FormControls.h);
// SettingsControls over plain values, for the command-line program, tests,
// tools and benchmarks. The getters have the names of FigureSettings'
// fields.

#include "render/FigureSettings.h"
#include "surface/Surface.h"

#include <cstdint>
#include <string>

namespace gyr {

class FigureControls {
public:
    virtual ~FigureControls() = default;

    virtual std::int32_t slow() const = 0;           // value of the slow-factor field
    virtual std::int32_t g1() const = 0;             // teeth of G1
    virtual std::int32_t g2() const = 0;             // teeth of G2
    virtual std::int32_t g3() const = 0;             // teeth of G3
    virtual std::int32_t cycleCount() const = 0;     // the shown cycle count; may raise EConvertError
    virtual std::int32_t g2Placement() const = 0;    // item index: 0 in, 1 out
    virtual std::int32_t g3Placement() const = 0;    // item index: 0 in, 1 out
    virtual std::int32_t g3Rotation() const = 0;     // item index: 0 anti-clock, 1 clock
    virtual std::int32_t hole() const = 0;
    virtual std::int32_t holeMax() const = 0;
    virtual std::int32_t colourAngle() const = 0;    // item text as integer; may raise EListError
    virtual std::int32_t colourPosition() const = 0;

    // Item texts, as the legend writes them; may raise EListError.
    virtual std::string colourAngleText() const = 0;
    virtual std::string g2PlacementText() const = 0;
    virtual std::string g3PlacementText() const = 0;
    virtual std::string g3RotationText() const = 0;

    // The font the legend starts from before setting its own height and
    // colour: on the window, the series panel's font.
    virtual FontSpec legendFont() const { return LegendBaseFont(); }

    // The series panel's designed font: "Times New Roman" 12 points,
    // Shift-JIS character set.
    static FontSpec LegendBaseFont() { return {"Times New Roman", 128, -16, kBlack}; }
};

// Settings held as plain values, read as the window's controls would give
// them; the item texts are the window's.
class SettingsControls : public FigureControls {
public:
    SettingsControls() = default;
    explicit SettingsControls(const FigureSettings& values) : settings(values) {}

    FigureSettings settings;

    std::int32_t slow() const override { return settings.slow; }
    std::int32_t g1() const override { return settings.g1; }
    std::int32_t g2() const override { return settings.g2; }
    std::int32_t g3() const override { return settings.g3; }
    std::int32_t cycleCount() const override { return settings.cycleCount; }
    std::int32_t g2Placement() const override { return settings.g2Placement; }
    std::int32_t g3Placement() const override { return settings.g3Placement; }
    std::int32_t g3Rotation() const override { return settings.g3Rotation; }
    std::int32_t hole() const override { return settings.hole; }
    std::int32_t holeMax() const override { return settings.holeMax; }
    std::int32_t colourAngle() const override { return settings.colourAngle; }
    std::int32_t colourPosition() const override { return settings.colourPosition; }
    std::string colourAngleText() const override { return std::to_string(settings.colourAngle); }
    std::string g2PlacementText() const override { return settings.g2Placement == 0 ? "in" : "out"; }
    std::string g3PlacementText() const override { return settings.g3Placement == 0 ? "in" : "out"; }
    std::string g3RotationText() const override { return settings.g3Rotation == 0 ? "Anti-Clock" : "Clock"; }
};

} // namespace gyr
