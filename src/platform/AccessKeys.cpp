// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AccessKeys.h"

#include "platform/Button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

#include <utility>

namespace gyr {

// The filter is parented to the window, so it goes when the window goes, but it does not own the
// buttons. Installed on the application, it sees every event before its target; eventFilter
// narrows that to key presses inside this window.
AccessKeys::AccessKeys(QWidget& window, std::vector<TButton*> buttons)
    : QObject(&window), window_(window), buttons_(std::move(buttons))
{
    qApp->installEventFilter(this);
}

TButton* AccessKeys::buttonFor(const QKeyEvent& key) const
{
    // The keypad flag is dropped so a key is judged the same wherever it was pressed.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    // Shift is allowed with or without Alt, so Alt+Shift+S still finds 'S'. Any Ctrl or Meta in
    // the mix matches neither case and the key passes on.
    const bool withAlt = modifiers == Qt::AltModifier || modifiers == (Qt::AltModifier | Qt::ShiftModifier);
    const bool plain = modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier;
    if (!withAlt && !plain)
        return nullptr;
    if (key.key() < Qt::Key_A || key.key() > Qt::Key_Z)
        return nullptr;
    // A bare letter counts only while a button of any kind has the focus, so typing into an edit
    // field never clicks anything.
    if (plain && qobject_cast<QAbstractButton*>(QApplication::focusWidget()) == nullptr)
        return nullptr;
    // Key_A to Key_Z are consecutive codes, so Key_C gives 'C', the upper-case form that AccessKey
    // returns.
    const char letter = static_cast<char>('A' + (key.key() - Qt::Key_A));
    // The first visible, enabled match in list order wins. isVisible is false under a hidden
    // parent too.
    for (TButton* button : buttons_)
        if (button->AccessKey() == letter && button->isVisible() && button->isEnabled())
            return button;
    return nullptr;
}

bool AccessKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != &window_)
        return false;
    TButton* button = buttonFor(*static_cast<QKeyEvent*>(event));
    if (button == nullptr)
        return false;
    // Returning true eats the key, so the focused widget never sees it.
    button->Click();
    return true;
}

} // namespace gyr

