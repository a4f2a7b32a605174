// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application's error display, and the one guard that every
// notification from the window system into the program passes through.

#include <functional>
#include <string>

class QObject;

namespace gyr {

// A handler of a control's notification, given the control that sent it.
using NotifyEvent = std::function<void(QObject* Sender)>;

// Sets the application title from the program file's name. Call once after
// the application object exists.
void InitApplicationTitle();

// The title that captions the error display.
std::string ApplicationTitle();

// Shows the modal error box for a message and returns when it is closed.
void ShowErrorBox(const std::string& message);

// Runs the work; an error that escapes it ends the work there and is shown
// by the error display. The program goes on afterwards.
void Guarded(const std::function<void()>& work);

// Runs a control's handler, if one is set, under the guard.
void Fire(const NotifyEvent& handler, QObject* sender);

} // namespace gyr
