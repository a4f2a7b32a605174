// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ErrorDisplay.h"

#include "system/ErrorText.h"
#include "system/Errors.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

namespace gyr {

void InitApplicationTitle()
{
    // The title comes from the program file's path and is kept as the application name, where
    // ApplicationTitle reads it back.
    const QString title =
        QString::fromStdString(ApplicationTitleOf(QCoreApplication::applicationFilePath().toStdString()));
    QCoreApplication::setApplicationName(title);
}

std::string ApplicationTitle()
{
    return QCoreApplication::applicationName().toStdString();
}

void ShowErrorBox(const std::string& message)
{
    // The box is parented to the active window, which may be null.
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(ApplicationTitle()),
                    QString::fromStdString(ErrorBoxText(message)), QMessageBox::Ok, QApplication::activeWindow());
    // Plain text, so characters in the message are never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void Guarded(const std::function<void()>& work)
{
    // EAbort is dropped without a box. A std::exception is shown. Any other thrown type is not
    // caught here and goes on up.
    try {
        work();
    } catch (const EAbort&) {
        // Called off by the user: nothing to show.
    } catch (const std::exception& error) {
        ShowErrorBox(error.what());
    }
}

void Fire(const NotifyEvent& handler, QObject* sender)
{
    // An empty handler does nothing. A set one runs at once, inside the guard.
    if (handler)
        Guarded([&] { handler(sender); });
}

} // namespace gyr
