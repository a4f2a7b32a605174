// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Handles the next modal message box from inside its own event loop: the
// test arranges what to do with the box, then runs the command that shows
// it.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace gyr::test {

// Runs the actions, in order, on the message boxes that become the active
// modal window one after another: the first box gets the first action, the
// next box the next. Keep the watcher alive until the boxes have been
// handled.
class ModalBoxWatcher {
public:
    using Action = std::function<void(QMessageBox&)>;

    explicit ModalBoxWatcher(Action action) : ModalBoxWatcher(std::vector<Action>{std::move(action)}) {}
    explicit ModalBoxWatcher(std::vector<Action> actions) : actions_(std::move(actions))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }
    int handled() const noexcept { return handled_; }

private:
    void poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || (last_ && last_ == box))
            return;
        last_ = box;
        const std::size_t index = static_cast<std::size_t>(handled_++);
        if (index + 1 >= actions_.size())
            timer_.stop();
        if (index < actions_.size())
            actions_[index](*box);
    }

    std::vector<Action> actions_;
    QTimer timer_;
    QPointer<QMessageBox> last_;
    int handled_ = 0;
};

// What a test notes of a message box before closing it.
struct BoxSeen {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

inline BoxSeen Describe(const QMessageBox& box)
{
    BoxSeen seen{box.windowTitle(), box.text(), box.icon(), {}};
    for (QAbstractButton* b : box.buttons())
        seen.buttons << b->text();
    return seen;
}

} // namespace gyr::test
