// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/BashCompletion.h"

#include "cli/HelpText.h"
#include "cli/OptionTable.h"

namespace gyr::cli {
namespace {

// The option's names as a bash case pattern, such as "-o|--output", or the long name alone.
std::string NamesOf(const OptionRow& row)
{
    return row.shortName.empty() ? std::string(row.name) : std::string(row.shortName) + "|" + std::string(row.name);
}

// The words joined by single spaces, for compgen -W.
std::string Joined(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words) {
        text += text.empty() ? "" : " ";
        text += word;
    }
    return text;
}

} // namespace

// Three parts are built from the option table and set into the script: a case arm for each option
// whose value has set words, files or folders; one shared arm for the options with typed values,
// which offers nothing; and every option name for completing a word that starts with "-".
std::string BashCompletionScript()
{
    std::string cases;
    std::string numbers;  // options whose values are typed, not offered
    std::string options;
    // Every option goes into the names offered, flags without a value too.
    for (const OptionRow& row : OptionTable()) {
        options += options.empty() ? "" : " ";
        options += row.name;
        // An option without a value has no arm, so the word after it is completed like any other.
        if (row.value.empty())
            continue;
        const std::vector<std::string> words = CompletionWords(row);
        // Set words come first; then file names with the option's extensions, then folders; any
        // other value is typed by hand.
        if (!words.empty()) {
            cases += "        " + NamesOf(row) + ")\n            COMPREPLY=($(compgen -W '" + Joined(words) +
                     "' -- \"$cur\"))\n            return ;;\n";
        } else if (row.completion == ValueCompletion::File) {
            cases += "        " + NamesOf(row) + ")\n            _gyrandel3_render_files '" +
                     std::string(row.extensions) + "'\n            return ;;\n";
        } else if (row.completion == ValueCompletion::Folder) {
            cases += "        " + NamesOf(row) + ")\n            _gyrandel3_render_files folders\n            return ;;\n";
        } else {
            // Joined by "|" into one pattern, such as "--size|--fps", whose arm returns without
            // offering anything.
            numbers += numbers.empty() ? "" : "|";
            numbers += NamesOf(row);
        }
    }
    // The case on the previous word comes before the option names, so after an option that takes a
    // value its value is completed, and each arm's return keeps option names from being offered
    // there.
    return R"(# SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for gyrandel3-render, made by the program from its option
# table: options, the words their values may be, and file names.

# File names for the word being completed: folders, and files whose
# extension (in any case) is among those given; any file when none is
# given; only folders for "folders".
_gyrandel3_render_files()
{
    local IFS=$'\n' name extension
    compopt -o filenames 2>/dev/null
    COMPREPLY=()
    for name in $(compgen -f -- "$cur"); do
        if [[ -d $name ]]; then
            COMPREPLY+=("$name")
        elif [[ $1 != folders ]]; then
            extension=${name##*.}
            if [[ -z $1 || ( $name == *.* && " $1 " == *" ${extension,,} "* ) ]]; then
                COMPREPLY+=("$name")
            fi
        fi
    done
}

_gyrandel3_render()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} i
    # No options after "--".
    for (( i = 1; i < COMP_CWORD; i++ )); do
        [[ ${COMP_WORDS[i]} == -- ]] && return
    done
    # --option=value, which bash splits at the "=".
    if [[ $cur == = ]]; then
        cur=
    elif [[ $prev == = && COMP_CWORD -ge 2 ]]; then
        prev=${COMP_WORDS[COMP_CWORD-2]}
    fi
    case $prev in
)" + cases + "        " + numbers + R"()
            return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W ')" + options + R"(' -- "$cur"))
    fi
}

complete -F _gyrandel3_render gyrandel3-render
)";
}

} // namespace gyr::cli
