// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform's confirmation box: a question with "OK" and "キャンセル".

#include <QString>

class QWidget;

namespace gyr {

// Shows the modal box (caption "確認", question-mark icon, centred on the
// screen) and returns true only when "OK" closed it. "OK" is the default
// button; Esc, "キャンセル" and the close box answer no.
bool ConfirmOkCancel(QWidget* parent, const QString& text);

} // namespace gyr
