// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A long command of the window, and its long work done on a helper thread
// while the window's thread waits for it.
//
// A command (draw, save, print, a series) runs on the window's thread, and
// commands that call one another share their fate: the outermost
// LongCommand is the command, nested ones join it. Its long work (tracing a
// figure, writing a printed page) goes to a helper thread through Run. For
// the first half second of the command the window's thread simply waits,
// as it always did, so a short command behaves as before. After that the
// windows are kept alive until the command ends: they repaint, and input to
// them is held back (dropped), so that nothing runs inside the command or
// changes the settings its work reads; only Escape, which calls the command
// off (its work raises EAbort), and closing a window (or the window's exit
// key), which calls it off and closes the window once the command has
// ended, are heard. A command called off does no more long work.

#include <QKeyCombination>

#include <atomic>
#include <functional>

class QWidget;

namespace gyr {

class LongCommand {
public:
    LongCommand();
    ~LongCommand();
    LongCommand(const LongCommand&) = delete;
    LongCommand& operator=(const LongCommand&) = delete;

    // Runs work on a helper thread and returns when it is done, keeping
    // the windows alive meanwhile (see above). work gets the flag that
    // Escape sets; an error it raises is raised here. Without a command
    // running, the work is a command of its own. Raises EAbort at once in
    // a command already called off.
    using Work = std::function<void(const std::atomic<bool>& stop)>;
    static void Run(const Work& work);

    // Whether input is held back now (a command is kept alive).
    static bool InputHeld() noexcept;

    // The key that closes the window as its exit command would; heard
    // while input is held back.
    static void SetExitKey(QWidget& window, QKeyCombination key);

    // How long a command runs before its windows are kept alive.
    static constexpr int kPlainWaitMs = 500;

private:
    bool outermost_ = true;
};

} // namespace gyr
