// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The box of the points the fast tracer visits while it paints a picture,
// which --info reports without tracing the figure a second time.
#include "render/FastTracer.h"

#include "TraceComparison.h"
#include "samples/SampleSettings.h"
#include "samples/SampleTable.h"

#include <gtest/gtest.h>

#include <string>

namespace gyr {
namespace {

// The box of every point the plain loop visits.
PointBox ReferenceBox(const FigureSettings& settings, int width, int height)
{
    const test::VisibleTrace trace = test::Record(settings, width, height, TraceReference);
    PointBox box;
    for (const SurfaceOp& move : trace.moves)
        box.add(move.a, move.b);
    for (const PathPoint& p : trace.path)
        box.add(p.x, p.y);
    return box;
}

struct BoxCase {
    std::string name;
    FigureSettings settings;
    int width, height;
    bool withinPicture;  // no point lies beyond the pen's reach
};

// Asked to measure it, every way of drawing reports the box of the exact
// points, when it says it is exact, and it says so whenever the figure keeps within the pen's
// reach of the picture; a figure that swings far beyond it may keep fast
// points there, and then says its box is not exact.
TEST(TracedBox, IsThePlainLoopsBoxWheneverItSaysSo)
{
    FigureSettings farOut;
    farOut.hole = 500000;  // points far outside the picture
    farOut.cycleCount = 1;
    const BoxCase cases[] = {
        {"default", FigureSettings{}, 800, 600, true},
        {"sample 12", SampleSettings(SampleTable()[12]), 640, 480, true},
        {"sample 27 on white", SampleSettings(SampleTable()[27]), 1024, 768, true},
        {"narrow picture", SampleSettings(SampleTable()[3]), 90, 700, false},
        {"far out", farOut, 300, 200, false},
    };
    for (const BoxCase& c : cases) {
        const PointBox expected = ReferenceBox(c.settings, c.width, c.height);
        ASSERT_FALSE(expected.empty()) << c.name;
        for (const auto& [way, options] : {std::pair{"in order", FastTraceOptions{}},
                                           std::pair{"in chunks", test::kInSmallChunks},
                                           std::pair{"in layers", test::kInLayers},
                                           std::pair{"in bands", test::kInBands}}) {
            FastTraceStats stats;
            FastTraceOptions measuring = options;
            measuring.measureBox = true;
            test::DrawPicture(c.settings, c.width, c.height, 0, test::FastTracerInto(stats, measuring));
            if (c.withinPicture) {
                EXPECT_TRUE(stats.exactBox) << c.name << ", " << way;
            }
            if (stats.exactBox) {
                EXPECT_EQ(stats.box, expected) << c.name << ", " << way;
            }
        }
    }
}

} // namespace
} // namespace gyr
