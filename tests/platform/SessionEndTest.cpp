// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SessionEnd.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <csignal>

namespace {

bool HandlerIsDefault(int signal)
{
    struct sigaction current = {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler == SIG_DFL;
}

// Each signal of a session's end closes the window as the user would, once
// the message loop runs; afterwards the signals are as they were.
TEST(SessionEnd, TermHangUpAndInterruptCloseTheWindow)
{
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        ASSERT_TRUE(HandlerIsDefault(signal)) << signal;
        QWidget window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        {
            const gyr::CloseOnSessionEnd sessionEnd(window);
            std::raise(signal);
            for (int i = 0; i < 100 && window.isVisible(); ++i)
                QTest::qWait(10);
            EXPECT_FALSE(window.isVisible()) << signal;
        }
        EXPECT_TRUE(HandlerIsDefault(signal)) << signal;
    }
}

} // namespace
