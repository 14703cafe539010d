// A catalogue download that trickles or is no longer wanted can be stopped:
// by the window's Cancel, or by the minimum rate; either way the catalogue
// the user has stays and no partial file is left.
#include "tests/settings/HttpTestServer.h"
#include "tests/support/TestSupport.h"
#include "tests/settings/SettingsFixture.h"

#include "settings/CatalogDownload.h"
#include "data/widgets/DBControls.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace settingstest;
using Answer = HttpTestServer::Answer;

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray catalogueBytes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.db"));
    testsupport::makeDatabase(path, QStringLiteral(
        "CREATE TABLE Products (ID INTEGER PRIMARY KEY AUTOINCREMENT, Building TEXT, SKU TEXT, Socket TEXT, "
        "Name TEXT, MoreInfo TEXT, Picture BLOB, PowerLED REAL, Lumens REAL, LumensCalc REAL, Color INTEGER);"
        "INSERT INTO Products (SKU) VALUES ('NEW-1');"));
    return readFile(path);
}

} // namespace

class TestDownloadStop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase() { releaseDataModule(); }

    void stoppedDownloadKeepsCatalogue_data()
    {
        QTest::addColumn<int>("framing");
        QTest::addColumn<int>("trickleMs"); // 0: the body is paused after 100 bytes
        QTest::addColumn<bool>("pressCancel");
        QTest::addColumn<QString>("message"); // empty: no message box
        QTest::newRow("Cancel while paused") << int(Answer::Length) << 0 << true << QString();
        QTest::newRow("Cancel while trickling") << int(Answer::Length) << 20 << true << QString();
        QTest::newRow("trickle below the minimum rate, declared length")
            << int(Answer::Length) << 20 << false << "slower than 1000 bytes per second";
        QTest::newRow("trickle below the minimum rate, chunked")
            << int(Answer::Chunked) << 20 << false << "slower than 1000 bytes per second";
        QTest::newRow("pause below the minimum rate, no length")
            << int(Answer::CloseDelimited) << 0 << false << "slower than 1000 bytes per second";
    }
    void stoppedDownloadKeepsCatalogue()
    {
        QFETCH(int, framing);
        QFETCH(int, trickleMs);
        QFETCH(bool, pressCancel);
        QFETCH(QString, message);
        Session session;
        const QString target = session.file(QStringLiteral("Settings/DataBase.db"));
        const QByteArray old = readFile(target);
        HttpTestServer server;
        Answer a;
        a.body = catalogueBytes();
        a.framing = Answer::Framing(framing);
        a.trickleMs = trickleMs;
        a.pauseAfter = trickleMs > 0 ? -1 : 100;
        server.setAnswer(a);
        showSettings();
        // a Cancel is pressed before the rate could judge, however busy the machine
        SettingsForm->IdHTTP1->setMinimumRate(1000, pressCancel ? 30000 : 300);

        control<QTabWidget>("PageControl1")->setCurrentWidget(control<QWidget>("TabSheet2"));
        auto *edit = control<TDBEdit>("DBEdit7");
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, server.url());
        auto *cancel = control<QPushButton>("BitBtn3");
        QVERIFY(!cancel->isVisible());
        // the rate's verdict is one error box; a Cancel needs no word
        if (!message.isEmpty())
            expectDownloadErrors();
        QTest::mouseClick(control<QPushButton>("BitBtn2"), Qt::LeftButton);
        QVERIFY(cancel->isVisible());
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, 30000);
        if (pressCancel)
            QTest::mouseClick(cancel, Qt::LeftButton);
        const bool idle = QTest::qWaitFor([] { return !SettingsForm->IdHTTP1->connected(); }, 30000);
        SettingsForm->IdHTTP1->setMinimumRate(1024, 30000);
        QVERIFY(idle);
        QCOMPARE(SettingsForm->IdHTTP1->cancelled(), pressCancel);

        // the end of the transfer and its report are one step: no box can follow
        if (message.isEmpty()) {
            QVERIFY2(session.boxes().isEmpty(), qPrintable(session.boxes().join(u'\n')));
        } else {
            QVERIFY2(downloadErrors(1), qPrintable(session.boxes().join(u'\n')));
            QVERIFY2(session.boxes().first().contains(message), qPrintable(session.boxes().first()));
        }
        QCOMPARE(readFile(target), old);
        const QStringList left = QDir(QFileInfo(target).absolutePath())
                                     .entryList({QStringLiteral("*.download*")}, QDir::Files);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u' ')));
        QVERIFY(!cancel->isVisible());
        QVERIFY(control<QPushButton>("BitBtn2")->isEnabled());
        server.release();

        // the window closes with Done again
        QTest::mouseClick(control<QPushButton>("Button1"), Qt::LeftButton);
        QVERIFY(!SettingsForm->isVisible());
    }

    void fastDownloadMeetsTheMinimumRate()
    {
        Session session;
        const QString target = session.file(QStringLiteral("Settings/DataBase.db"));
        HttpTestServer server;
        Answer a;
        a.body = catalogueBytes();
        server.setAnswer(a);
        showSettings();
        // judged from the first moment, against a minimum any working transfer
        // meets however busy the machine (a second for the first byte)
        SettingsForm->IdHTTP1->setMinimumRate(1, 0);
        QVERIFY(SettingsForm->IdHTTP1->start(server.url(), target));
        const bool idle = QTest::qWaitFor([] { return !SettingsForm->IdHTTP1->connected(); }, 30000);
        SettingsForm->IdHTTP1->setMinimumRate(1024, 30000);
        QVERIFY(idle);
        QVERIFY2(session.boxes().isEmpty(), qPrintable(session.boxes().join(u'\n')));
        // the served rows became the catalogue (the check adds the list's index)
        QTemporaryDir sent;
        const QString sentPath = sent.filePath(QStringLiteral("sent.db"));
        QFile f(sentPath);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(a.body) == a.body.size());
        f.close();
        const QString rows = QStringLiteral("SELECT * FROM Products ORDER BY ID");
        QCOMPARE(testsupport::queryRows(target, rows), testsupport::queryRows(sentPath, rows));
    }
};

QTEST_MAIN(TestDownloadStop)
#include "tst_downloadstop.moc"
