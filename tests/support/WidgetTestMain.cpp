// Entry point of the widget tests: one QApplication on the offscreen
// platform for the whole run, with the program's title and font faces.
#include "platform/ErrorDisplay.h"
#include "text/FontSubstitution.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    gyr::InitApplicationTitle();
    gyr::RegisterFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
