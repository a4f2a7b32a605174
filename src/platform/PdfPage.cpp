/*
 * Reads a one-page PDF as Qt writes it, using a small text scanner, and rewrites it with new
 * content streams placed before the page's own. Objects parses the single cross-reference table
 * and the trailer, and finds each object's dictionary text. PdfPage's constructor follows the
 * trailer, /Root, /Pages and /Kids to the one page, and keeps copies of its dictionary and
 * resources. withContentFirst copies every object in file order, rebuilding only the page, then
 * appends the new streams and writes a new table and trailer. Anything outside this narrow shape
 * raises std::runtime_error through Unreadable.
 */
#include "platform/PdfPage.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <algorithm>
#include <map>
#include <vector>
#include <stdexcept>

namespace gyr {
namespace {

[[noreturn]] void Unreadable(const char* what)
{
    throw std::runtime_error(std::string("unexpected PDF document: ") + what);
}

// PDF white space includes NUL and form feed as well as the usual characters.
bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

// A delimiter or white space ends a PDF name.
bool EndsName(char c) { return IsSpace(c) || std::string_view("/<>[]()%{}").find(c) != std::string_view::npos; }

std::size_t SkipSpace(std::string_view s, std::size_t at)
{
    while (at < s.size() && IsSpace(s[at]))
        ++at;
    return at;
}

// A non-negative integer at `at`; `at` moves past it.
std::size_t ReadNumber(std::string_view s, std::size_t& at)
{
    at = SkipSpace(s, at);
    std::size_t value = 0;
    // from_chars into an unsigned type reads digits only, so a sign, a non-digit, an empty view or
    // an overflowing number all fail here.
    const auto [end, error] = std::from_chars(s.data() + at, s.data() + s.size(), value);
    if (error != std::errc())
        Unreadable("number expected");
    at = static_cast<std::size_t>(end - s.data());
    return value;
}

// The end of the value that starts at `at` (a dictionary, array, string,
// name, number or reference).
std::size_t EndOfValue(std::string_view s, std::size_t at)
{
    at = SkipSpace(s, at);
    if (at >= s.size())
        Unreadable("value expected");
    // Dictionaries and arrays are matched by one depth count, << and [ against >> and ]; strings
    // inside are skipped whole so their brackets do not count.
    if (s.compare(at, 2, "<<") == 0 || s[at] == '[') {
        int depth = 0;
        for (std::size_t i = at; i < s.size(); ++i) {
            if (s.compare(i, 2, "<<") == 0 || s[i] == '[') {
                depth += 1;
                // Steps past the second character of << or >>.
                i += s[i] == '<' ? 1 : 0;
            } else if (s.compare(i, 2, ">>") == 0 || s[i] == ']') {
                depth -= 1;
                i += s[i] == '>' ? 1 : 0;
                if (depth == 0)
                    return i + 1;
            } else if (s[i] == '(') {
                // EndOfValue returns one past the string's closing parenthesis; minus one lets the
                // loop's increment land just after it.
                i = EndOfValue(s, i) - 1;
            }
        }
        Unreadable("unbalanced dictionary");
    }
    if (s[at] == '(') {
        // Parentheses nest inside a literal string and a backslash escapes the next character, so
        // (a(b)c) ends at its last parenthesis.
        int depth = 0;
        for (std::size_t i = at; i < s.size(); ++i) {
            if (s[i] == '\\')
                ++i;
            else if (s[i] == '(')
                ++depth;
            else if (s[i] == ')' && --depth == 0)
                return i + 1;
        }
        Unreadable("unbalanced string");
    }
    // Anything else runs from its first character, taken even when it is the slash of a name, to
    // the next delimiter or white space.
    std::size_t end = at + 1;
    while (end < s.size() && !EndsName(s[end]))
        ++end;
    // "n g R" is one value.
    std::size_t next = SkipSpace(s, end);
    // A number followed by another number and R, as in 12 0 R, is one reference value; 12 0 with
    // no R leaves just 12.
    if (std::isdigit(static_cast<unsigned char>(s[at]))) {
        std::size_t after = next;
        while (after < s.size() && std::isdigit(static_cast<unsigned char>(s[after])))
            ++after;
        const std::size_t r = SkipSpace(s, after);
        // The R must end there too, so 12 0 Rx is not a reference.
        if (after > next && r < s.size() && s[r] == 'R' && (r + 1 == s.size() || EndsName(s[r + 1])))
            return r + 1;
    }
    return end;
}

// The value of a key of a dictionary's text, or empty.
std::string_view ValueOf(std::string_view dictionary, std::string_view key)
{
    // Walk the entries at the top level: /Key value /Key value …
    std::size_t at = SkipSpace(dictionary, 2);
    // Starts past the opening << and stops at the first thing that is not a name, such as the
    // closing >>; the matching entry's value comes back without surrounding space.
    while (at < dictionary.size() && dictionary[at] == '/') {
        std::size_t nameEnd = at + 1;
        while (nameEnd < dictionary.size() && !EndsName(dictionary[nameEnd]))
            ++nameEnd;
        // The name keeps its slash, so callers pass keys such as /Size.
        const std::string_view name = dictionary.substr(at, nameEnd - at);
        const std::size_t valueStart = SkipSpace(dictionary, nameEnd);
        const std::size_t valueEnd = EndOfValue(dictionary, valueStart);
        if (name == key)
            return dictionary.substr(valueStart, valueEnd - valueStart);
        at = SkipSpace(dictionary, valueEnd);
    }
    return {};
}

// The object number of a reference "n g R".
int ReferenceOf(std::string_view value)
{
    std::size_t at = 0;
    const std::size_t number = ReadNumber(value, at);
    // The generation is skipped; only an R somewhere after the number is required.
    if (value.find('R', at) == std::string_view::npos)
        Unreadable("reference expected");
    return static_cast<int>(number);
}

// The objects of a document with one cross-reference table.
class Objects {
public:
    explicit Objects(std::string_view pdf) : pdf_(pdf)
    {
        // rfind takes the last startxref in the file; 9 is the keyword's length.
        const std::size_t mark = pdf.rfind("startxref");
        if (mark == std::string_view::npos)
            Unreadable("no startxref");
        std::size_t at = mark + 9;
        xref_ = ReadNumber(pdf, at);
        at = SkipSpace(pdf, xref_);
        if (pdf.compare(at, 4, "xref") != 0)
            Unreadable("no cross-reference table");
        at += 4;
        // Subsections: first number and count, then count entries of 20 bytes.
        for (;;) {
            at = SkipSpace(pdf, at);
            if (pdf.compare(at, 7, "trailer") == 0)
                break;
            const std::size_t first = ReadNumber(pdf, at);
            const std::size_t count = ReadNumber(pdf, at);
            at = SkipSpace(pdf, at);
            // Each entry is 20 bytes: ten digits of offset, a space, five of generation, a space,
            // the n or f kind at byte 17, and a two-byte end of line. Only in-use entries are
            // kept, numbered from the subsection's first.
            for (std::size_t i = 0; i < count; ++i, at += 20) {
                std::size_t field = at;
                const std::size_t offset = ReadNumber(pdf, field);
                const std::size_t generation = ReadNumber(pdf, field);
                if (at + 17 < pdf.size() && pdf[at + 17] == 'n')
                    entries_[static_cast<int>(first + i)] = {offset, static_cast<int>(generation)};
            }
        }
        // The trailer dictionary is the first << after the trailer keyword.
        at = pdf.find("<<", at);
        if (at == std::string_view::npos)
            Unreadable("no trailer dictionary");
        trailer_ = pdf.substr(at, EndOfValue(pdf, at) - at);
        // A /Prev entry means an incremental update with a second table, which this reader does
        // not follow.
        if (!ValueOf(trailer_, "/Prev").empty())
            Unreadable("an updated document");
        // withContentFirst copies each object up to the next one or up to the table, so every
        // object must start before the table.
        for (const auto& [number, entry] : entries_)
            if (entry.offset >= xref_)
                Unreadable("an object after the cross-reference table");
    }

    struct Entry {
        std::size_t offset;
        int generation;
    };

    std::size_t xref() const { return xref_; }
    std::string_view trailer() const { return trailer_; }
    const std::map<int, Entry>& entries() const { return entries_; }

    // The dictionary of object n.
    std::string_view dictionary(int n) const
    {
        const auto found = entries_.find(n);
        if (found == entries_.end())
            Unreadable("missing object");
        std::size_t at = found->second.offset;
        // The object must begin with its own number; its generation is read and skipped, then obj
        // and a dictionary are required, so for a stream object only the dictionary comes back.
        if (ReadNumber(pdf_, at) != static_cast<std::size_t>(n))
            Unreadable("object not where the table says");
        ReadNumber(pdf_, at);
        at = SkipSpace(pdf_, at);
        if (pdf_.compare(at, 3, "obj") != 0)
            Unreadable("obj expected");
        at = SkipSpace(pdf_, at + 3);
        if (pdf_.compare(at, 2, "<<") != 0)
            Unreadable("dictionary expected");
        return pdf_.substr(at, EndOfValue(pdf_, at) - at);
    }

    // A dictionary given inline or by reference.
    std::string_view resolve(std::string_view value) const
    {
        // A value starting with << is already the dictionary; anything else must be a reference.
        return value.substr(0, 2) == "<<" ? value : dictionary(ReferenceOf(value));
    }

private:
    std::string_view pdf_;
    std::size_t xref_ = 0;
    std::map<int, Entry> entries_;
    std::string_view trailer_;
};

} // namespace

PdfPage::PdfPage(std::string_view pdf) : pdf_(pdf)
{
    const Objects objects(pdf_);
    xref_ = objects.xref();
    const std::string_view trailer = objects.trailer();
    std::size_t at = 0;
    // Without /Size the value is empty and ReadNumber raises.
    const std::string_view size = ValueOf(trailer, "/Size");
    size_ = static_cast<int>(ReadNumber(size, at));
    root_ = ValueOf(trailer, "/Root");
    info_ = ValueOf(trailer, "/Info");
    if (root_.empty())
        Unreadable("no /Root");

    const std::string_view pages = objects.resolve(ValueOf(objects.dictionary(ReferenceOf(root_)), "/Pages"));
    std::string_view kids = ValueOf(pages, "/Kids");
    // The kids array must hold exactly one value: its brackets are stripped, one value is read,
    // and anything after it means more than one page.
    if (kids.size() < 2 || kids.front() != '[')
        Unreadable("no /Kids");
    kids = kids.substr(1, kids.size() - 2);
    const std::size_t kidEnd = EndOfValue(kids, 0);
    if (SkipSpace(kids, kidEnd) != kids.size())
        Unreadable("more than one page");
    page_ = ReferenceOf(kids.substr(0, kidEnd));
    pageDictionary_ = objects.dictionary(page_);
    if (ValueOf(pageDictionary_, "/Contents").empty())
        Unreadable("page without /Contents");
    const std::string_view resources = ValueOf(pageDictionary_, "/Resources");
    // Resources may be absent, leaving resources_ empty; otherwise they are inline or a reference
    // resolved to that object's dictionary.
    if (!resources.empty())
        resources_ = objects.resolve(resources);
}

bool PdfPage::hasGraphicsState(std::string_view name) const
{
    // Only an inline /ExtGState dictionary is searched; a reference to one counts as not naming
    // the state.
    const std::string_view states = ValueOf(resources_, "/ExtGState");
    std::string key(1, '/');
    key.append(name);
    return !states.empty() && states.substr(0, 2) == "<<" && !ValueOf(states, key).empty();
}

std::string PdfPage::withContentFirst(std::span<const std::string> deflated) const
{
    // The document is parsed again, since only offsets, the page and the trailer references were
    // kept.
    const Objects objects(pdf_);
    // The new streams take the numbers after the document's own.
    const int firstStream = size_;
    const int endStream = size_ + static_cast<int>(deflated.size());
    // The objects in the order they lie, each up to the next or the table.
    std::vector<std::pair<std::size_t, int>> order;
    for (const auto& [number, entry] : objects.entries())
        order.emplace_back(entry.offset, number);
    // Sorting by offset gives file order; each object's bytes run to the next object's offset, and
    // the last object's run to the old table, so anything lying between objects is copied with the
    // object before it.
    std::sort(order.begin(), order.end());
    if (order.empty())
        Unreadable("no objects");

    // Reserves room for the old document, each stream with its header, and slack for the table and
    // trailer.
    std::size_t bytes = pdf_.size() + 4096;
    for (const std::string& d : deflated)
        bytes += d.size() + 64;
    std::string out;
    out.reserve(bytes);
    // Everything before the first object, the header, is copied unchanged.
    out.append(pdf_.substr(0, order.front().first));
    std::map<int, std::pair<std::size_t, int>> placed; // number: offset, generation
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto [offset, number] = order[i];
        const std::size_t next = i + 1 < order.size() ? order[i + 1].first : xref_;
        const int generation = objects.entries().at(number).generation;
        // Each object's new offset is recorded before it is written, for the new table.
        placed[number] = {out.size(), generation};
        if (number != page_) {
            out.append(pdf_.substr(offset, next - offset));
            continue;
        }
        // The page again, its contents led by the new stream.
        const std::string_view dictionary = pageDictionary_;
        const std::string_view contents = ValueOf(dictionary, "/Contents");
        const std::size_t contentsAt = static_cast<std::size_t>(contents.data() - dictionary.data());
        std::string list = "[";
        for (int n = firstStream; n < endStream; ++n)
            list += std::to_string(n) + " 0 R ";
        // An existing array keeps its elements and closing bracket after the new references, and a
        // single reference is wrapped: /Contents 5 0 R with stream 9 becomes [9 0 R 5 0 R].
        list += contents.front() == '[' ? std::string(contents.substr(1)) : std::string(contents) + "]";
        // The page object is rebuilt from its header, its dictionary with /Contents replaced, and
        // endobj.
        out += std::to_string(number) + " " + std::to_string(generation) + " obj\n";
        out.append(dictionary.substr(0, contentsAt));
        out += list;
        out.append(dictionary.substr(contentsAt + contents.size()));
        out += "\nendobj\n";
    }
    for (int n = firstStream; n < endStream; ++n) {
        const std::string& part = deflated[static_cast<std::size_t>(n - firstStream)];
        placed[n] = {out.size(), 0};
        // Each new stream carries its compressed length and the Flate filter, at generation 0.
        out += std::to_string(n) + " 0 obj\n<<\n/Length " + std::to_string(part.size()) +
               "\n/Filter /FlateDecode\n>>\nstream\n";
        out.append(part);
        out += "\nendstream\nendobj\n";
    }

    const std::size_t xrefAt = out.size();
    // One subsection from object 0 covers every number below the new size; numbers with no placed
    // object, object 0 among them, are written as free entries with generation 65535.
    out += "xref\n0 " + std::to_string(endStream) + "\n";
    char entry[32];
    for (int n = 0; n < endStream; ++n) {
        const auto found = placed.find(n);
        if (found == placed.end())
            out += "0000000000 65535 f \n";
        else {
            // %010zu and %05d give the fixed ten- and five-digit fields, and the space-newline
            // ending keeps each entry at 20 bytes.
            std::snprintf(entry, sizeof entry, "%010zu %05d n \n", found->second.first, found->second.second);
            out += entry;
        }
    }
    // The new trailer carries only /Size, /Root and /Info; other entries of the old trailer are
    // not copied.
    out += "trailer\n<<\n/Size " + std::to_string(endStream) + "\n/Root " + root_ + "\n";
    if (!info_.empty())
        out += "/Info " + info_ + "\n";
    out += ">>\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF\n";
    return out;
}

} // namespace gyr
