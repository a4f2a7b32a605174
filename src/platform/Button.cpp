// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Button.h"

#include <QKeyEvent>

#include <cctype>

namespace {

// A doubled "&" is a literal ampersand and is skipped as a pair. The first single "&" gives the
// following character, upper-cased: "Save && &Quit" gives 'Q'. A trailing "&" or no "&" gives 0.
char AccessKeyOf(const std::string& caption)
{
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        // The cast to unsigned char keeps toupper defined for bytes above 127.
        return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
    }
    return 0;
}

} // namespace

TButton::TButton(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // With auto-default off, Enter elsewhere in a dialog does not press this button. Enter is
    // handled in keyPressEvent instead.
    setAutoDefault(false);
    // Mouse clicks and Space, which QPushButton turns into clicked, reach OnClick through the same
    // guarded path.
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

std::string TButton::Caption() const
{
    return text().toStdString();
}

void TButton::SetCaption(const std::string& caption)
{
    setText(QString::fromStdString(caption));
    // This drops the Alt shortcut that QPushButton makes from the "&" in its text, so the key goes
    // only through AccessKeys.
    setShortcut(QKeySequence());
    accessKey_ = AccessKeyOf(caption);
}

void TButton::Click()
{
    gyr::Fire(OnClick, this);
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeat is ignored, so holding Enter clicks once.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        Click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
