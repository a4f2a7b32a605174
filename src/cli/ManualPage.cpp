// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ManualPage.h"

#include "cli/HelpText.h"
#include "cli/Options.h"

#include <cctype>
#include <string>

namespace gyr::cli {
namespace {

// Text as roff shows it as written: hyphens as minus signs (options must
// be typed so), backslashes escaped, a line never starting with a dot.
std::string Roff(std::string_view text)
{
    // Works byte by byte. The test after each byte matches only when the whole output so far is a
    // lone dot or apostrophe, that is when the text starts with one, and puts \& before it:
    // ".hidden" becomes "\&.hidden". Each '-' becomes \-, so "--size" becomes "\-\-size".
    std::string out;
    for (const char c : text) {
        if (c == '-')
            out += "\\-";
        else if (c == '\\')
            out += "\\e";
        else
            out += c;
        if (out == "." || out == "'")
            out = "\\&" + out;
    }
    return out;
}

// Each ends with \fR, back to roman, whatever font was set before it.
std::string Bold(std::string_view text) { return "\\fB" + Roff(text) + "\\fR"; }
std::string Italic(std::string_view text) { return "\\fI" + Roff(text) + "\\fR"; }

// A word of a command's form: options and literal words bold, what the
// user puts in (upper case) in italics, brackets and bars plain.
std::string FormWord(std::string_view word)
{
    // Brackets are taken off both ends first so that they stay plain; the rest is split at bars
    // and each part set by its first letter: "[FILE]" gives [\fIFILE\fR], "in|out" gives
    // \fBin\fR|\fBout\fR. An empty part between two bars becomes an empty bold run.
    std::string out;
    while (!word.empty() && word.front() == '[') {
        out += '[';
        word.remove_prefix(1);
    }
    std::string closing;
    while (!word.empty() && word.back() == ']') {
        closing += ']';
        word.remove_suffix(1);
    }
    while (!word.empty()) {
        const std::size_t bar = word.find('|');
        const std::string_view part = word.substr(0, bar);
        // Only the first letter decides, so "WxH" is a placeholder while "10" and "clock" are
        // literal.
        const bool placeholder = !part.empty() && std::isupper(static_cast<unsigned char>(part.front()));
        out += placeholder ? Italic(part) : Bold(part);
        if (bar == std::string_view::npos)
            break;
        out += '|';
        word.remove_prefix(bar + 1);
    }
    return out + closing;
}

std::string OptionTag(const OptionRow& row)
{
    // The .TP tag of an option, as "-o, --output FILE" in its fonts: both names bold, then the
    // value's form as FormWord sets it.
    std::string tag;
    if (!row.shortName.empty())
        tag += Bold(row.shortName) + ", ";
    tag += Bold(row.name);
    if (!row.value.empty())
        tag += " " + FormWord(row.value);
    return tag;
}

std::string OptionText(const OptionRow& row)
{
    // Options that take a value get their allowed values and, if there is one, their default in
    // parentheses: --g1 reads "teeth of the fixed gear G1 (10..144; default 110)". The whole text
    // then goes through Roff, so its hyphens come out as minus signs.
    std::string text(row.help);
    if (!row.value.empty()) {
        text += " (" + std::string(row.allowed);
        if (!row.fallback.empty())
            text += "; default " + std::string(row.fallback);
        text += ")";
    }
    return Roff(text);
}

constexpr std::string_view kDescription =
    "draws a three-gear figure (the curve of a pen set in a hole of the third of three meshing gears) in bands of "
    "twenty colours with the legend of its settings, exactly as the window of gyrandel3(1) draws it for its Save "
    "command, and writes it as a BMP, PNG, SVG or PDF picture, chosen by the extension of the output or by --format, "
    "as an animated GIF or WebP picture or an MP4 or WebM video, or as a drawing for pen plotters in SVG or HPGL. "
    "A picture replaces an existing file only once it is complete.";

constexpr std::string_view kSettings =
    "Every picture but a BMP holds its settings: in a PNG an iTXt chunk, in an SVG its metadata, in a PDF its "
    "document information, in a GIF a comment, in a WebP a chunk of its own. --from reads them back, so that the "
    "same settings draw the same file again, byte for byte. --info prints them with what the drawing did; "
    "--settings reads that output, or a file that holds only the settings: a JSON object whose \"version\" is 1 "
    "and whose other keys are the names of the options without their dashes, with \"_\" for \"-\" (\"hole_max\": "
    "20), width and height standing for --size. Numbers are JSON numbers, words JSON strings. A key the program "
    "does not know, or a value its option does not allow, is refused with one line.";

constexpr std::string_view kBatch =
    "A batch (--batch) holds one job per line, each line the options of one run, split into words as a shell "
    "splits a simple command, but no shell is involved: words are separated by spaces and tabs, 'single quotes' "
    "keep everything as it is, \"double quotes\" too but for \\\" and \\\\, a backslash outside quotes keeps the "
    "next character as it is, and a # at the start of a word begins a comment. Empty lines and comments hold no "
    "job. The jobs run as processes of their own, as many at once as --jobs says; a job's error lines are shown "
    "with its file and line (\"jobs.txt:4: ...\"), what the jobs print comes in the order of their lines, and a "
    "summary line ends the batch.";

} // namespace

std::string ManualPage(std::string_view date)
{
    const std::string program(kProgramName);
    // The last character of the version text is dropped before it goes into the title line.
    std::string version = VersionText();
    version.pop_back();
    std::string page;
    page += ".\\\" Made by the program from its own option table; not edited by hand.\n";
    // .TH takes the page name, section 1, the date, the version and the manual's title; the date
    // goes in as given, without Roff.
    page += ".TH GYRANDEL3\\-RENDER 1 \"" + std::string(date) + "\" \"" + Roff(version) + "\" \"User Commands\"\n";
    page += ".SH NAME\n" + Roff(program) + " \\- draw three\\-gear trochoid figures as pictures and animations\n";

    page += ".SH SYNOPSIS\n";
    for (const std::string_view form : CommandForms()) {
        page += ".B " + Roff(program) + "\n";
        std::string words;
        // Each form is split at single spaces, every word set by FormWord and joined again with
        // one space; at steps past each space, and the last word ends at the size of the form. .br
        // puts each form on a line of its own under the bold program name.
        for (std::size_t at = 0; at < form.size();) {
            const std::size_t space = std::min(form.find(' ', at), form.size());
            words += words.empty() ? "" : " ";
            words += FormWord(form.substr(at, space - at));
            at = space + 1;
        }
        page += words + "\n.br\n";
    }

    page += ".SH DESCRIPTION\n" + Bold(program) + " " + Roff(kDescription) + "\n";
    page += ".PP\nProgress is shown on standard error when it is a terminal: one line with the phase, a bar, the "
            "time taken and an estimate of the time left.\n";
    // Options come group by group in the order of kOptionGroups, and within a group in table
    // order; each group scans the whole table, so a row whose group is not in kOptionGroups is
    // left out.
    for (const OptionGroup group : kOptionGroups) {
        page += ".SS \"" + std::string(GroupTitle(group)) + " options\"\n";
        for (const OptionRow& row : OptionTable())
            if (row.group == group)
                page += ".TP\n" + OptionTag(row) + "\n" + OptionText(row) + "\n";
    }
    page += ".SS \"Settings files\"\n" + Roff(kSettings) + "\n";
    page += ".SS \"Batch files\"\n" + Roff(kBatch) + "\n";

    page += ".SH \"EXIT STATUS\"\n";
    for (const ExitStatus& s : ExitStatuses())
        page += ".TP\n.B " + std::to_string(s.status) + "\n" + Roff(s.meaning) + "\n";

    // These lines are written in roff directly, escapes included, and do not go through Roff.
    page += ".SH FILES\n"
            ".TP\n\\fB.\\fR\\fIPICTURE\\fR\\fB.gyrandel3\\-\\fR\\fINUMBER\\fR\n"
            "The hidden file beside \\fIPICTURE\\fR that a picture is written to before it takes its name. A run "
            "that was killed leaves it; the next picture written into that folder removes it.\n"
            ".TP\n.I /usr/share/bash\\-completion/completions/gyrandel3\\-render\n"
            "The completion of options, their values and file names for \\fBbash\\fR(1).\n";

    page += ".SH EXAMPLES\n";
    for (const Example& e : Examples()) {
        // Each example is its description as a paragraph, then the command line indented (.RS/.RE)
        // in a no-fill example block (.EX/.EE).
        page += Roff(e.what) + "\n.PP\n.RS\n.EX\n" + Roff(program) + " " + Roff(e.command) + "\n.EE\n.RE\n.PP\n";
    }
    page += ".SH \"SEE ALSO\"\n.BR gyrandel3 (1),\n.BR bash (1)\n";
    return page;
}

} // namespace gyr::cli
