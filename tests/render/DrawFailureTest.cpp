// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/DrawFigure.h"
#include "surface/PixelBuffer.h"
#include "system/Errors.h"

#include "surface/RecordedSurface.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

namespace gyr {
namespace {

// Settings whose cycle count caption is not an integer.
struct BadCaption : SettingsControls {
    // Throwing from the getter stands for a caption that cannot be read as an integer; the drawing
    // must let EConvertError reach the caller.
    std::int32_t cycleCount() const override { throw EConvertError("abc"); }
};

// Settings whose colour-angle group has no checked item.
struct NoAngleItem : SettingsControls {
    // The -1 index stands for a group with nothing checked, which must surface as EListError.
    std::int32_t colourAngle() const override { throw EListError(-1); }
};

// setup changes default settings, draw runs the drawing, error is the exact dynamic type expected,
// and backgroundDrawn says whether the background rectangle must already be recorded when the
// error comes.
struct FailureCase {
    const char* name;
    std::function<void(FigureSettings&)> setup;
    std::function<void(const FigureSettings&, Surface&)> draw;
    const std::type_info& error;
    bool backgroundDrawn;
};

// The shared drawing for cases that only change FigureSettings: a 200 by 100 surface with
// background index 0.
void Draw(const FigureSettings& s, Surface& surface) { DrawFigureOn(surface, 200, 100, 0, s); }

TEST(DrawFailure, EachFailureRaisesItsErrorAfterTheBackgroundAndBeforeAnyLine)
{
    const FailureCase cases[] = {
        {"caption not an integer", [](FigureSettings&) {},
         [](const FigureSettings&, Surface& surface) { DrawFigureOn(surface, 200, 100, 0, BadCaption{}); },
         typeid(EConvertError), true},
        {"zero extent", [](FigureSettings& s) { s.g1 = 0, s.g2 = 0, s.g3 = 0; }, Draw, typeid(EInvalidOp), true},
        {"zero extent with a non-zero dividend",
         [](FigureSettings& s) { s.g1 = 20, s.g2 = -10, s.g3 = 10, s.g2Placement = 1, s.g3Placement = -1; }, Draw,
         typeid(EZeroDivide), true},
        {"G2 zero", [](FigureSettings& s) { s.g2 = 0; }, Draw, typeid(EInvalidOp), true},
        {"G3 zero", [](FigureSettings& s) { s.g3 = 0; }, Draw, typeid(EInvalidOp), true},
        {"slow zero", [](FigureSettings& s) { s.slow = 0; }, Draw, typeid(EDivByZero), true},
        {"hole max zero", [](FigureSettings& s) { s.holeMax = 0; }, Draw, typeid(EZeroDivide), true},
        {"no colour angle item", [](FigureSettings&) {},
         [](const FigureSettings&, Surface& surface) { DrawFigureOn(surface, 200, 100, 0, NoAngleItem{}); },
         typeid(EListError), true},
    };
    // Each case starts from fresh default settings and a fresh RecordedSurface, so nothing
    // recorded by an earlier case is counted.
    for (const auto& c : cases) {
        FigureSettings s;
        c.setup(s);
        RecordedSurface surface;
        try {
            c.draw(s, surface);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const PlatformError& e) {
            // typeid compares the exact type, so a subclass of the expected error does not pass.
            EXPECT_EQ(typeid(e), c.error) << c.name;
        }
        EXPECT_TRUE(surface.lines().empty()) << c.name;
        const std::vector<SurfaceOp> ops = surface.operations();
        // The background counts as drawn when the third recorded operation is a Rectangle.
        EXPECT_EQ(!ops.empty() && ops[2].kind == SurfaceOp::Rectangle, c.backgroundDrawn)
            << c.name;
    }
}

// With G2 zero the drawing fails with EInvalidOp after painting the background, and the 60 by 40
// buffer, white before, must end wholly black: the failure leaves the fill in place.
TEST(DrawFailure, WhatWasDrawnBeforeTheFailureStaysOnThePicture)
{
    FigureSettings s;
    s.g2 = 0;
    PixelBuffer buffer(60, 40, kWhite);
    PixelSurface surface(buffer);
    EXPECT_THROW(DrawFigureOn(surface, 60, 40, 0, s), EInvalidOp);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(buffer.at(x, y), kBlack) << x << ',' << y;
}

} // namespace
} // namespace gyr
