#include "ui/ApplicationStart.h"

#include "platform/ErrorDisplay.h"
#include "platform/PixelImage.h"
#include "render/ProgramPictures.h"
#include "system/ProcessSignals.h"
#include "text/FontSubstitution.h"

#include <QApplication>
#include <QPixmap>

namespace gyr {

QIcon ProgramIcon()
{
    return QIcon(QPixmap::fromImage(ToQImage(DrawIcon())));
}

void PrepareApplication()
{
    PrepareProcessSignals();
    InitApplicationTitle();
    RegisterFontSubstitutions();
    QApplication::setWindowIcon(ProgramIcon());
}

} // namespace gyr
