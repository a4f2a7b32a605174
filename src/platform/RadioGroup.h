// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A radio group: a caption in the top edge of a frame and one radio button
// per item, arranged in columns filled from top to bottom. The group has no
// change handler; commands read its choice when they run.

#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QRadioButton;

class TRadioGroup : public QWidget {
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    const std::vector<std::string>& Items() const noexcept { return items_; }
    void SetItems(const std::vector<std::string>& items);
    int Columns() const noexcept { return columns_; }
    void SetColumns(int columns);

    // The index of the checked item, or -1 when none is checked.
    std::int32_t ItemIndex() const;
    // Checks the item; below -1 is taken as -1 (nothing checked), beyond the
    // last item as the last item.
    void SetItemIndex(std::int32_t index);
    // The text of the checked item; raises EListError when none is checked.
    std::string ItemText() const;

    // The radio button of an item.
    QRadioButton* Button(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrange();
    void checkAndFocus(int index);
    void updateTabStops();

    std::string caption_;
    std::vector<std::string> items_;
    std::vector<QRadioButton*> buttons_;
    int columns_ = 1;
};
