// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/PrintQueueJob.h"

#include <cups/cups.h>

namespace gyr {

int SubmitPrintJob(const PrintJobRequest& request)
{
    std::vector<cups_option_t> options;
    options.reserve(request.options.size());
    for (const auto& [name, value] : request.options)
        options.push_back({const_cast<char*>(name.c_str()), const_cast<char*>(value.c_str())});
    // The print service knows the queue, not the instance.
    const std::string queue = request.printer.substr(0, request.printer.find('/'));
    return cupsPrintFile(queue.c_str(), request.file.c_str(), request.title.c_str(), static_cast<int>(options.size()),
                         options.empty() ? nullptr : options.data());
}

} // namespace gyr
