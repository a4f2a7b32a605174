// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --batch: the jobs of a file (BatchLine.h), each run as a process of the
// program itself (BatchJobs.h), as many at once as --jobs says. One
// progress line shows the batch; each job's errors are shown as they come,
// as "FILE:LINE: message"; what the jobs print on standard output comes in
// the order of their lines; a summary line ends the batch, whose status is
// the worst job's. A failing job stops no other.

#include "cli/Options.h"
#include "cli/Render.h"

#include <string>

namespace gyr::cli {

// program: the program each job runs, the running one itself in use.
int RunBatch(const RenderOptions& options, Console& console, const std::string& program);

// Whether a job's options may run in a batch: "" or why not.
std::string BatchRefusal(const RenderOptions& job);

} // namespace gyr::cli
