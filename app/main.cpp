#include "app/Orbeck_Designer.h"
#include "app/SplashForm.h"
#include "assets/OrbeckImages.h"
#include "data/widgets/Form.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace {
// The windows are laid out for Tahoma 8 pt; a free Tahoma with its metrics
// ships outside fontconfig's folders. Its bold file draws strokes as thin as
// the regular face, so only the regular face is registered and bold texts are
// emboldened from it: titles and captions then show bold.
void useTahoma()
{
    if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    QApplication::setFont(QFont(QStringLiteral("Tahoma"), 8));
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    orbeckInitImages();
    useTahoma();
    CreateInstances();
    SetAsMainForm(Splash);
    return QApplication::exec();
}
