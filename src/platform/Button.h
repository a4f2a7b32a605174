// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A push button. A mouse click, Space or Enter while it has the focus, or its
// access key (the letter after "&" in its caption, see AccessKeys) runs
// OnClick.

#include "platform/ErrorDisplay.h"

#include <QPushButton>

#include <string>

class TButton : public QPushButton {
public:
    explicit TButton(QWidget* parent = nullptr);

    std::string Caption() const;
    // The caption shows the letter after "&" underlined; the key itself is
    // handled by AccessKeys, not by a shortcut that would move the focus.
    void SetCaption(const std::string& caption);

    // The upper-case access letter, or 0 when the caption has none.
    char AccessKey() const noexcept { return accessKey_; }

    // Runs OnClick under the error display's guard.
    void Click();

    gyr::NotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    char accessKey_ = 0;
};
