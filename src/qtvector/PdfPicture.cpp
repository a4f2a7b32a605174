// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtvector/PdfPicture.h"

#include "output/HeldSettings.h"
#include "pdf/LayeredPdfPage.h"
#include "surface/RecordedSurface.h"
#include "surface/RectangleRule.h"
#include "surface/SurfaceState.h"
#include "text/QtTextRenderer.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPolygonF>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace gyr {
namespace {

// The largest page side PDF readers take, in points (200 inches).
constexpr double kLargestSidePoints = 14400;
constexpr int kScreenResolution = 96;

QColor QtColourOf(Colour c) { return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | c)); }

// A surface on a painter that keeps each run of segments of one colour
// and pen width as one polyline, drawn when the run ends. The pen is square
// like the pixel picture's, centred where the pixel picture centres it.
class PathRunSurface final : public SurfaceState {
public:
    explicit PathRunSurface(QPainter& painter) : painter_(painter) {}
    ~PathRunSurface() override = default;

    void rectangle(int x1, int y1, int x2, int y2) override
    {
        endRun();
        const auto areas = RectangleAreasOf(x1, y1, x2, y2, penWidth_);
        if (!areas)
            return;
        const PixelRect& o = areas->outline;
        const PixelRect& i = areas->inside;
        painter_.fillRect(QRect(o.left, o.top, o.right - o.left, o.bottom - o.top), QtColourOf(pen_));
        if (i.right > i.left && i.bottom > i.top)
            painter_.fillRect(QRect(i.left, i.top, i.right - i.left, i.bottom - i.top), QtColourOf(brush_));
    }

    void moveTo(int x, int y) override
    {
        endRun();
        x_ = x;
        y_ = y;
    }

    // Like the pixel picture, a segment of no length paints nothing.
    void lineTo(int x, int y) override
    {
        if (x == x_ && y == y_)
            return;
        const int width = std::max(penWidth_, 1);
        if (!running_ || runColour_ != pen_ || runWidth_ != width) {
            endRun();
            running_ = true;
            runColour_ = pen_;
            runWidth_ = width;
            offset_ = width % 2 == 1 ? 0.5 : 0.0;
            run_.append(QPointF(x_ + offset_, y_ + offset_));
        }
        run_.append(QPointF(x + offset_, y + offset_));
        x_ = x;
        y_ = y;
    }

    void textOut(int x, int y, std::string_view text) override
    {
        endRun();
        PaintText(painter_, x, y, font_, brush_, text);
    }

    void endRun()
    {
        if (!running_)
            return;
        QPen pen(QtColourOf(runColour_));
        pen.setWidth(runWidth_);
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter_.setPen(pen);
        painter_.drawPolyline(run_);
        run_.clear();
        running_ = false;
    }

private:
    QPainter& painter_;
    QPolygonF run_;
    bool running_ = false;
    Colour runColour_ = kBlack;
    int runWidth_ = 1;
    double offset_ = 0.5;
};

} // namespace

int PdfResolutionFor(int width, int height)
{
    const double side = std::max(width, height);
    return std::max(kScreenResolution, static_cast<int>(std::ceil(side * 72.0 / kLargestSidePoints)));
}

// The pixel picture's square pen: on the pixel for odd widths, on its
// corner for even ones, square at the ends of each run.
constexpr StrokePen kPicturePen{true, true};

// The page is made in two parts. The figure (everything before the
// legend's first text) is recorded and written as PDF operators, a path
// per run of one colour; Qt's PDF writer draws the rest (the legend) with
// its fonts on a page of its own, under which the figure is then laid.
void WritePdfPicture(ByteSink& out, const PdfPage& page, const std::function<void(Surface&)>& draw)
{
    RecordedSurface recorded;
    draw(recorded);
    const std::size_t split = recorded.firstText();

    const int resolution = PdfResolutionFor(page.width, page.height);
    const QSizeF points(page.width * 72.0 / resolution, page.height * 72.0 / resolution);
    // Qt's page has whole points; its content hangs from the page's top.
    const QPageSize qtPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch);
    QByteArray legend;
    {
        QBuffer device(&legend);
        device.open(QIODevice::WriteOnly);
        QPdfWriter writer(&device);
        writer.setResolution(resolution);
        writer.setPageLayout(QPageLayout(qtPageSize, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(QString::fromStdString(page.title));
        writer.setCreator(QString::fromStdString(page.creator));
        QPainter painter(&writer);
        PathRunSurface surface(painter);
        recorded.replayFrom(surface, split);
        surface.endRun();
        painter.end();
    }

    StrokeLayer layer;
    layer.width = page.width;
    layer.height = page.height;
    // Qt's page: 72 / resolution points a pixel, y up from the foot.
    const double scale = 72.0 / resolution;
    layer.matrix = {scale, -scale, 0, static_cast<double>(qtPageSize.sizePoints().height())};
    layer.pen = kPicturePen;
    // A new picture is white; so is the page under the drawing.
    layer.paper = kWhite;
    // The page cut to the picture's exact size; no date, so that the same
    // picture gives the same file; the settings where --from finds them.
    layer.pageSize = {points.width(), points.height()};
    layer.info = {{"CreationDate", std::nullopt}};
    if (!page.settings.empty())
        layer.info.emplace_back(std::string(kPdfSettingsKey), page.settings);
    WriteStrokesUnder(legend.toStdString(), recorded.strokes(0, split), layer, [&out](std::string_view bytes) {
        out.write({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    });
}

} // namespace gyr
