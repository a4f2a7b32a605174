// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Progress.h"

namespace gyr::cli {

void Progress::stage(std::string_view text)
{
    stage_ = text;
    percent_ = -1;
    show(stage_);
}

void Progress::part(std::int64_t done, std::int64_t total)
{
    if (total <= 0)
        return;
    const int percent = static_cast<int>(done * 100 / total);
    if (percent == percent_)
        return;
    percent_ = percent;
    show(stage_ + " " + std::to_string(percent) + "%");
}

void Progress::count(std::int64_t done, std::int64_t total)
{
    show(stage_ + " " + std::to_string(done) + "/" + std::to_string(total));
}

void Progress::clear()
{
    if (!lineShown_)
        return;
    err_ << "\r\x1b[K" << std::flush;
    lineShown_ = false;
}

void Progress::show(const std::string& line)
{
    if (!shown_)
        return;
    err_ << "\r\x1b[K" << line << std::flush;
    lineShown_ = true;
}

} // namespace gyr::cli
