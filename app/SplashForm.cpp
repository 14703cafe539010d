#include "app/SplashForm.h"

TSplash *Splash = nullptr;

TSplash::TSplash(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Splash"));
    setWindowTitle(QStringLiteral("Orbeck Designer"));
    setClientSize(640, 480);
}
