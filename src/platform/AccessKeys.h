// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The access keys of a window's push buttons. Alt with a button's access
// letter runs its OnClick at once, without moving the keyboard focus; the
// letter alone does the same while the focus is on a button or a radio
// button. A button that is hidden, or has a hidden parent, does not answer.

#include <QObject>

#include <vector>

class QKeyEvent;
class QWidget;
class TButton;

namespace gyr {

class AccessKeys final : public QObject {
public:
    // Watches the key presses of the window's controls for the access keys
    // of these buttons, which belong to the window.
    AccessKeys(QWidget& window, std::vector<TButton*> buttons);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TButton* buttonFor(const QKeyEvent& key) const;

    QWidget& window_;
    std::vector<TButton*> buttons_;
};

} // namespace gyr
