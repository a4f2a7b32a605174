#include "output/PictureText.h"

#include "platform/PainterText.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

namespace gyr {
namespace {

// Paints text straight into the pixel buffer's memory, whose layout is that
// of a 32-bit RGB image, and never into its excluded areas.
class BufferTextRenderer final : public TextRenderer {
public:
    void drawText(PixelBuffer& buffer, const std::vector<PixelRect>& excluded, int x, int y, const FontSpec& font,
                  Colour brush, std::string_view text) override
    {
        if (buffer.width() == 0 || buffer.height() == 0)
            return;
        QImage image(reinterpret_cast<uchar*>(buffer.data()), buffer.width(), buffer.height(),
                     QImage::Format_RGB32);
        QPainter painter(&image);
        QRegion allowed(0, 0, buffer.width(), buffer.height());
        for (const PixelRect& r : excluded)
            allowed -= QRegion(r.left, r.top, r.right - r.left, r.bottom - r.top);
        painter.setClipRegion(allowed);
        PaintTextCells(painter, x, y, font, brush, text);
    }
};

} // namespace

std::shared_ptr<TextRenderer> PictureTextRenderer()
{
    return std::make_shared<BufferTextRenderer>();
}

} // namespace gyr
