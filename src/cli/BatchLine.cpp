// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/BatchLine.h"

namespace gyr::cli {

// Goes through the line one character at a time, building word; inWord marks a word that has
// begun, so '' gives an empty word while a run of spaces gives none. Quoted and unquoted parts
// touching each other make one word: ab'c d' is "abc d".
BatchLine SplitBatchLine(std::string_view line)
{
    BatchLine result;
    std::string word;
    bool inWord = false;  // a word has begun, even an empty one ('')
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // A zero byte anywhere makes the whole line an error.
        if (c == '\0') {
            result.error = "a zero byte in the line";
            return result;
        }
        if (c == ' ' || c == '\t') {
            if (inWord)
                result.words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else if (c == '#' && !inWord) {
            break;
        } else if (c == '\\') {
            // The lone backslash has no next character to keep.
            if (i + 1 == line.size()) {
                result.error = "a backslash at the end of the line";
                return result;
            }
            word += line[++i];
            inWord = true;
        } else if (c == '\'' || c == '"') {
            const std::size_t start = i;
            for (++i; i < line.size() && line[i] != c; ++i) {
                if (line[i] == '\0') {
                    result.error = "a zero byte in the line";
                    return result;
                }
                if (c == '"' && line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\'))
                    ++i;
                word += line[i];
            }
            // The column counts from 1 and is the opening quote's.
            if (i == line.size()) {
                result.error = std::string("a quote ") + c + " at column " + std::to_string(start + 1) + " without its end";
                return result;
            }
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        result.words.push_back(std::move(word));
    return result;
}

// number counts every line, empty and comment lines too, so a job's number is its line in the
// file.
std::vector<BatchLine> BatchJobsOf(std::string_view text)
{
    std::vector<BatchLine> jobs;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line is taken even without a line break at its end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        // A CR before the LF is dropped, so CR LF files split the same.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        BatchLine job = SplitBatchLine(line);
        job.number = number;
        // Lines with neither words nor error are left out; a line that failed to split is kept, so
        // the batch reports it.
        if (!job.words.empty() || !job.error.empty())
            jobs.push_back(std::move(job));
    }
    return jobs;
}

} // namespace gyr::cli
