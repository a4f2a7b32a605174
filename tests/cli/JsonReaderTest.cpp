// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

namespace gyr::cli {
namespace {

TEST(JsonReader, ReadsWhatRfc8259Allows)
{
    // The text opens with a UTF-8 byte order mark, which is skipped, and uses CR, LF and tab as
    // whitespace. Every escape JSON defines is decoded into UTF-8 bytes, a surrogate pair becoming
    // one four-byte sequence, and raw UTF-8 in a string passes through unchanged.
    const JsonRead read = ReadJson("\xEF\xBB\xBF { \"a\" : [ -0, 1.5e-3, 2E+2, true, false, null ],\r\n\t\"b\":"
                                   "\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\ud83d\\ude00 \xC3\xA9\", \"c\": {} } ");
    ASSERT_TRUE(read.ok()) << read.error;
    const JsonValue& v = read.value;
    ASSERT_EQ(v.kind, JsonValue::Kind::Object);
    ASSERT_EQ(v.members.size(), 3u);
    const JsonValue* a = v.member("a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->items.size(), 6u);
    // Numbers keep their written text rather than a converted value, so -0 and 2E+2 come back
    // exactly as typed.
    EXPECT_EQ(a->items[0].text, "-0");
    EXPECT_EQ(a->items[1].text, "1.5e-3") << "numbers as written";
    EXPECT_EQ(a->items[2].text, "2E+2");
    EXPECT_EQ(a->items[3].kind, JsonValue::Kind::True);
    EXPECT_EQ(a->items[5].kind, JsonValue::Kind::Null);
    EXPECT_EQ(v.member("b")->text, "\"\\/\b\f\n\r\t\xC3\xA9\xF0\x9F\x98\x80 \xC3\xA9");
    EXPECT_EQ(v.member("c")->kind, JsonValue::Kind::Object);
    EXPECT_EQ(v.member("d"), nullptr);
}

// Columns count bytes from 1 and mark where reading stopped: in {"a":1,} column 8 is the }. [01]
// reads 0, then fails on the 1 at column 3 while expecting , or ]. The four malformed byte
// sequences all report column 3, the first byte after the quote. A repeated key is reported at its
// second occurrence. The default depth limit is 4, so [[[[[ fails at its fifth bracket. "\n\n  ]"
// shows lines counted by newlines.
TEST(JsonReader, RefusesEverythingElseSayingWhere)
{
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"{\"a\":1,}", "at line 1, column 8: expected a key in quotes"},
        {"[1,]", "at line 1, column 4: expected a value"},
        {"{\"a\" 1}", "at line 1, column 6: expected ':' after a key"},
        {"{\"a\":1 \"b\":2}", "at line 1, column 8: expected ',' or '}' after a value"},
        {"// note\n{}", "at line 1, column 1: expected a value"},
        {"{'a':1}", "at line 1, column 2: expected a key in quotes"},
        {"[01]", "at line 1, column 3: expected ',' or ']' after a value"},
        {"[+1]", "at line 1, column 2: expected a value"},
        {"[1.]", "at line 1, column 4: expected a digit"},
        {"[.5]", "at line 1, column 2: expected a value"},
        {"[1e]", "at line 1, column 4: expected a digit"},
        {"[NaN]", "at line 1, column 2: expected a value"},
        {"[tru]", "at line 1, column 2: expected a value"},
        {"[\"a\\x\"]", "at line 1, column 4: an unknown escape after \\"},
        {"[\"\\u12\"]", "at line 1, column 7: expected four hexadecimal digits after \\u"},
        {"[\"\\udc00\"]", "at line 1, column 9: a lone low surrogate"},
        {"[\"\\ud83d\"]", "at line 1, column 9: a high surrogate without its low one"},
        {"[\"\\ud83d\\u0041\"]", "at line 1, column 15: a high surrogate without its low one"},
        {"[\"a\tb\"]", "at line 1, column 4: a control character in a string"},
        {"[\"\xC3\"]", "at line 1, column 3: text that is not UTF-8"},
        {"[\"\xC0\xAF\"]", "at line 1, column 3: text that is not UTF-8"},
        {"[\"\xED\xA0\x80\"]", "at line 1, column 3: text that is not UTF-8"},
        {"[\"\xF4\x90\x80\x80\"]", "at line 1, column 3: text that is not UTF-8"},
        {"[\"abc", "at line 1, column 6: a string without its closing quote"},
        {"{\"a\":1,\"a\":2}", "at line 1, column 11: the key \"a\" comes twice"},
        {"[[[[[1]]]]]", "at line 1, column 5: nested more than 4 deep"},
        {"{} {}", "at line 1, column 4: more after the end of the document"},
        {"\n\n  ]", "at line 3, column 3: expected a value"},
    };
    for (const auto& c : cases) {
        const JsonRead read = ReadJson(c.text);
        // The full message, position included, must match; a text that reads without error would
        // show an empty message and fail.
        EXPECT_EQ(read.error, c.error) << c.text;
    }
}

// No input makes the reader hold or do much: strings, numbers and the
// count of values are bounded.
TEST(JsonReader, LimitsBoundWhatAnyInputCosts)
{
    // Depth 2, strings of at most 8 bytes and at most 5 values, the enclosing array counted among
    // them.
    const JsonLimits limits{.depth = 2, .stringBytes = 8, .values = 5};
    EXPECT_TRUE(ReadJson("[\"12345678\"]", limits).ok());
    EXPECT_EQ(ReadJson("[\"123456789\"]", limits).error, "at line 1, column 12: a string longer than 8 bytes");
    // A string fails at its closing quote, column 12, and a nine-digit number at the ] after it,
    // column 11.
    EXPECT_EQ(ReadJson("[123456789]", limits).error, "at line 1, column 11: a number longer than 8 characters");
    // [1,2,3,4] is five values with the array, so it fits. Adding 5 makes six, refused at column
    // 10, where the sixth value starts.
    EXPECT_TRUE(ReadJson("[1,2,3,4]", limits).ok());
    EXPECT_EQ(ReadJson("[1,2,3,4,5]", limits).error, "at line 1, column 10: more than 5 values");
    // [[[]]] fails at its third bracket, one level past the limit of 2.
    EXPECT_EQ(ReadJson("[[[]]]", limits).error, "at line 1, column 3: nested more than 2 deep");
    // 100000 open brackets under the default limits must end in an error rather than in unbounded
    // recursion.
    const std::string deep(100000, '[');
    EXPECT_FALSE(ReadJson(deep).ok()) << "no recursion without bound";
}

} // namespace
} // namespace gyr::cli
