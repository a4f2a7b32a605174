// Commands of the window that are built in their own folders. Each entry
// here stands in until its command lands there.

#include "ui/Unit1.h"

void TForm1::Button7Click(QObject*)
{
    // built separately
}

void TForm1::Button8Click(QObject*)
{
    // built separately
}

void TForm1::Panel5DblClick(QObject*)
{
    // built separately
}

void TForm1::Panel8DblClick(QObject*)
{
    // built separately
}
