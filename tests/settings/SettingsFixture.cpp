/*
 * Builds and clears the surroundings of one settings test. The windows are created once per
 * process, while each Session points the shared settings connection at the database in its own
 * folder and closes it at the end. Box answers are queued before a download and the boxes shown
 * are checked after it.
 */
#include "SettingsFixture.h"

#include "assets/OrbeckImages.h"
#include "data/DBUnit.h"
#include "settings/CatalogDownload.h"

#include "tests/support/Boxes.h"

#include <QTest>

#include <algorithm>

namespace settingstest {

Session::Session()
{
    static bool once = [] {
        orbeckInitImages();
        testsupport::createWindowsOnce();
        return true;
    }();
    Q_UNUSED(once);
    DM1->FDConnection1->close();
    DM1->FDConnection1->setDatabase(m_folder.file(QStringLiteral("Settings/ApplicationSettings.db")));
    DM1->FDConnection1->open();
}

QStringList Session::boxes() const { return testsupport::boxTexts(); }

Session::~Session()
{
    // A running transfer makes the window refuse to close, so its end is awaited first.
    if (SettingsForm->isVisible()) {
        QTRY_VERIFY_WITH_TIMEOUT(!SettingsForm->IdHTTP1->connected(), 30000);
        SettingsForm->close();
    }
    DM1->FDConnection1->close();
}

void expectDownloadErrors(int n) { testsupport::answerBoxes(QList<msgbox::Reply>(n, msgbox::Answer::Ok)); }

bool downloadErrors(int n)
{
    const QList<msgbox::Shown> shown = testsupport::boxesShown();
    return shown.size() == n && std::all_of(shown.begin(), shown.end(), [](const msgbox::Shown &b) {
               return b.objectName == QLatin1String("DownloadError") && b.answer == msgbox::Answer::Ok;
           });
}

void showSettings()
{
    SettingsForm->show();
    QTRY_VERIFY(SettingsForm->isVisible());
}

void releaseDataModule()
{
    delete DM1;
    QCoreApplication::processEvents();
}

} // namespace settingstest
