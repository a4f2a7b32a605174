// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/JsonReader.h"

#include <algorithm>
#include <stdexcept>

namespace gyr::cli {

JsonValue::JsonValue() = default;
JsonValue::JsonValue(const JsonValue&) = default;
JsonValue::JsonValue(JsonValue&&) noexcept = default;
JsonValue& JsonValue::operator=(const JsonValue&) = default;
JsonValue& JsonValue::operator=(JsonValue&&) noexcept = default;
JsonValue::~JsonValue() = default;

namespace {

// Raised inside the reader, caught at its entry.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads by recursive descent, with one byte offset at_ moving forward through the text; each parse
// method starts with at_ on the first byte of its construct and leaves it just past it. A refusal
// throws and leaves at_ where the fault lies, so where() can name the place. limits_ is a
// reference, so the JsonLimits must outlive the reader, as it does inside ReadJson.
class Reader {
public:
    Reader(std::string_view text, const JsonLimits& limits) : text_(text), limits_(limits) {}

    JsonValue document()
    {
        // The three bytes of a UTF-8 byte order mark are skipped only at the very start; anywhere
        // else they are refused, as a value cannot begin with them.
        if (text_.starts_with("\xEF\xBB\xBF"))  // a byte order mark some editors write
            at_ = 3;
        // The whole document is one value read at depth 0, so empty or all-space text is refused
        // as a value not found. Whitespace after it is allowed and anything else is refused, so "1
        // 2" and "{} x" fail here.
        JsonValue value = valueAt(0);
        skipSpace();
        if (at_ != text_.size())
            refuse("more after the end of the document");
        return value;
    }

    std::string where() const
    {
        // Counts from the start up to at_: each newline starts a new line at column 1, and a
        // column is counted for every byte but UTF-8 continuation bytes (10xxxxxx), so a column is
        // a character, not a byte; after "é:" the colon is at column 2. The min keeps the scan
        // inside the text should at_ have stepped past its end.
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < std::min(at_, text_.size()); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
                ++column;
            }
        }
        return "at line " + std::to_string(line) + ", column " + std::to_string(column);
    }

private:
    [[noreturn]] void refuse(const std::string& what) { throw Refusal(what); }

    void skipSpace()
    {
        // Only the four whitespace characters of JSON are skipped, and no comments, so a '/' is
        // refused wherever a value or a delimiter is expected.
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }

    // At the end of the text '\0' comes back, which matches none of the characters the callers
    // test for, so running out reads as an unexpected character.
    char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    bool atEnd() const { return at_ >= text_.size(); }

    void expect(char c, const char* what)
    {
        skipSpace();
        if (atEnd() || text_[at_] != c)
            refuse(std::string("expected ") + what);
        ++at_;
    }

    void counted()
    {
        // Every value counts before it is read, containers and their members alike, but object
        // keys do not; with the default 4096 the 4097th value of the document is refused.
        if (++values_ > limits_.values)
            refuse("more than " + std::to_string(limits_.values) + " values");
    }

    JsonValue valueAt(std::size_t depth)
    {
        skipSpace();
        counted();
        if (atEnd())
            refuse("expected a value, found the end");
        const char c = peek();
        if (c == '{' || c == '[') {
            // Depth counts open containers: the top-level one opens at depth 0 and its members are
            // read at depth 1. With the default limit 4, [[[[1]]]] is read and [[[[[1]]]]] is
            // refused at its fifth bracket.
            if (depth >= limits_.depth)
                refuse("nested more than " + std::to_string(limits_.depth) + " deep");
            return c == '{' ? object(depth + 1) : array(depth + 1);
        }
        JsonValue value;
        if (c == '"') {
            value.kind = JsonValue::Kind::String;
            value.text = string();
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            value.kind = JsonValue::Kind::Number;
            value.text = number();
        } else if (word("true")) {
            value.kind = JsonValue::Kind::True;
        } else if (word("false")) {
            value.kind = JsonValue::Kind::False;
        } else if (word("null")) {
            value.kind = JsonValue::Kind::Null;
        } else {
            // Any other first byte lands here, ']' after a comma among them, which is how a
            // trailing comma in an array is refused.
            refuse("expected a value");
        }
        return value;
    }

    bool word(std::string_view w)
    {
        // substr stops at the end of the text, so "tru" at the end does not match. Only the word
        // itself is taken: in "truex" the x is left for the caller, which refuses it.
        if (text_.substr(at_, w.size()) != w)
            return false;
        at_ += w.size();
        return true;
    }

    JsonValue object(std::size_t depth)
    {
        JsonValue value;
        value.kind = JsonValue::Kind::Object;
        ++at_;
        skipSpace();
        if (peek() == '}') {
            ++at_;
            return value;
        }
        for (;;) {
            skipSpace();
            // Also reached right after a comma, so {"a":1,} is refused here for want of a key.
            if (peek() != '"')
                refuse("expected a key in quotes");
            std::string key = string();
            if (value.member(key))
                refuse("the key \"" + key + "\" comes twice");
            expect(':', "':' after a key");
            value.members.emplace_back(std::move(key), valueAt(depth));
            skipSpace();
            if (peek() == ',') {
                ++at_;
                continue;
            }
            expect('}', "',' or '}' after a value");
            return value;
        }
    }

    JsonValue array(std::size_t depth)
    {
        JsonValue value;
        value.kind = JsonValue::Kind::Array;
        ++at_;
        skipSpace();
        if (peek() == ']') {
            ++at_;
            return value;
        }
        for (;;) {
            value.items.push_back(valueAt(depth));
            skipSpace();
            if (peek() == ',') {
                ++at_;
                continue;
            }
            expect(']', "',' or ']' after a value");
            return value;
        }
    }

    void digits()
    {
        // At least one digit is needed, so "-", "1." and "1e" are refused here.
        if (!(peek() >= '0' && peek() <= '9'))
            refuse("expected a digit");
        while (peek() >= '0' && peek() <= '9')
            ++at_;
    }

    std::string number()
    {
        const std::size_t start = at_;
        if (peek() == '-')
            ++at_;
        // After a leading zero the integer part is over, so in "01" the number is "0" and the
        // caller refuses the "1" as an unexpected character.
        if (peek() == '0')
            ++at_;  // no digits may follow a leading zero
        else
            digits();
        if (peek() == '.') {
            ++at_;
            digits();
        }
        if (peek() == 'e' || peek() == 'E') {
            ++at_;
            if (peek() == '+' || peek() == '-')
                ++at_;
            digits();
        }
        if (at_ - start > limits_.stringBytes)
            refuse("a number longer than " + std::to_string(limits_.stringBytes) + " characters");
        return std::string(text_.substr(start, at_ - start));
    }

    unsigned hex4()
    {
        unsigned code = 0;
        // Reads exactly four hex digits in either case, four bits each, the first the highest:
        // "00e9" gives 0xE9. At the end of the text peek() gives '\0', which is refused like any
        // other non-digit.
        for (int i = 0; i < 4; ++i, ++at_) {
            const char c = peek();
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                code |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                code |= static_cast<unsigned>(c - 'A' + 10);
            else
                refuse("expected four hexadecimal digits after \\u");
        }
        return code;
    }

    static void AppendUtf8(std::string& out, unsigned code)
    {
        // Encodes one code point as the shortest UTF-8 form: one byte below 0x80, two below 0x800,
        // three below 0x10000, else four. 0xE9 becomes 0xC3 0xA9.
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    void escape(std::string& out)
    {
        ++at_;  // the backslash
        const char c = peek();
        ++at_;
        switch (c) {
        case '"': out += '"'; return;
        case '\\': out += '\\'; return;
        case '/': out += '/'; return;
        case 'b': out += '\b'; return;
        case 'f': out += '\f'; return;
        case 'n': out += '\n'; return;
        case 'r': out += '\r'; return;
        case 't': out += '\t'; return;
        case 'u': break;
        // at_ is stepped back over both bytes so that the error points at the backslash; a
        // backslash that ends the text reads '\0' and lands here too.
        default: at_ -= 2; refuse("an unknown escape after \\");
        }
        unsigned code = hex4();
        if (code >= 0xDC00 && code <= 0xDFFF)
            refuse("a lone low surrogate");
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (!word("\\u"))
                refuse("a high surrogate without its low one");
            const unsigned low = hex4();
            if (low < 0xDC00 || low > 0xDFFF)
                refuse("a high surrogate without its low one");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, code);
    }

    // One character of UTF-8 as it stands, checked: shortest form, no
    // surrogates, nothing past U+10FFFF.
    void utf8(std::string& out)
    {
        // Bytes past the end read as 0, which fails the continuation test, so a character cut
        // short by the end of the text is refused.
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(at_ + i < text_.size() ? text_[at_ + i] : 0); };
        const unsigned char lead = byte(0);
        std::size_t length = 0;
        unsigned code = 0;
        // Lead bytes outside these ranges are refused: continuation bytes 0x80 to 0xBF, 0xC0 and
        // 0xC1 (which only start overlong forms) and 0xF5 up (above U+10FFFF).
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            refuse("text that is not UTF-8");
        }
        for (std::size_t i = 1; i < length; ++i) {
            if ((byte(i) & 0xC0) != 0x80)
                refuse("text that is not UTF-8");
            code = (code << 6) | (byte(i) & 0x3F);
        }
        // Two-byte forms are shortest by their lead range alone; three- and four-byte forms are
        // checked on the decoded value, where overlong ones fall below 0x800 or 0x10000,
        // surrogates lie in 0xD800 to 0xDFFF, and F4 followed by 0x90 or more goes past 0x10FFFF.
        if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
            refuse("text that is not UTF-8");
        // The checked bytes are copied as they stand; the decoded value serves only the checks.
        out.append(text_.substr(at_, length));
        at_ += length;
    }

    std::string string()
    {
        ++at_;  // the opening quote
        std::string out;
        for (;;) {
            // Checked before each character, so a string of exactly stringBytes bytes passes, and
            // one that grows past it is refused on the next turn, before its closing quote is
            // looked at. The limit is on the decoded bytes, not on the escapes as written.
            if (out.size() > limits_.stringBytes)
                refuse("a string longer than " + std::to_string(limits_.stringBytes) + " bytes");
            if (atEnd())
                refuse("a string without its closing quote");
            const auto c = static_cast<unsigned char>(peek());
            if (c == '"') {
                ++at_;
                return out;
            }
            if (c == '\\')
                escape(out);
            else if (c < 0x20)
                refuse("a control character in a string");
            else if (c < 0x80)
                out += static_cast<char>(c), ++at_;
            else
                utf8(out);
        }
    }

    std::string_view text_;
    const JsonLimits& limits_;
    std::size_t at_ = 0;
    std::size_t values_ = 0;
};

} // namespace

const JsonValue* JsonValue::member(std::string_view key) const
{
    // The first member with that name, found by a scan in order; the pointer stays valid only
    // while members is not changed.
    for (const auto& [name, value] : members)
        if (name == key)
            return &value;
    return nullptr;
}

JsonRead ReadJson(std::string_view text, const JsonLimits& limits)
{
    Reader reader(text, limits);
    JsonRead read;
    try {
        read.value = reader.document();
    } catch (const Refusal& e) {
        read.value = {};
        read.error = reader.where() + ": " + e.what();
    }
    return read;
}

std::string_view JsonKindName(JsonValue::Kind kind)
{
    switch (kind) {
    case JsonValue::Kind::Null: return "null";
    case JsonValue::Kind::False:
    case JsonValue::Kind::True: return "true or false";
    case JsonValue::Kind::Number: return "a number";
    case JsonValue::Kind::String: return "a string";
    case JsonValue::Kind::Array: return "a list";
    case JsonValue::Kind::Object: return "an object";
    }
    // Reached only for a kind outside the enumerators.
    return "a value";
}

} // namespace gyr::cli
