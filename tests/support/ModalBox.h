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

namespace gyr::test {

// Runs `action` on the first message box that becomes the active modal
// window. Keep the returned watcher alive until the box has been handled;
// it stops looking once it has run.
class ModalBoxWatcher {
public:
    explicit ModalBoxWatcher(std::function<void(QMessageBox&)> action) : action_(std::move(action))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            timer_.stop();
            ++handled_;
            action_(*box);
        });
        timer_.start();
    }
    int handled() const noexcept { return handled_; }

private:
    std::function<void(QMessageBox&)> action_;
    QTimer timer_;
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
