// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing surface of a window: a backing picture of its client area.
//
// Drawing goes into the picture through a pixel surface that never paints
// over the window's visible covering controls (its panels); the window's
// paint only copies the picture out, so a figure survives other windows
// passing over it and minimising. Area newly exposed by a resize, and area
// that a covering control leaves when it is hidden or moved, take the
// window's face colour.

#include "surface/PixelBuffer.h"

#include <QObject>
#include <QRect>

#include <memory>
#include <vector>

class QWidget;

namespace gyr {

class WindowCanvas final : public QObject {
public:
    // Owned by its window's class and destroyed before the window's
    // children, so no event of theirs reaches it half-destroyed.
    explicit WindowCanvas(QWidget& window);

    // A child of the window that drawing never paints over while it is shown.
    void addCover(QWidget& cover);

    PixelBuffer& buffer() noexcept { return buffer_; }
    const PixelBuffer& buffer() const noexcept { return buffer_; }

    // The surface, its excluded areas set to the covers visible now. Pen,
    // brush, font and position stay from one drawing to the next.
    PixelSurface& surface();

    // Renders the text of later drawings; none renders nothing.
    void setTextRenderer(std::shared_ptr<TextRenderer> renderer);

    // The window's button-face colour.
    Colour faceColour() const;

    // Asks the window to show what was drawn.
    void refresh();

    // While the picture is drawn on by another thread: the window shows the
    // picture as it was when the hold began, and whatever would change the
    // picture itself (a new size, areas that covers leave) waits until the
    // hold ends. Holds do not nest.
    class Hold {
    public:
        explicit Hold(WindowCanvas& canvas);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        WindowCanvas& canvas_;
    };
    bool owns(const Surface& surface) const noexcept { return &surface == &surface_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class TextForwarder;

    void resizeBuffer(int width, int height);
    void uncover(const QRect& area);
    void paint(const QRegion& region);
    bool coverEvent(QWidget& cover, QEvent& event);

    QWidget& window_;
    std::vector<QWidget*> covers_;
    PixelBuffer buffer_;
    // During a hold: what the window shows, and the changes that wait.
    std::unique_ptr<PixelBuffer> shown_;
    std::vector<QRect> uncovered_;
    std::shared_ptr<TextForwarder> text_;
    PixelSurface surface_;
};

} // namespace gyr
