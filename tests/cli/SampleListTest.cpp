// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/GivenOptions.h"
#include "cli/JsonReader.h"
#include "cli/ResolveOptions.h"
#include "cli/SampleList.h"
#include "cli/SettingsJson.h"
#include "output/PictureName.h"
#include "samples/SampleSettings.h"

#include <gtest/gtest.h>

#include <sstream>

namespace gyr::cli {
namespace {

// The first line of the table names the columns, and every later line holds one sample, numbered
// from 0 in order. Each line is read word by word and compared with that sample's settings as
// SampleSettings gives them.
TEST(SampleList, TheTableHasAColumnPerSettingAndARowPerSample)
{
    std::istringstream table(SampleListTable());
    std::string header;
    std::getline(table, header);
    EXPECT_EQ(header, "sample   g1   g2  g3  g2_placement  g3_placement  g3_rotation  hole  colour_position  "
                      "colour_angle  cycle_count");
    std::string line;
    int rows = 0;
    while (std::getline(table, line)) {
        std::istringstream words(line);
        int n = -1, g1 = 0, g2 = 0, g3 = 0;
        std::string g2p, g3p, rotation;
        int hole = 0, position = 0, angle = 0, cycles = 0;
        words >> n >> g1 >> g2 >> g3 >> g2p >> g3p >> rotation >> hole >> position >> angle >> cycles;
        // rows counts the lines read so far, so line k must hold sample k. ASSERT stops the test
        // at the first line out of order, because every later line would then be compared with the
        // wrong sample.
        ASSERT_EQ(n, rows) << line;
        const FigureSettings f = SampleSettings(*SampleOf(n));
        // The numeric columns are compared as one vector, so a failure prints all seven values of
        // the line together.
        EXPECT_EQ((std::vector<int>{g1, g2, g3, hole, position, angle, cycles}),
                  (std::vector<int>{f.g1, f.g2, f.g3, f.hole, f.colourPosition, f.colourAngle, f.cycleCount}))
            << line;
        // The placement and rotation columns hold words, not numbers: "out" stands for 1 and "in"
        // for 0, and "clock" for 1 and "anticlock" for 0.
        EXPECT_EQ(g2p, f.g2Placement ? "out" : "in") << line;
        EXPECT_EQ(rotation, f.g3Rotation ? "clock" : "anticlock") << line;
        ++rows;
    }
    // This count catches a table with missing or extra sample lines, which the per-line checks
    // above would not notice.
    EXPECT_EQ(rows, kSampleCount);
}

// Each sample of the JSON list is a record --settings reads.
TEST(SampleList, TheJsonListsEverySampleAsSettingsFilesHoldThem)
{
    // The whole list must parse within these limits: nesting depth 4, strings of up to 4096 bytes
    // and up to 100000 values. Item n of the list must be sample n.
    const JsonRead read = ReadJson(SampleListJson(), {.depth = 4, .stringBytes = 4096, .values = 100000});
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.value.items.size(), static_cast<std::size_t>(kSampleCount));
    for (int n = 0; n < kSampleCount; ++n) {
        const JsonValue& item = read.value.items[static_cast<std::size_t>(n)];
        const FigureSettings expected = SampleSettings(*SampleOf(n));
        EXPECT_EQ(item.member("sample")->text, std::to_string(n));
        EXPECT_EQ(item.member("name")->text, PictureFileNameOf(expected));
        EXPECT_EQ(item.member("cycle_count")->text, std::to_string(expected.cycleCount));
        // The JSON text holds one record per line, so record n is line n. The loop reads n + 1
        // lines and keeps the last one.
        std::string record;
        {
            std::istringstream lines(SampleListJson());
            for (int skip = 0; skip <= n; ++skip)
                std::getline(lines, record);
        }
        record = record.substr(1);  // the list's "[" or " "
        // Every record but the last ends with the comma that separates it from the next. The last
        // one ends with the list's closing "]".
        if (record.back() == ',' || record.back() == ']')
            record.pop_back();
        // The record is applied to an empty Given, and an empty error string means it was
        // accepted. An output name is then set, as a run would have one, and the figure resolved
        // from the record must equal the sample's settings.
        Given given;
        ASSERT_EQ(ApplySettingsJson(record, given), "") << record;
        given.output = "a.png";
        const ParseResult r = Resolve(given);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.options.figure, expected) << n;
    }
}

} // namespace
} // namespace gyr::cli
