#include "platform/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace gyr {

BusyCursor::BusyCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace gyr
