// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text written to a sink about a megabyte at a time, so that a drawing of
// millions of points is never held whole (the plotter SVG and HPGL writers).

#include "output/ByteSink.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace gyr {

class BufferedText {
public:
    explicit BufferedText(ByteSink& out) : out_(out) {}

    // The text not yet written, to append to.
    std::string& text() noexcept { return text_; }
    // Writes the text once it has grown to a megabyte.
    void flushWhenFull()
    {
        if (text_.size() >= kFlushBytes)
            flush();
    }
    void flush()
    {
        out_.write({reinterpret_cast<const std::uint8_t*>(text_.data()), text_.size()});
        text_.clear();
    }

private:
    static constexpr std::size_t kFlushBytes = std::size_t{1} << 20;
    ByteSink& out_;
    std::string text_;
};

} // namespace gyr
