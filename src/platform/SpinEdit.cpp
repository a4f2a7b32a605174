// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SpinEdit.h"

#include "platform/SpinArrows.h"
#include "system/IntText.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QStyle>

#include <algorithm>
#include <limits>

using gyr::SpinArrows;

TSpinEdit::TSpinEdit(QWidget* parent) : QLineEdit(parent), arrows_(new SpinArrows(this))
{
    setFocusPolicy(Qt::StrongFocus);
    // Every typed character goes through the key filter, none through an
    // input method.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // The text runs up to the arrows: the line edit keeps two pixels of its
    // own inside the margins.
    setTextMargins(0, 0, kArrowWidth - kEditorInset, 0);
    arrows_->onStep = [this](SpinArrows::Arrow arrow) {
        if (arrow == SpinArrows::Arrow::Up)
            StepUp();
        else
            StepDown();
    };
    arrows_->onPress = [this] {
        if (tabStop_ && !hasFocus())
            setFocus(Qt::MouseFocusReason);
    };
    connect(this, &QLineEdit::textChanged, this, [this] { gyr::Fire(OnChange, this); });
}

std::int32_t TSpinEdit::Value() const
{
    return gyr::TryStrToInt(Text()).value_or(min_);
}

void TSpinEdit::SetValue(std::int32_t value)
{
    write(value);
}

std::string TSpinEdit::Text() const
{
    return text().toStdString();
}

void TSpinEdit::SetText(const std::string& text)
{
    setText(QString::fromStdString(text));
}

// A click on the arrows would hand the focus to any field that takes it by
// click, so a field that is no tab stop takes no focus by policy and takes
// it itself when its text area is clicked.
void TSpinEdit::SetTabStop(bool tabStop)
{
    tabStop_ = tabStop;
    setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::NoFocus);
}

void TSpinEdit::mousePressEvent(QMouseEvent* event)
{
    if (!tabStop_ && !hasFocus())
        setFocus(Qt::MouseFocusReason);
    QLineEdit::mousePressEvent(event);
}

void TSpinEdit::StepUp()
{
    write(static_cast<std::int64_t>(Value()) + increment_);
}

void TSpinEdit::StepDown()
{
    write(static_cast<std::int64_t>(Value()) - increment_);
}

// Beyond the 32-bit range a step stops at the range's end.
std::int32_t TSpinEdit::clamped(std::int64_t value) const noexcept
{
    if (min_ != max_)
        value = std::clamp<std::int64_t>(value, std::min(min_, max_), std::max(min_, max_));
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void TSpinEdit::write(std::int64_t value)
{
    const QString text = QString::number(clamped(value));
    if (text != this->text())
        setText(text);
}

// Digits, signs and the locale's decimal separator; control characters
// (Backspace, the clipboard keys) pass to the editor.
bool TSpinEdit::acceptsTyped(const QString& text) const
{
    const QString separator = locale().decimalPoint();
    for (const QChar c : text) {
        const bool control = c.unicode() < 0x20 || c.unicode() == 0x7F;
        if (control || (c.isDigit() && c.unicode() < 0x80) || c == u'+' || c == u'-' || separator.contains(c))
            continue;
        return false;
    }
    return true;
}

void TSpinEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        StepUp();
        return;
    case Qt::Key_Down:
        StepDown();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QApplication::beep();
        return;
    default:
        break;
    }
    // Alt with a key is no typed character; an unused access key ends here.
    if (event->modifiers() & Qt::AltModifier) {
        event->ignore();
        return;
    }
    // With Ctrl held the key is a control character (copy, cut, paste, undo).
    if (!(event->modifiers() & Qt::ControlModifier) && !acceptsTyped(event->text())) {
        QApplication::beep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Leaving the field for another control of the window confirms the typed
// number: a value outside the limits is written back clamped.
void TSpinEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    gyr::Guarded([this] {
        const std::int32_t value = Value();
        if (clamped(value) != value)
            write(value);
    });
}

// The arrows fill the field's right end inside its frame, so three digits
// and the caret after them fit between the frame and the arrows; the text
// never has to scroll for them.
void TSpinEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    arrows_->setGeometry(width() - frame - kArrowWidth, frame, kArrowWidth, height() - 2 * frame);
}
