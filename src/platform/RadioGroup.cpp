// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RadioGroup.h"

#include "platform/CaptionFrame.h"
#include "system/Errors.h"

#include <QKeyEvent>
#include <QRadioButton>

namespace {

// An item answers a click anywhere in its area, not only on its mark and text.
class GroupButton final : public QRadioButton {
public:
    GroupButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {}

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace

// The group paints its own face, so nothing of its parent (such as a
// panel's caption) shows through it.
TRadioGroup::TRadioGroup(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

std::string TRadioGroup::Caption() const
{
    return caption_;
}

void TRadioGroup::SetCaption(const std::string& caption)
{
    caption_ = caption;
    update();
}

void TRadioGroup::SetItems(const std::vector<std::string>& items)
{
    for (QRadioButton* button : buttons_)
        delete button;
    buttons_.clear();
    items_ = items;
    for (const std::string& item : items_) {
        auto* button = new GroupButton(QString::fromStdString(item), this);
        button->installEventFilter(this);
        connect(button, &QRadioButton::toggled, this, [this] { updateTabStops(); });
        button->show();
        buttons_.push_back(button);
    }
    arrange();
    updateTabStops();
}

// Tab reaches the group through its checked item only (the first item when
// none is checked).
void TRadioGroup::updateTabStops()
{
    const std::int32_t checked = std::max(ItemIndex(), std::int32_t{0});
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setFocusPolicy(static_cast<std::int32_t>(i) == checked ? Qt::StrongFocus : Qt::ClickFocus);
}

void TRadioGroup::SetColumns(int columns)
{
    columns_ = std::max(columns, 1);
    arrange();
}

std::int32_t TRadioGroup::ItemIndex() const
{
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked())
            return static_cast<std::int32_t>(i);
    return -1;
}

void TRadioGroup::SetItemIndex(std::int32_t index)
{
    const auto last = static_cast<std::int32_t>(buttons_.size()) - 1;
    index = std::clamp(index, std::int32_t{-1}, last);
    if (index >= 0) {
        buttons_[static_cast<std::size_t>(index)]->setChecked(true);
        return;
    }
    // A checked button of an exclusive set refuses to uncheck itself alone.
    for (QRadioButton* button : buttons_) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

std::string TRadioGroup::ItemText() const
{
    const std::int32_t index = ItemIndex();
    if (index < 0)
        throw gyr::EListError(index);
    return items_[static_cast<std::size_t>(index)];
}

// With n items in k columns each column holds ceil(n / k) items; the columns
// share the width inside the frame equally and the rows share its height.
void TRadioGroup::arrange()
{
    if (buttons_.empty())
        return;
    const int count = static_cast<int>(buttons_.size());
    const int perColumn = (count + columns_ - 1) / columns_;
    const QRect inside = gyr::InsideCaptionFrame(*this).adjusted(4, 0, -2, 0);
    const int columnWidth = inside.width() / columns_;
    const int rowHeight = inside.height() / perColumn;
    const int top = inside.top() + (inside.height() % perColumn) / 2;
    for (int i = 0; i < count; ++i) {
        const int column = i / perColumn;
        const int row = i % perColumn;
        buttons_[static_cast<std::size_t>(i)]->setGeometry(inside.left() + column * columnWidth,
                                                            top + row * rowHeight, columnWidth, rowHeight);
    }
}

void TRadioGroup::paintEvent(QPaintEvent*)
{
    gyr::PaintCaptionFrame(*this, QString::fromStdString(caption_));
}

void TRadioGroup::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

// The rows depend on the caption's height.
void TRadioGroup::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        arrange();
}

void TRadioGroup::checkAndFocus(int index)
{
    QRadioButton* button = buttons_[static_cast<std::size_t>(index)];
    button->setFocus(Qt::OtherFocusReason);
    button->setChecked(true);
}

// The arrow keys move to the previous or next item, round the group, and
// check it.
bool TRadioGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    int step = 0;
    if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right)
        step = 1;
    else if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left)
        step = -1;
    if (step == 0)
        return QWidget::eventFilter(watched, event);
    const int count = static_cast<int>(buttons_.size());
    for (int i = 0; i < count; ++i)
        if (buttons_[static_cast<std::size_t>(i)] == watched) {
            checkAndFocus((i + step + count) % count);
            return true;
        }
    return QWidget::eventFilter(watched, event);
}
