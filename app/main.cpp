#include "app/Orbeck_Designer.h"
#include "app/SplashForm.h"
#include "assets/OrbeckImages.h"
#include "data/widgets/Form.h"
#include "project/SummaryCalc.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace {
// The windows are laid out for Tahoma 8 pt; a free Tahoma with its metrics
// ships outside fontconfig's folders.
void useTahoma()
{
    if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
        for (const char *file : {"tahoma.ttf", "tahomabd.ttf"})
            QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/") + QLatin1String(file));
    }
    QApplication::setFont(QFont(QStringLiteral("Tahoma"), 8));
}
} // namespace

int main(int argc, char *argv[])
{
    // the summary export needs no window, so no display either
    if (const int rc = summary::RunSummaryCommand(argc, argv); rc >= 0)
        return rc;
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    orbeckInitImages();
    useTahoma();
    CreateInstances();
    SetAsMainForm(Splash);
    return QApplication::exec();
}
