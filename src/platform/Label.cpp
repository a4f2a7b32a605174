#include "platform/Label.h"

#include "platform/CaptionFrame.h"

#include <QEvent>

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
}

std::string TLabel::Caption() const
{
    return text().toStdString();
}

void TLabel::SetCaption(const std::string& caption)
{
    setText(QString::fromStdString(caption));
    resize(sizeHint());
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        resize(sizeHint());
}

TGroupBox::TGroupBox(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TGroupBox::SetCaption(const std::string& caption)
{
    caption_ = caption;
    update();
}

void TGroupBox::paintEvent(QPaintEvent*)
{
    gyr::PaintCaptionFrame(*this, QString::fromStdString(caption_));
}
