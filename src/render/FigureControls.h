// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing settings as the figure reads them, each at the moment asked.
// The window implements this over its controls; tests implement it over
// plain values.

#include "surface/Surface.h"

#include <array>
#include <cstdint>
#include <string>

namespace gyr {

class FigureControls {
public:
    virtual ~FigureControls() = default;

    virtual std::int32_t slowFactor() const = 0;     // value of the slow-factor field
    virtual std::int32_t gear1() const = 0;          // teeth of G1
    virtual std::int32_t gear2() const = 0;          // teeth of G2
    virtual std::int32_t gear3() const = 0;          // teeth of G3
    virtual std::int32_t cycleCount() const = 0;     // the shown cycle count; may raise EConvertError
    virtual std::int32_t g2Placement() const = 0;    // item index: 0 in, 1 out
    virtual std::int32_t g3Placement() const = 0;    // item index: 0 in, 1 out
    virtual std::int32_t g3Rotation() const = 0;     // item index: 0 anti-clock, 1 clock
    virtual std::int32_t penHole() const = 0;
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

// The colour angles the settings offer, in the order of their items.
inline constexpr std::array<std::int32_t, 6> kColourAngles = {1, 2, 3, 6, 9, 18};

// Settings held as plain values: for tests, tools and benchmarks.
struct FigureSettings : FigureControls {
    std::int32_t slow = 1, g1 = 110, g2 = 38, g3 = 20, cycle = 38;
    std::int32_t g2Place = 0, g3Place = 0, rotation = 0;
    std::int32_t hole = 10, holeMaxValue = 10, angle = 1, cp = 0;

    std::int32_t slowFactor() const override { return slow; }
    std::int32_t gear1() const override { return g1; }
    std::int32_t gear2() const override { return g2; }
    std::int32_t gear3() const override { return g3; }
    std::int32_t cycleCount() const override { return cycle; }
    std::int32_t g2Placement() const override { return g2Place; }
    std::int32_t g3Placement() const override { return g3Place; }
    std::int32_t g3Rotation() const override { return rotation; }
    std::int32_t penHole() const override { return hole; }
    std::int32_t holeMax() const override { return holeMaxValue; }
    std::int32_t colourAngle() const override { return angle; }
    std::int32_t colourPosition() const override { return cp; }
    std::string colourAngleText() const override { return std::to_string(angle); }
    std::string g2PlacementText() const override { return g2Place == 0 ? "in" : "out"; }
    std::string g3PlacementText() const override { return g3Place == 0 ? "in" : "out"; }
    std::string g3RotationText() const override { return rotation == 0 ? "Anti-Clock" : "Clock"; }
};

} // namespace gyr
