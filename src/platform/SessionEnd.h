// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Closing a window when the session asks the program to end.
//
// A desktop session that logs out, a service manager that stops the program
// and Ctrl+C in its terminal send SIGTERM, SIGHUP or SIGINT. Without a
// handler these end the process at once; with this object the window is
// closed as if the user had closed it, so the program leaves its message
// loop and exits normally. A signal that arrives during a long drawing takes
// effect once the drawing is done.

#include <QObject>

#include <csignal>
#include <memory>

class QSocketNotifier;
class QWidget;

namespace gyr {

class CloseOnSessionEnd final : public QObject {
public:
    // Handles the three signals from now on, until this object goes, when the
    // handlers that were there before come back.
    explicit CloseOnSessionEnd(QWidget& window);
    ~CloseOnSessionEnd() override;
    CloseOnSessionEnd(const CloseOnSessionEnd&) = delete;
    CloseOnSessionEnd& operator=(const CloseOnSessionEnd&) = delete;

private:
    void onSignal();

    QWidget& window_;
    int fds_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previous_[3] = {};
};

} // namespace gyr
