// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The gear train at a step: where the mechanism stands when the pen draws
// that step's point, and the train drawn over a picture and taken away.

#include "render/DrawFigure.h"
#include "render/GearPicture.h"
#include "render/GearTrain.h"

#include "surface/RecordedSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace gyr {
namespace {

Figure Prepare(const FigureSettings& s, int width, int height)
{
    Figure captured;
    RecordedSurface surface;
    DrawFigureOn(surface, width, height, 0, s,
                 [&captured](const Figure& fig, Surface&, const FigureControls&) { captured = fig; });
    return captured;
}

double Distance(RealPoint a, RealPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

FigureSettings Gears(int g1, int g2, int g3, int place2, int place3, int rotation, int hole = 7, int slow = 1)
{
    FigureSettings s;
    s.g1 = g1, s.g2 = g2, s.g3 = g3;
    s.g2Placement = place2, s.g3Placement = place3, s.g3Rotation = rotation;
    s.hole = hole, s.slow = slow;
    return s;
}

const FigureSettings kTrains[] = {
    FigureSettings{},
    Gears(17, 143, 144, 0, 0, 0),
    Gears(96, 30, 50, 1, 0, 1, 10),
    Gears(60, 45, 20, 0, 1, 0, 3, 4),
    Gears(40, 20, 10, 1, 1, 1, 0),
};

// The gears mesh: G2 touches G1 and G3 touches G2 (inside or outside, as
// placed), the pen lies in G3 at the hole's distance, and the pen is the
// very point the drawing computes for that step.
TEST(GearTrain, TheGearsMeshAndThePenIsTheStepsPoint)
{
    for (const FigureSettings& s : kTrains) {
        const Figure fig = Prepare(s, 800, 600);
        for (const std::int64_t step : {std::int64_t{0}, std::int64_t{1}, std::int64_t{97}, std::int64_t{fig.N / 3},
                                        std::int64_t{fig.N}}) {
            const GearTrain train = GearTrainAt(fig, step);
            const std::string what = std::to_string(s.g1) + "/" + std::to_string(s.g2) + "/" +
                                     std::to_string(s.g3) + " step " + std::to_string(step);
            EXPECT_NEAR(train.g1.centre.x, fig.c, 1e-9) << what;
            EXPECT_NEAR(Distance(train.g1.centre, train.g2.centre), std::fabs(fig.r1 + fig.s2 * fig.r2), 1e-6) << what;
            EXPECT_NEAR(Distance(train.g2.centre, train.g3.centre), std::fabs(fig.r2 + fig.s3 * fig.r3), 1e-6) << what;
            EXPECT_NEAR(Distance(train.g3.centre, train.pen), fig.r3 * s.hole / s.holeMax, 1e-6) << what;
            const RealPoint exact = ExactRealPoint(fig, step);
            EXPECT_EQ(train.pen.x, exact.x) << what;
            EXPECT_EQ(train.pen.y, exact.y) << what;
            EXPECT_EQ(train.g1.teeth, s.g1);
            EXPECT_EQ(train.g2.teeth, s.g2);
            EXPECT_EQ(train.g3.teeth, s.g3);
        }
    }
}

// G2 rolls on G1 without slipping: the arc its point of contact moves
// along G1's rim equals the arc it moves along G2's, so the teeth shown
// mesh as real gears would.
TEST(GearTrain, G2RollsOnG1WithoutSlipping)
{
    for (const FigureSettings& s : kTrains) {
        const Figure fig = Prepare(s, 640, 480);
        for (const std::int64_t step : {std::int64_t{1}, std::int64_t{250}, std::int64_t{3601}}) {
            const GearTrain start = GearTrainAt(fig, 0);
            const GearTrain later = GearTrainAt(fig, step);
            // The contact lies towards G2's centre from G1's; seen from G2's
            // centre that is the same way inside G1 and the opposite way
            // outside.
            const auto towards = [](const GearTrain& t) {
                return std::atan2(t.g2.centre.y - t.g1.centre.y, t.g2.centre.x - t.g1.centre.x);
            };
            const double turnedContact = towards(later) - towards(start);
            // Unwrap by the first arm's known turn: t = step degrees / slow.
            const double t = static_cast<double>(step) * std::numbers::pi / 180 / s.slow;
            EXPECT_NEAR(std::remainder(turnedContact - t, 2 * std::numbers::pi), 0, 1e-9);
            const double onG1 = fig.r1 * t;
            const double onG2 = fig.r2 * (t - (later.g2.turn - start.g2.turn));
            EXPECT_NEAR(onG1, fig.s2 < 0 ? onG2 : -onG2, 1e-6 * std::max(1.0, std::fabs(onG1)))
                << s.g1 << "/" << s.g2 << " step " << step;
        }
    }
}

TEST(GearPicture, DrawsInAMutedColourAndPutsThePictureBack)
{
    for (const std::int32_t background : {0, 1}) {
        const Colour ground = background == 0 ? kBlack : kWhite;
        PixelBuffer picture(320, 240, ground);
        // A line of the figure, which the gears must not hide.
        for (int x = 0; x < 320; ++x)
            picture.set(x, 120, 0xFF0000);
        const PixelBuffer before = picture;
        const Figure fig = Prepare(FigureSettings{}, 320, 240);
        const GearTrain train = GearTrainAt(fig, 40);
        const GearStyle style = GearStyleFor(background, 240);
        {
            GearPicture gears(picture, train, style);
            long changed = 0;
            for (int y = 0; y < 240; ++y)
                for (int x = 0; x < 320; ++x)
                    changed += picture.at(x, y) != before.at(x, y);
            EXPECT_GT(changed, 300) << "three circles, their marks and the arm";
            // The pen point is opaque, in the gears' colour.
            EXPECT_EQ(picture.at(static_cast<int>(std::lrint(train.pen.x)), static_cast<int>(std::lrint(train.pen.y))),
                      style.colour);
            // G1's rim, where the red line crosses it, still shows red.
            const int rim = static_cast<int>(std::lrint(train.g1.centre.x + train.g1.radius));
            const Colour crossed = picture.at(rim, 120);
            EXPECT_NE(crossed, before.at(rim, 120));
            EXPECT_GT(crossed >> 16 & 0xFF, crossed & 0xFF) << "the figure shows through the gears";
            // Far from every gear nothing changes.
            EXPECT_EQ(picture.at(319, 0), ground);
            EXPECT_EQ(picture.at(0, 239), ground);
        }
        EXPECT_EQ(std::memcmp(picture.data(), before.data(), 320 * 240 * 4), 0) << "the picture is put back";
    }
}

// Gears far beyond the picture or of no size paint nothing and break
// nothing.
TEST(GearPicture, GearsBeyondThePictureLeaveItAlone)
{
    PixelBuffer picture(64, 48, kBlack);
    GearTrain far;
    far.g1 = {{1e7, 1e7}, 50, 0, 40};
    far.g2 = {{-1e9, 5}, 1e6, 1, 144};
    far.g3 = {{30, 1e12}, 0, 0, 0};
    far.pen = {std::nan(""), 0};
    GearPicture gears(picture, far, GearStyleFor(0, 48));
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(picture.at(x, y), kBlack) << x << "," << y;
}

} // namespace
} // namespace gyr
