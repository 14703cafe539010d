// The web and shop addresses of the settings: the settings window stores
// only addresses the program follows (http, https, mailto), and the start
// window's buttons refuse any other one found in the settings file.

#include "app/MainUnit.h"
#include "assets/OrbeckImages.h"
#include "data/DBUnit.h"
#include "data/widgets/DBControls.h"
#include "data/widgets/DBNavigator.h"
#include "settings/SettingsUnit.h"
#include "tests/faults/UrlCatcher.h"
#include "tests/support/Boxes.h"
#include "tests/support/GuiFixture.h"

#include <QAbstractButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace testsupport;

namespace {

QString stored(const AppFolderCopy &app, const char *column)
{
    return queryValue(app.file(QStringLiteral("Settings/ApplicationSettings.db")),
                      QStringLiteral("SELECT \"%1\" FROM AppSettings").arg(QLatin1String(column)))
        .toString();
}

template <class T>
T *settingsControl(const char *name)
{
    T *c = SettingsForm->findChild<T *>(QLatin1String(name));
    if (!c)
        qWarning("settings control %s is missing", name);
    return c;
}

} // namespace

class TestFaultsWebLinks : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFolderCopy> m_app;

private Q_SLOTS:
    void initTestCase()
    {
        orbeckInitImages();
        createWindowsOnce();
    }
    void init()
    {
        m_app = std::make_unique<AppFolderCopy>();
        DM1->FDConnection1->close();
        DM1->FDConnection1->setDatabase(m_app->file(QStringLiteral("Settings/ApplicationSettings.db")));
        DM1->FDConnection1->open();
    }
    void cleanup()
    {
        if (SettingsForm->isVisible())
            SettingsForm->close();
        DM1->FDConnection1->close();
        m_app.reset();
    }

    void settingsWindowStoresOnlyFollowedAddresses_data()
    {
        QTest::addColumn<QString>("edit");   // DBEdit5 WEB, DBEdit6 SHOP
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("kept");
        QTest::newRow("WEB https") << "DBEdit5" << "WEB" << "https://new.orbeck.example/" << true;
        QTest::newRow("WEB without scheme") << "DBEdit5" << "WEB" << "www.orbeck.example" << true;
        QTest::newRow("WEB mailto") << "DBEdit5" << "WEB" << "mailto:info@orbeck.example" << true;
        QTest::newRow("WEB emptied: no link") << "DBEdit5" << "WEB" << "" << true;
        QTest::newRow("WEB file:///etc/passwd") << "DBEdit5" << "WEB" << "file:///etc/passwd" << false;
        QTest::newRow("WEB javascript") << "DBEdit5" << "WEB" << "javascript:alert(1)" << false;
        QTest::newRow("WEB local program") << "DBEdit5" << "WEB" << "/usr/bin/xterm" << false;
        QTest::newRow("SHOP smb desktop entry") << "DBEdit6" << "SHOP" << "smb://server.example/x.desktop" << false;
    }
    void settingsWindowStoresOnlyFollowedAddresses()
    {
        QFETCH(QString, edit);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(bool, kept);
        const QString before = stored(*m_app, qPrintable(column));
        SettingsForm->show();
        QTRY_VERIFY(SettingsForm->isVisible());
        settingsControl<QTabWidget>("PageControl1")->setCurrentWidget(settingsControl<QWidget>("TabSheet2"));
        auto *field = settingsControl<TDBEdit>(qPrintable(edit));
        field->setFocus();
        field->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, typed);
        if (!kept)
            answerBoxes({Answer::Ok});
        auto *post = settingsControl<TDBNavigator>("DBNavigator2")->findChild<QToolButton *>(QStringLiteral("Post"));
        QVERIFY(post);
        QTest::mouseClick(post, Qt::LeftButton);

        if (kept) {
            QCOMPARE(boxTexts(), QStringList{});
            QCOMPARE(stored(*m_app, qPrintable(column)), typed);
            return;
        }
        // refused: the file keeps the old address, the typed one stays to be mended
        QCOMPARE(boxTexts().size(), 1);
        QVERIFY2(boxTexts().first().contains(typed) && boxTexts().first().contains(QLatin1String("https")),
                 qPrintable(boxTexts().first()));
        QCOMPARE(stored(*m_app, qPrintable(column)), before);
        QVERIFY(DM1->FDTable2->editing());
        QCOMPARE(field->text(), typed);
    }

    void startWindowButtonsFollowOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("button"); // SpeedButton5 WEB, SpeedButton6 SHOP
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("opened");
        QTest::newRow("WEB https") << "SpeedButton5" << "WEB" << "https://www.orbeck.example/" << "https://www.orbeck.example/";
        QTest::newRow("WEB file:///etc/passwd") << "SpeedButton5" << "WEB" << "file:///etc/passwd" << "";
        QTest::newRow("WEB existing program") << "SpeedButton5" << "WEB" << "/bin/sh" << "";
        QTest::newRow("SHOP javascript") << "SpeedButton6" << "SHOP" << "javascript:alert(1)" << "";
    }
    void startWindowButtonsFollowOnlyWebAddresses()
    {
        QFETCH(QString, button);
        QFETCH(QString, column);
        QFETCH(QString, address);
        QFETCH(QString, opened);
        // written by something other than the settings window
        queryRows(m_app->file(QStringLiteral("Settings/ApplicationSettings.db")),
                  QStringLiteral("UPDATE AppSettings SET \"%1\" = ?").arg(column), {address});
        UrlCatcher catcher;
        if (opened.isEmpty())
            answerBoxes({Answer::Ok});
        auto *b = MainForm->findChild<QAbstractButton *>(button);
        QVERIFY(b);
        b->click();
        if (!opened.isEmpty()) {
            QCOMPARE(catcher.urls, QList<QUrl>{QUrl(opened)});
            QCOMPARE(boxTexts(), QStringList{});
            return;
        }
        QCOMPARE(catcher.urls, QList<QUrl>{});
        QCOMPARE(boxesShown().size(), 1);
        QCOMPARE(boxesShown().first().objectName, QStringLiteral("LinkRefused"));
        QVERIFY2(boxTexts().first().contains(address), qPrintable(boxTexts().first()));
    }
};

QTEST_MAIN(TestFaultsWebLinks)
#include "tst_faults_weblinks.moc"
