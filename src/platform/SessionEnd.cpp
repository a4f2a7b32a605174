// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SessionEnd.h"

#include <QSocketNotifier>
#include <QWidget>

#include <array>
#include <cerrno>
#include <stdexcept>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace gyr {
namespace {

// previous_ keeps one saved action per entry, in this order, so the destructor puts each signal's
// old handler back.
constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};

// Written by the handler, read by the message loop: the only thing a
// signal handler may safely do is write a byte.
volatile std::sig_atomic_t gWriteEnd = -1;

extern "C" void NoteSignal(int)
{
    // The interrupted code may be reading errno, and write can change it, so it is saved and
    // restored.
    const int saved = errno;
    const char byte = 1;
    // -1 means no pair is open, and then the byte is dropped.
    if (gWriteEnd >= 0)
        (void)!::write(gWriteEnd, &byte, 1);
    errno = saved;
}

} // namespace

CloseOnSessionEnd::CloseOnSessionEnd(QWidget& window) : window_(window)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds_) != 0)
        throw std::runtime_error("cannot make the signal socket pair");
    // This is set before any handler is installed, so a handler that runs already finds the write
    // end.
    gWriteEnd = fds_[0];
    notifier_ = std::make_unique<QSocketNotifier>(fds_[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { onSignal(); });

    struct sigaction action = {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes calls interrupted by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &action, &previous_[i]);
}

CloseOnSessionEnd::~CloseOnSessionEnd()
{
    // The handlers go back first, so no handler writes to a descriptor that is about to be closed.
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &previous_[i], nullptr);
    gWriteEnd = -1;
    notifier_.reset();
    ::close(fds_[0]);
    ::close(fds_[1]);
}

void CloseOnSessionEnd::onSignal()
{
    char bytes[16];
    // The socket is non-blocking, so read returns -1 once it is empty; draining means several
    // signals that arrived together lead to one close.
    while (::read(fds_[1], bytes, sizeof bytes) > 0) {
    }
    window_.close();
}

} // namespace gyr
