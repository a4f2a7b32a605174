// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LongCommand.h"

#include "system/Errors.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace gyr {

namespace {

using Clock = std::chrono::steady_clock;

// Holds input back from the windows while a command is kept alive: drops
// it, hearing only Escape and the closing of a window.
class InputHold final : public QObject {
public:
    InputHold(std::atomic<bool>& stop, QPointer<QWidget>& closing) : stop_(stop), closing_(closing)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputHold() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void close(QWidget* window)
    {
        closing_ = window;
        stop_ = true;
    }

    std::atomic<bool>& stop_;
    QPointer<QWidget>& closing_;
};

struct ExitKey {
    QPointer<QWidget> window;
    QKeyCombination key;
};

std::vector<ExitKey>& ExitKeys()
{
    static std::vector<ExitKey> keys;
    return keys;
}

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

bool InputHold::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close) {
        auto* window = qobject_cast<QWidget*>(watched);
        if (window == nullptr || !window->isWindow())
            return false;
        event->ignore();
        close(window);
        return true;
    }
    if (!IsInput(event->type()))
        return false;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape)
            stop_ = true;
        for (const ExitKey& exit : ExitKeys())
            if (exit.window && exit.window->isActiveWindow() && key->keyCombination() == exit.key)
                close(exit.window);
    }
    return true;
}

// The command running now: its start, its stop flag, and, once it is kept
// alive, the hold on input and the window to close when it ends. Only the
// windows' thread touches it.
struct Command {
    Clock::time_point start = Clock::now();
    std::atomic<bool> stop{false};
    QPointer<QWidget> closing;
    std::unique_ptr<InputHold> hold;
};

std::unique_ptr<Command> gCommand;

// Runs work on a helper thread; waits plainly until the command's plain
// wait is over, then in an event loop with input held back.
void RunOnHelper(Command& command, const LongCommand::Work& work)
{
    struct Shared {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        QEventLoop* loop = nullptr;
        std::exception_ptr error;
    } shared;
    auto body = [&] {
        try {
            work(command.stop);
        } catch (...) {
            shared.error = std::current_exception();
        }
        const std::lock_guard lock(shared.mutex);
        shared.done = true;
        if (shared.loop)
            QMetaObject::invokeMethod(shared.loop, &QEventLoop::quit, Qt::QueuedConnection);
        shared.finished.notify_all();
    };
    std::optional<std::thread> helper;
    try {
        helper.emplace(body);
    } catch (const std::system_error&) {
        body();  // no thread to be had: the work runs here, as it always did
    }
    {
        std::unique_lock lock(shared.mutex);
        shared.finished.wait_until(lock, command.start + std::chrono::milliseconds(LongCommand::kPlainWaitMs),
                                   [&] { return shared.done; });
    }
    QEventLoop loop;
    bool alive = false;
    {
        const std::lock_guard lock(shared.mutex);
        if (!shared.done) {
            shared.loop = &loop;
            alive = true;
        }
    }
    if (alive) {
        if (!command.hold)
            command.hold = std::make_unique<InputHold>(command.stop, command.closing);
        loop.exec();
    }
    if (helper)
        helper->join();
    if (shared.error)
        std::rethrow_exception(shared.error);
}

} // namespace

LongCommand::LongCommand()
{
    if (gCommand)
        outermost_ = false;
    else
        gCommand = std::make_unique<Command>();
}

LongCommand::~LongCommand()
{
    if (!outermost_)
        return;
    const std::unique_ptr<Command> command = std::move(gCommand);
    command->hold.reset();
    // A window closed during the command closes now that the command has
    // unwound: the close is posted to the event loop it returns to.
    if (QWidget* window = command->closing)
        QMetaObject::invokeMethod(window, [window] { window->close(); }, Qt::QueuedConnection);
}

void LongCommand::Run(const Work& work)
{
    const LongCommand own;  // joins the command running, if there is one
    if (gCommand->stop)
        throw EAbort();
    RunOnHelper(*gCommand, work);
}

bool LongCommand::InputHeld() noexcept
{
    return gCommand && gCommand->hold;
}

void LongCommand::SetExitKey(QWidget& window, QKeyCombination key)
{
    auto& keys = ExitKeys();
    std::erase_if(keys, [&](const ExitKey& k) { return !k.window || k.window == &window; });
    keys.push_back({&window, key});
}

} // namespace gyr
