// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pair of arrow buttons at the right end of a spin field: up above, down
// below. A press and release over an arrow steps once; holding it steps
// after 400 ms and then every 100 ms while the pointer stays on it.

#include <QTimer>
#include <QWidget>

#include <functional>

namespace gyr {

class SpinArrows final : public QWidget {
public:
    enum class Arrow { None, Up, Down };

    explicit SpinArrows(QWidget* parent);

    std::function<void(Arrow)> onStep;   // one step in the arrow's direction
    std::function<void()> onPress;       // an arrow was pressed

    static constexpr int kFirstRepeatMs = 400;
    static constexpr int kRepeatMs = 100;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Arrow arrowAt(QPoint pos) const;
    QRect rectOf(Arrow arrow) const;
    void repeat();

    QTimer timer_;
    Arrow pressed_ = Arrow::None;
    bool over_ = false;  // the pointer is on the pressed arrow
};

} // namespace gyr
