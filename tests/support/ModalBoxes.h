// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Closes every message box that opens while it lives, recording what each
// showed. The boxes are modal, so they are found with a timer that runs in
// their own event loop.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <vector>

namespace gyr::test {

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    bool okButton = false;
};

class ModalBoxes {
public:
    ModalBoxes()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { closeOpenBox(); });
        timer_.start(10);
    }

    const std::vector<SeenBox>& seen() const noexcept { return seen_; }

private:
    void closeOpenBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        SeenBox record;
        record.title = box->windowTitle();
        record.text = box->text();
        record.icon = box->icon();
        record.buttonCount = static_cast<int>(box->buttons().size());
        record.okButton = box->button(QMessageBox::Ok) != nullptr;
        seen_.push_back(record);
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    }

    QTimer timer_;
    std::vector<SeenBox> seen_;
};

} // namespace gyr::test
