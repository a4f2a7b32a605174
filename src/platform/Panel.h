// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A panel: a plain area with an outer and an inner bevel and a caption
// centred inside them, clipped there. It never takes the keyboard focus. A click (press and
// release of the left button inside it) runs OnClick; a double click runs
// the click of its first press and then OnDblClick.

#include "platform/ErrorDisplay.h"

#include <QWidget>

#include <string>

enum class TBevel { None, Lowered, Raised };

class TPanel : public QWidget {
public:
    explicit TPanel(QWidget* parent = nullptr);

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    void SetBevels(TBevel outer, TBevel inner);

    // The panel's own visibility flag, whether or not its window is shown.
    bool Visible() const { return !isHidden(); }
    // Hiding the panel while it holds the keyboard focus leaves the focus on
    // the window.
    void setVisible(bool visible) override;

    gyr::NotifyEvent OnClick;
    gyr::NotifyEvent OnDblClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::string caption_;
    TBevel outer_ = TBevel::Raised;
    TBevel inner_ = TBevel::None;
    bool pressed_ = false;  // a single press waits for its release
};
