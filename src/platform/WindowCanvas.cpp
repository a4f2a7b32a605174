// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowCanvas.h"

#include <QEvent>
#include <QImage>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace gyr {

// Hands text to whichever renderer is set now, so the surface itself (and
// the pen and font it carries) stays the same object.
class WindowCanvas::TextForwarder final : public TextRenderer {
public:
    // With no target set, text is drawn nowhere.
    std::shared_ptr<TextRenderer> target;

    void drawText(PixelBuffer& buffer, const std::vector<PixelRect>& excluded, int x, int y, const FontSpec& font,
                  Colour brush, std::string_view text) override
    {
        if (target)
            target->drawText(buffer, excluded, x, y, font, brush, text);
    }
};

WindowCanvas::WindowCanvas(QWidget& window)
    : window_(window), text_(std::make_shared<TextForwarder>()), surface_(buffer_, text_)
{
    // The paint fills the whole region itself, so Qt need not clear the background first.
    window_.setAttribute(Qt::WA_OpaquePaintEvent);
    // At the start the buffer takes the window's size; it is resized again on each resize of the
    // window.
    resizeBuffer(window_.width(), window_.height());
    // The filter catches the window's resizes and paints.
    window_.installEventFilter(this);
}

void WindowCanvas::addCover(QWidget& cover)
{
    // Covers are widgets lying over the picture; drawing skips their areas, and their moves and
    // hides uncover what they leave.
    covers_.push_back(&cover);
    cover.installEventFilter(this);
    // The pointer is removed when the cover is destroyed, so surface() never reads a widget that
    // is gone.
    connect(&cover, &QObject::destroyed, this,
            [this, &cover] { covers_.erase(std::remove(covers_.begin(), covers_.end(), &cover), covers_.end()); });
}

PixelSurface& WindowCanvas::surface()
{
    // The excluded list is rebuilt on each call from the covers visible now, with exclusive right
    // and bottom: a cover at (10, 20) of size 30×5 gives {10, 20, 40, 25}.
    std::vector<PixelRect> excluded;
    for (const QWidget* cover : covers_)
        if (cover->isVisibleTo(&window_)) {
            const QRect r = cover->geometry();
            excluded.push_back({r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
        }
    surface_.setExcluded(std::move(excluded));
    return surface_;
}

void WindowCanvas::setTextRenderer(std::shared_ptr<TextRenderer> renderer)
{
    // Only the forwarder's target changes, so the surface and its pen and font stay as they are.
    text_->target = std::move(renderer);
}

Colour WindowCanvas::faceColour() const
{
    // The mask drops the alpha byte, leaving 0xRRGGBB.
    return window_.palette().color(QPalette::Window).rgb() & 0xFFFFFFu;
}

void WindowCanvas::refresh()
{
    window_.update();
}

WindowCanvas::Hold::Hold(WindowCanvas& canvas) : canvas_(canvas)
{
    // While held, the window shows this copy, and drawing goes unseen into buffer_.
    canvas_.shown_ = std::make_unique<PixelBuffer>(canvas_.buffer_);
}

WindowCanvas::Hold::~Hold()
{
    // shown_ is cleared first, because resizeBuffer does nothing and uncover only queues while it
    // is set.
    canvas_.shown_.reset();
    canvas_.resizeBuffer(canvas_.window_.width(), canvas_.window_.height());
    // exchange moves the queued areas out and leaves the list empty for the next hold.
    for (const QRect& area : std::exchange(canvas_.uncovered_, {}))
        canvas_.uncover(area);
    canvas_.window_.update();
}

// The old picture stays where it still fits; the rest is face colour.
void WindowCanvas::resizeBuffer(int width, int height)
{
    // A resize during a hold is skipped here and made by the hold's destructor.
    if (shown_ || (width == buffer_.width() && height == buffer_.height()))
        return;
    // From 100×50 to 80×70, the top left 80×50 is copied and rows 50–69 are face colour.
    PixelBuffer resized(width, height, faceColour());
    const int w = std::min(width, buffer_.width());
    const int h = std::min(height, buffer_.height());
    for (int y = 0; y < h; ++y)
        std::copy_n(buffer_.data() + static_cast<std::ptrdiff_t>(y) * buffer_.width(), w,
                    resized.data() + static_cast<std::ptrdiff_t>(y) * width);
    buffer_ = std::move(resized);
}

void WindowCanvas::uncover(const QRect& area)
{
    if (shown_) {
        uncovered_.push_back(area);
        return;
    }
    // QRect's right and bottom are inclusive, hence the <= in the loops.
    const QRect r = area.intersected(QRect(0, 0, buffer_.width(), buffer_.height()));
    const Colour face = faceColour();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            buffer_.set(x, y, face);
    window_.update(r);
}

void WindowCanvas::paint(const QRegion& region)
{
    QPainter painter(&window_);
    // During a hold the frozen copy is painted, so half-finished drawing stays hidden.
    const PixelBuffer& shown = shown_ ? *shown_ : buffer_;
    // The image reads the buffer's memory in place, four bytes per pixel, so each row is width × 4
    // bytes.
    const QImage picture(reinterpret_cast<const uchar*>(shown.data()), shown.width(), shown.height(),
                         static_cast<qsizetype>(shown.width()) * 4, QImage::Format_RGB32);
    // Region parts beyond the picture are clipped from the image and filled below.
    const QRect inside(0, 0, shown.width(), shown.height());
    for (const QRect& r : region)
        painter.drawImage(r.intersected(inside).topLeft(), picture, r.intersected(inside));
    // A window grown during a hold shows face colour beyond the picture.
    for (const QRect& r : region.subtracted(inside))
        painter.fillRect(r, QColor::fromRgb(faceColour()));
}

bool WindowCanvas::coverEvent(QWidget& cover, QEvent& event)
{
    switch (event.type()) {
    case QEvent::Hide:
        // A hide that the window system reports (minimising) leaves the picture alone.
        if (!event.spontaneous())
            uncover(cover.geometry());
        break;
    case QEvent::Move: {
        // The old area is uncovered only when the cover is shown and really moved; the cover
        // paints its new area itself.
        const auto& move = static_cast<QMoveEvent&>(event);
        if (!cover.isHidden() && move.oldPos() != move.pos())
            uncover(QRect(move.oldPos(), cover.size()));
        break;
    }
    case QEvent::Resize: {
        const auto& resize = static_cast<QResizeEvent&>(event);
        // The first resize before the cover is shown has an invalid old size and uncovers nothing.
        if (!cover.isHidden() && resize.oldSize().isValid() && resize.oldSize() != resize.size())
            uncover(QRect(cover.pos(), resize.oldSize()));
        break;
    }
    default:
        break;
    }
    // The cover still receives every event; the filter only watches.
    return false;
}

bool WindowCanvas::eventFilter(QObject* watched, QEvent* event)
{
    // Window paints are handled entirely here and return true, so the window's own paint handler
    // does not run.
    if (watched == &window_) {
        if (event->type() == QEvent::Resize) {
            const QSize size = static_cast<QResizeEvent*>(event)->size();
            resizeBuffer(size.width(), size.height());
        } else if (event->type() == QEvent::Paint) {
            paint(static_cast<QPaintEvent*>(event)->region());
            return true;
        }
        return false;
    }
    // Events of covers are routed by pointer, since only their geometry changes matter.
    for (QWidget* cover : covers_)
        if (cover == watched)
            return coverEvent(*cover, *event);
    return false;
}

} // namespace gyr
