// The program entry: the application object, its title, the main window and
// the message loop.

#include "platform/ErrorDisplay.h"
#include "platform/FontSubstitution.h"
#include "ui/Pictures.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    gyr::InitApplicationTitle();
    gyr::RegisterFontSubstitutions();
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(gyr::MakeIconPicture())));

    TForm1 form;
    form.show();
    QApplication::exec();
    return 0;
}
