// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// gyrandel3-docs, run at build time: writes the manual page of
// gyrandel3-render or its bash completion, both made from the program's
// own option table.
//
//   gyrandel3-docs manual DATE FILE
//   gyrandel3-docs completion FILE

#include "cli/BashCompletion.h"
#include "cli/ManualPage.h"

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    const std::string what = argc > 1 ? argv[1] : "";
    std::string text;
    std::string path;
    if (what == "manual" && argc == 4) {
        text = gyr::cli::ManualPage(argv[2]);
        path = argv[3];
    } else if (what == "completion" && argc == 3) {
        text = gyr::cli::BashCompletionScript();
        path = argv[2];
    } else {
        std::cerr << "usage: gyrandel3-docs manual DATE FILE | completion FILE\n";
        return 2;
    }
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "gyrandel3-docs: cannot write " << path << "\n";
        return 1;
    }
    return 0;
}
