#include "SettingsFixture.h"

#include "assets/OrbeckImages.h"
#include "data/DBUnit.h"
#include "settings/CatalogDownload.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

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

    m_watch = std::make_unique<QTimer>();
    m_watch->setInterval(10);
    QObject::connect(m_watch.get(), &QTimer::timeout, [boxes = m_boxes] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || qobject_cast<QFileDialog *>(w))
            return; // file dialogs are answered by the test that opens them
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            *boxes << box->text();
            if (QAbstractButton *ok = box->button(QMessageBox::Ok)) {
                ok->click();
                return;
            }
        } else if (auto *msg = w->findChild<QLabel *>(QStringLiteral("Message"))) {
            *boxes << msg->text(); // the database error dialog
        } else {
            *boxes << w->metaObject()->className();
        }
        w->close();
    });
    m_watch->start();
}

Session::~Session()
{
    if (SettingsForm->isVisible()) {
        QTRY_VERIFY_WITH_TIMEOUT(!SettingsForm->IdHTTP1->connected(), 10000);
        SettingsForm->close();
    }
    m_watch.reset();
    DM1->FDConnection1->close();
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
