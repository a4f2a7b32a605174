// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where an encoder's bytes go: a file being written, standard output or
// memory. Encoders stream into a sink, so a poster never needs its whole
// file in memory beside its pixels.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace gyr {

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Takes all the bytes or raises an error that says why not.
    virtual void write(std::span<const std::uint8_t> bytes) = 0;
};

// Bytes kept in memory.
class VectorSink final : public ByteSink {
public:
    void write(std::span<const std::uint8_t> bytes) override { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
    std::vector<std::uint8_t>& bytes() noexcept { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Told after each stored row of a picture: rows done so far, rows in all.
using RowProgress = std::function<void(std::int32_t done, std::int32_t total)>;

} // namespace gyr
