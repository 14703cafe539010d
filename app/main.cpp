#include "app/Orbeck_Designer.h"
#include "app/SplashForm.h"
#include "data/widgets/Form.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    CreateInstances();
    SetAsMainForm(Splash);
    return QApplication::exec();
}
