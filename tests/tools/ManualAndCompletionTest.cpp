// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The manual page of gyrandel3-render as man shows it, and its bash
// completion as bash runs it; both as the build wrote them.

#include "cli/HelpText.h"
#include "cli/OptionTable.h"

#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace gyr {
namespace {

std::string ShownPage(const std::vector<std::string>& manArgs)
{
    test::ChildOptions plain;
    plain.environment = {"MANWIDTH=80", "LC_ALL=C.UTF-8", "MAN_KEEP_FORMATTING=", "MANPAGER=cat", "PAGER=cat"};
    std::vector<std::string> args = manArgs;
    args.insert(args.end(), {"-l", GYR_RENDER_MANUAL});
    const test::ChildResult man = test::RunChild("/usr/bin/man", args, plain);
    EXPECT_EQ(man.status, 0) << man.err;
    return man.out;
}

TEST(ManualPage, ReadsAsAManualPage)
{
    // groff's warnings would show as errors here.
    const test::ChildResult warnings = test::RunChild("/usr/bin/groff", {"-man", "-ww", "-z", GYR_RENDER_MANUAL});
    EXPECT_EQ(warnings.status, 0);
    EXPECT_EQ(warnings.err, "");

    const std::string page = ShownPage({"-P", "cat"});
    // The sections, each once, in the order manual pages keep them.
    std::size_t last = 0;
    for (const char* section : {"\nNAME\n", "\nSYNOPSIS\n", "\nDESCRIPTION\n", "\nEXIT STATUS\n", "\nFILES\n",
                                "\nEXAMPLES\n", "\nSEE ALSO\n"}) {
        const std::size_t at = page.find(section);
        ASSERT_NE(at, std::string::npos) << section << page;
        EXPECT_GT(at, last) << section;
        EXPECT_EQ(page.find(section, at + 1), std::string::npos) << section;
        last = at;
    }
    // Every form of the command on a line of its own.
    for (const std::string_view form : cli::CommandForms())
        EXPECT_NE(page.find("       gyrandel3-render " + std::string(form) + "\n"), std::string::npos) << form;
    // Every example a block of its own: its command alone on its line.
    for (const cli::Example& example : cli::Examples())
        EXPECT_NE(page.find("gyrandel3-render " + std::string(example.command) + "\n"), std::string::npos)
            << example.command;
    // Every option, and the groups they are in.
    for (const cli::OptionRow& option : cli::OptionTable())
        EXPECT_NE(page.find(std::string(option.name)), std::string::npos) << option.name;
    for (const char* group : {"Figure options", "Picture options", "Output options", "Animation options",
                              "Batch options"})
        EXPECT_NE(page.find(group), std::string::npos) << group;
    EXPECT_NE(page.find("gyrandel3(1)"), std::string::npos);
}

// Runs the completion for the words typed so far (the last one being
// completed) in a folder, and gives what bash would offer.
std::set<std::string> Offered(const std::vector<std::string>& words, const std::string& folder)
{
    std::string script = "cd '" + folder + "' && source '" GYR_BASH_COMPLETION "' && COMP_WORDS=(";
    for (const std::string& word : words)
        script += "'" + word + "' ";
    script += ") && COMP_CWORD=" + std::to_string(words.size() - 1) +
              " && _gyrandel3_render && printf '%s\\n' \"${COMPREPLY[@]}\"";
    const test::ChildResult bash = test::RunChild("/bin/bash", {"--norc", "-c", script});
    EXPECT_EQ(bash.status, 0) << bash.err;
    std::set<std::string> offered;
    std::istringstream lines(bash.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            offered.insert(line);
    return offered;
}

TEST(BashCompletion, OffersOptionsTheirValuesAndFilesByExtension)
{
    test::TempDir dir;
    for (const char* name : {"a.png", "b.PNG", "c.svg", "notes.txt", "s.json", "d.gif"})
        std::ofstream(dir / name) << "x";
    std::filesystem::create_directory(dir.path() / "pictures");
    const std::string folder = dir.path().string();
    using Set = std::set<std::string>;
    const struct {
        std::vector<std::string> words;
        Set offered;
    } cases[] = {
        {{"gyrandel3-render", "--anim"}, {"--animate"}},
        {{"gyrandel3-render", "--g3-"}, {"--g3-placement", "--g3-rotation"}},
        {{"gyrandel3-render", "--g3-rotation", ""}, {"clock", "anticlock"}},
        {{"gyrandel3-render", "--colour-angle", ""}, {"1", "2", "3", "6", "9", "18"}},
        {{"gyrandel3-render", "--hole-max", "2"}, {"20"}},
        {{"gyrandel3-render", "--format", ""}, {"bmp", "png", "svg", "pdf", "gif", "webp", "mp4", "webm", "hpgl"}},
        {{"gyrandel3-render", "--format", "=", "w"}, {"webp", "webm"}},
        {{"gyrandel3-render", "--animate", ""}, {"draw", "hole", "colour", "none"}},
        {{"gyrandel3-render", "-o", ""}, {"a.png", "b.PNG", "c.svg", "d.gif", "pictures"}},
        {{"gyrandel3-render", "--from", "c"}, {"c.svg"}},
        {{"gyrandel3-render", "--settings", ""}, {"s.json", "pictures"}},
        {{"gyrandel3-render", "--out-dir", ""}, {"pictures"}},
        {{"gyrandel3-render", "--batch", "n"}, {"notes.txt"}},
        {{"gyrandel3-render", "--g1", ""}, {}},
        {{"gyrandel3-render", "--", "--anim"}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Offered(c.words, folder), c.offered) << ::testing::PrintToString(c.words);

    // Every option is offered.
    const Set all = Offered({"gyrandel3-render", "-"}, folder);
    for (const cli::OptionRow& option : cli::OptionTable())
        EXPECT_EQ(all.count(std::string(option.name)), 1u) << option.name;
}

} // namespace
} // namespace gyr
