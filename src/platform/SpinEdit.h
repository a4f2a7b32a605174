// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A spin field: an edit box holding a whole number as text, with a pair of
// arrow buttons at its right end.
//
// The value is the text read as an integer (or MinValue when the text is no
// integer) and is never clamped when read; writes clamp and replace the text
// only when it changes. OnChange fires on every real change of the text.

#include "platform/ErrorDisplay.h"

#include <QLineEdit>

#include <cstdint>
#include <string>

namespace gyr {
class SpinArrows;
}

class TSpinEdit : public QLineEdit {
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    std::int32_t Value() const;
    // Clamps to MinValue … MaxValue (no limits when the two are equal) and
    // writes the number in plain decimal.
    void SetValue(std::int32_t value);

    std::int32_t MinValue() const noexcept { return min_; }
    void SetMinValue(std::int32_t value) noexcept { min_ = value; }
    std::int32_t MaxValue() const noexcept { return max_; }
    // Changes the limit only: the text stays and nothing fires.
    void SetMaxValue(std::int32_t value) noexcept { max_ = value; }
    std::int32_t Increment() const noexcept { return increment_; }
    void SetIncrement(std::int32_t value) noexcept { increment_ = value; }

    std::string Text() const;
    // Replaces the whole text, as a paste over all of it would.
    void SetText(const std::string& text);

    // A field that is no tab stop is skipped by Tab and keeps the focus
    // where it is when its arrows are pressed; a click still focuses it.
    bool TabStop() const noexcept { return tabStop_; }
    void SetTabStop(bool tabStop);

    // One step by Increment, as the arrow keys and buttons make it.
    void StepUp();
    void StepDown();

    gyr::NotifyEvent OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void write(std::int64_t value);
    std::int32_t clamped(std::int64_t value) const noexcept;
    bool acceptsTyped(const QString& text) const;

    static constexpr int kArrowWidth = 14;
    static constexpr int kEditorInset = 2;  // the line edit's own margin inside its text margins

    gyr::SpinArrows* arrows_;
    std::int32_t min_ = 0;
    std::int32_t max_ = 0;
    std::int32_t increment_ = 1;
    bool tabStop_ = true;
};
