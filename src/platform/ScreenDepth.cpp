#include "platform/ScreenDepth.h"

#include <QGuiApplication>
#include <QScreen>

namespace gyr {

int ScreenColourDepth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 32;
}

} // namespace gyr
