// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real print queue as the printing tests see it: the PDF printer that
// scripts/start-cups.sh sets up, its jobs, and the PDF files it writes.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <pwd.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace gyr::test {

inline constexpr const char* kPdfPrinter = "PDF";

// Output of a shell command, or nothing when it failed.
inline std::optional<std::string> RunCommand(const std::string& command)
{
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    return ::pclose(pipe) == 0 ? std::optional(out) : std::nullopt;
}

// Why printing cannot be tested here, or nothing when it can.
inline std::optional<std::string> PrintServiceProblem()
{
    const auto status = RunCommand("lpstat -r");
    if (!status || status->find("is running") == std::string::npos)
        return "the print service (cupsd) is not running; scripts/start-cups.sh starts it as root";
    const auto def = RunCommand("lpstat -d");
    if (!def || def->find(std::string(": ") + kPdfPrinter) == std::string::npos)
        return std::string("the default printer is not ") + kPdfPrinter + "; run scripts/start-cups.sh as root";
    return std::nullopt;
}

// Skips the test when there is no print service; on the build machine
// (CI set) that is a failure instead, as printing must be tested there.
class PrintQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const auto problem = PrintServiceProblem()) {
            if (std::getenv("CI"))
                FAIL() << "printing cannot be tested: " << *problem;
            GTEST_SKIP() << "printing not tested: " << *problem;
        }
    }
};

// Ids of the PDF printer's jobs that lpstat lists with "-W which".
inline std::set<int> JobIds(const std::string& which)
{
    std::set<int> ids;
    const auto out = RunCommand("lpstat -W " + which + " -o " + kPdfPrinter);
    if (!out)
        return ids;
    const std::regex line(std::string("^") + kPdfPrinter + "-([0-9]+)\\s");
    std::istringstream in(*out);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (std::regex_search(text, m, line))
            ids.insert(std::stoi(m[1]));
    }
    return ids;
}

// Every job of the PDF printer, waiting or done.
inline std::set<int> PrintJobs() { return JobIds("all"); }

// Where cups-pdf writes the jobs of this user, from its Out setting.
inline std::filesystem::path PdfOutputDirectory()
{
    const passwd* user = ::getpwuid(::geteuid());
    const std::string name = user ? user->pw_name : "";
    const std::string home = user ? user->pw_dir : "";
    std::string out = home + "/PDF";
    std::ifstream conf("/etc/cups/cups-pdf.conf");
    for (std::string line; std::getline(conf, line);)
        if (line.rfind("Out ", 0) == 0)
            out = line.substr(4);
    for (const auto& [key, value] : {std::pair{std::string("${USER}"), name}, {std::string("${HOME}"), home}})
        for (std::size_t at; (at = out.find(key)) != std::string::npos;)
            out.replace(at, key.size(), value);
    return out;
}

// The file cups-pdf writes for a job title: the title without its extension.
inline std::filesystem::path PdfFileFor(const std::string& title)
{
    return PdfOutputDirectory() / (std::filesystem::path(title).stem().string() + ".pdf");
}

// Waits until every job of the PDF printer not in `before` has been printed
// and returns those jobs.
inline std::set<int> WaitForNewJobsDone(const std::set<int>& before, std::chrono::seconds timeout = std::chrono::seconds(90))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::set<int> fresh;
        for (int id : PrintJobs())
            if (!before.count(id))
                fresh.insert(id);
        const std::set<int> done = JobIds("completed");
        bool allDone = !fresh.empty();
        for (int id : fresh)
            allDone = allDone && done.count(id);
        if (allDone || std::chrono::steady_clock::now() > deadline)
            return fresh;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

// The document as the program handed it to the queue, kept in the spool.
inline std::filesystem::path SpooledDocument(int job)
{
    char name[32];
    std::snprintf(name, sizeof name, "d%05d-001", job);
    return std::filesystem::path("/var/spool/cups") / name;
}

// What a test checks of a PDF, read from its uncompressed page and
// information dictionaries. The printed file of cups-pdf is always a
// portrait sheet (a landscape page comes out turned on it), so orientation
// is read from the document handed to the queue.
struct PdfSummary {
    int pages = 0;
    bool landscape = false;
    std::string title;
};

inline PdfSummary SummarisePdf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PdfSummary s;
    const std::regex page("/Type\\s*/Page(?![s])");
    s.pages = static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
    std::smatch m;
    double width = 0, height = 0;
    if (std::regex_search(pdf, m, std::regex("/MediaBox\\s*\\[\\s*([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)"))) {
        width = std::stod(m[3]) - std::stod(m[1]);
        height = std::stod(m[4]) - std::stod(m[2]);
    }
    int rotate = 0;
    if (std::regex_search(pdf, m, std::regex("/Rotate\\s+(-?[0-9]+)")))
        rotate = ((std::stoi(m[1]) % 360) + 360) % 360;
    s.landscape = (rotate == 90 || rotate == 270) ? height > width : width > height;
    if (std::regex_search(pdf, m, std::regex("/Title\\s*\\(((?:[^()\\\\]|\\\\.)*)\\)")))
        s.title = m[1];
    return s;
}

// Waits for the one job printed since `before` and checks it: one landscape
// page handed to the queue, printed into a PDF named after the title and
// carrying it. The PDF is removed again when all is as expected.
inline void ExpectOneLandscapePagePrinted(const std::set<int>& before, const std::string& title)
{
    const auto jobs = WaitForNewJobsDone(before);
    ASSERT_EQ(jobs.size(), 1u);
    const PdfSummary handed = SummarisePdf(SpooledDocument(*jobs.begin()));
    EXPECT_EQ(handed.pages, 1);
    EXPECT_TRUE(handed.landscape);
    const auto pdf = PdfFileFor(title);
    ASSERT_TRUE(std::filesystem::exists(pdf)) << pdf;
    const PdfSummary printed = SummarisePdf(pdf);
    EXPECT_EQ(printed.pages, 1);
    EXPECT_NE(printed.title.find(title), std::string::npos) << printed.title;
    if (!::testing::Test::HasFailure())
        std::filesystem::remove(pdf);
}

} // namespace gyr::test
