// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Static controls: a label showing a caption, and a group box framing other
// controls under a caption. Neither takes the focus. A label sizes itself to
// its caption up to its maximum width (the room the form leaves it before
// the next control); a wider caption is set closer to fit that room.

#include <QLabel>

#include <string>

class TLabel : public QLabel {
public:
    explicit TLabel(QWidget* parent = nullptr);
    std::string Caption() const;
    void SetCaption(const std::string& caption);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

class TGroupBox : public QWidget {
public:
    explicit TGroupBox(QWidget* parent = nullptr);
    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string caption_;
};
