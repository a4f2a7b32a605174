// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hands a finished document to the print service (CUPS) as one job.

#include <string>
#include <utility>
#include <vector>

namespace gyr {

struct PrintJobRequest {
    std::string printer; // queue name, an instance after "/" allowed
    std::string file;    // the document (PDF)
    std::string title;   // the job's name in the queue
    std::vector<std::pair<std::string, std::string>> options;
};

// The job's id, or 0 when the print service refused the job.
int SubmitPrintJob(const PrintJobRequest& request);

} // namespace gyr
