// Commands of the window that are built in their own folders. Each entry
// here stands in until its command lands there.

#include "ui/Unit1.h"

void TForm1::Button4Click(QObject*)
{
    // built separately
}

void TForm1::Button3Click(QObject*)
{
    // built separately
}

std::string TForm1::PictureFileName()
{
    // built separately
    return {};
}
