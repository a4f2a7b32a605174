// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a step of a test on the window's thread while a long command keeps
// the window alive (LongCommand): once the command holds input back and
// the condition holds, looking every few milliseconds.

#include "platform/LongCommand.h"

#include <QTimer>

#include <functional>
#include <utility>

namespace gyr::test {

class WhileKeptAlive {
public:
    explicit WhileKeptAlive(std::function<void()> during, std::function<bool()> when = [] { return true; })
        : during_(std::move(during)), when_(std::move(when))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (ran_ || !LongCommand::InputHeld() || !when_())
                return;
            ran_ = true;
            during_();
        });
        timer_.start();
    }
    bool ran() const { return ran_; }

private:
    std::function<void()> during_;
    std::function<bool()> when_;
    QTimer timer_;
    bool ran_ = false;
};

} // namespace gyr::test
