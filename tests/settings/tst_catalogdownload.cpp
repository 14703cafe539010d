// The catalogue download of the settings window against a real HTTP server
// on the loopback address.
#include "HttpTestServer.h"
#include "SettingsFixture.h"
#include "tests/support/Boxes.h"

#include "data/DBUnit.h"
#include "data/sqlite/Sqlite.h"
#include "settings/CatalogDownload.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include "data/widgets/DBControls.h"

using namespace settingstest;
using Answer = HttpTestServer::Answer;
// Lets an Answer travel through a test data column and come back through QFETCH.
Q_DECLARE_METATYPE(HttpTestServer::Answer)

namespace {

// A missing or unreadable file gives an empty array, so before and after can be compared even when
// there is no catalogue.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// A small catalogue with one article "NEW-1", as bytes.
QByteArray catalogueBytes(const QString &columns = QString(), bool wal = false)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.db"));
    // SQLite keeps WAL mode in the file header, so setting it before the table is made gives bytes
    // that still carry the mode when they are opened elsewhere.
    if (wal)
        testsupport::makeDatabase(path, QStringLiteral("PRAGMA journal_mode=WAL;"));
    // Without columns the full table with its one article is made; with columns the table has just
    // those and no row, which gives a sound database that is not a usable catalogue.
    testsupport::makeDatabase(path,
        columns.isEmpty()
            ? QStringLiteral("CREATE TABLE Products (ID INTEGER PRIMARY KEY AUTOINCREMENT, Building TEXT, SKU TEXT,"
                             " Socket TEXT, Name TEXT, MoreInfo TEXT, Picture BLOB, PowerLED REAL, Lumens REAL,"
                             " LumensCalc REAL, Color INTEGER);"
                             "INSERT INTO Products (Building, SKU, Name, PowerLED, Lumens, LumensCalc, Color)"
                             " VALUES ('Home', 'NEW-1', 'Lamp', 9, 806, 806, 2700);")
            : QStringLiteral("CREATE TABLE Products (%1);").arg(columns));
    // The bytes are read before the temporary folder is removed on return.
    return readFile(path);
}

QString catalogue(const Session &s) { return s.file(QStringLiteral("Settings/DataBase.db")); }

// What a finished download must not leave beside the catalogue: partial files and SQLite's WAL and
// shared memory files.
QStringList leftovers(const Session &s)
{
    return QDir(s.file(QStringLiteral("Settings")))
        .entryList({QStringLiteral("*.download*"), QStringLiteral("*-wal"), QStringLiteral("*-shm")}, QDir::Files);
}

QString shortDate(const QDate &d) { return QLocale().toString(d, QLocale::ShortFormat); }

/// Types the address into the shown (unsaved) download field and presses Download.
void download(const QString &address)
{
    // The page comes to the front first, so that the field and the button are visible when they
    // receive keys and clicks.
    control<QTabWidget>("PageControl1")->setCurrentWidget(control<QWidget>("TabSheet2"));
    auto *edit = control<TDBEdit>("DBEdit7");
    edit->selectAll();
    // Deleting the selection clears the field even when the address is empty and no key follows
    // that would replace the old text.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, address);
    QTest::mouseClick(control<QPushButton>("BitBtn2"), Qt::LeftButton);
}

// Runs the event loop while it waits, which the test server needs too because it lives in the same
// thread. False means the transfer was still running after 30 seconds.
bool waitIdle()
{
    return QTest::qWaitFor([] { return !SettingsForm->IdHTTP1->connected(); }, 30000);
}

QByteArray boxList() { return testsupport::boxTexts().join(u'|').toUtf8(); }

} // namespace

class TestCatalogDownload : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase() { releaseDataModule(); }
    // Runs before every data row, so each row starts with a fresh folder and a catalogue that no
    // earlier row has touched.
    void init() { m_session = std::make_unique<Session>(); }
    void cleanup() { m_session.reset(); }

    void progressFollowsDeclaredLength_data();
    void progressFollowsDeclaredLength();
    void answersWithoutLengthLeaveBarAtZero_data();
    void answersWithoutLengthLeaveBarAtZero();
    void failedAnswersKeepCatalogue_data();
    void failedAnswersKeepCatalogue();
    void networkFailuresKeepCatalogue_data();
    void networkFailuresKeepCatalogue();
    void offSwitchFetchesNothing();
    void requestHeadersAndCookies();
    void closeRefusedWhileDownloading();
    void unreplaceableTargetIsReported();

private:
    std::unique_ptr<Session> m_session;
};

// The first body must be refused although its transfer succeeds; the other two must be stored, and
// the WAL one must leave no side files either.
void TestCatalogDownload::progressFollowsDeclaredLength_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("isCatalogue");
    QTest::newRow("1000 bytes, not a catalogue") << QByteArray(1000, 'x') << false;
    QTest::newRow("catalogue") << catalogueBytes() << true;
    QTest::newRow("catalogue in WAL mode") << catalogueBytes(QString(), true) << true;
}

// Holds the answer after a quarter of the body to look at the window in the middle of a transfer,
// then releases the rest and checks either the new catalogue or the untouched old one.
void TestCatalogDownload::progressFollowsDeclaredLength()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, isCatalogue);
    const QByteArray old = readFile(catalogue(*m_session));
    {
        QFile f(catalogue(*m_session));
        QVERIFY(f.open(QIODevice::ReadWrite));
        // An old date tells a kept file from one replaced today when the label is read at the end.
        QVERIFY(f.setFileTime(QDateTime(QDate(2020, 5, 6), QTime(12, 0)), QFileDevice::FileModificationTime));
    }
    HttpTestServer server;
    Answer a;
    a.body = body;
    // For the body of 1000 bytes this is 250, and 250 of 1000 declared bytes put the bar at 25.
    a.pauseAfter = int(body.size() / 4);
    server.setAnswer(a);
    showSettings();
    auto *bar = control<QProgressBar>("ProgressBar1");
    auto *button = control<QPushButton>("BitBtn2");

    // The reply must be queued before the download starts, since the box comes up while the test
    // waits in the event loop.
    if (!isCatalogue)
        expectDownloadErrors();
    download(server.url());
    // The bar rests at 25 because the server sends nothing more until release(), so the checks
    // that follow do not race with the transfer.
    QTRY_COMPARE_WITH_TIMEOUT(bar->value(), 25, 30000);
    QVERIFY(SettingsForm->IdHTTP1->connected());
    // a second press while the transfer runs is ignored
    QVERIFY(!button->isEnabled());
    // The handler is called directly because a disabled button takes no click. The unmoved bar,
    // and the single request counted later, show that no second transfer began.
    SettingsForm->BitBtn2Click();
    QCOMPARE(bar->value(), 25);

    server.release();
    QVERIFY(waitIdle());
    QCOMPARE(bar->value(), 100);
    QCOMPARE(server.requests().size(), 1);
    QVERIFY(button->isEnabled());
    auto *label = control<QLabel>("Label18");
    if (isCatalogue) {
        QVERIFY2(m_session->boxes().isEmpty(), boxList().constData());
        // the downloaded rows, with the list's index the check adds
        QTemporaryDir sent;
        const QString sentPath = sent.filePath(QStringLiteral("sent.db"));
        QFile f(sentPath);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(body) == body.size());
        // Closing writes out buffered bytes before the file is queried as a database.
        f.close();
        const QString rows = QStringLiteral("SELECT * FROM Products ORDER BY ID");
        // Rows are compared and not bytes, because the added index changes the stored file.
        QCOMPARE(testsupport::queryRows(catalogue(*m_session), rows), testsupport::queryRows(sentPath, rows));
        QCOMPARE(testsupport::queryValue(catalogue(*m_session),
                                         QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name='ProductsList'")),
                 QVariant(qint64(1)));
        QCOMPARE(label->text(), QStringLiteral("DataBase last downloaded: ") + shortDate(QDate::currentDate()));
    } else {
        QVERIFY2(downloadErrors(1), boxList().constData());
        QVERIFY2(m_session->boxes().first().contains(QLatin1String("not a product catalogue")), boxList().constData());
        // A refused body leaves the old file as it was, down to the modification date that the
        // label shows.
        QCOMPARE(readFile(catalogue(*m_session)), old);
        QCOMPARE(label->text(), QStringLiteral("DataBase last downloaded: ") + shortDate(QDate(2020, 5, 6)));
    }
    QVERIFY(leftovers(*m_session).isEmpty());
}

void TestCatalogDownload::answersWithoutLengthLeaveBarAtZero_data()
{
    QTest::addColumn<int>("framing");
    QTest::newRow("chunked") << int(Answer::Chunked);
    QTest::newRow("no length, ends with the connection") << int(Answer::CloseDelimited);
}

// Without a declared length there is no total to take a percentage of, so the bar must stay still
// while the catalogue is stored all the same.
void TestCatalogDownload::answersWithoutLengthLeaveBarAtZero()
{
    QFETCH(int, framing);
    HttpTestServer server;
    Answer a;
    a.body = catalogueBytes();
    a.framing = Answer::Framing(framing);
    server.setAnswer(a);
    showSettings();
    // Watching starts before the download: a bar that moved and went back to 0 would pass a check
    // of its final value alone.
    QSignalSpy moved(control<QProgressBar>("ProgressBar1"), &QProgressBar::valueChanged);

    download(server.url());
    QVERIFY(waitIdle());
    QCOMPARE(moved.count(), 0);
    QCOMPARE(control<QProgressBar>("ProgressBar1")->value(), 0);
    QVERIFY2(m_session->boxes().isEmpty(), boxList().constData());
    QCOMPARE(testsupport::queryValue(catalogue(*m_session), QStringLiteral("SELECT SKU FROM Products")).toString(),
             QStringLiteral("NEW-1"));
}

// Each row gives an answer, a text the error box must contain, and whether a catalogue exists
// beforehand. The first rows fail by their status, the next by their content, and the last by a
// broken transfer.
void TestCatalogDownload::failedAnswersKeepCatalogue_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("hadFile");

    const QByteArray good = catalogueBytes();
    Answer moved;
    moved.statusLine = "HTTP/1.1 301 Moved Permanently";
    moved.headers = {"Location: /elsewhere/DataBase.db"};
    moved.body = good; // would be a catalogue if it were followed
    QTest::newRow("301 not followed") << moved << "301 Moved Permanently" << true;
    Answer missing;
    missing.statusLine = "HTTP/1.1 404 Not Found";
    missing.body = "<html>missing</html>";
    QTest::newRow("404") << missing << "404 Not Found" << true;
    QTest::newRow("404, never a catalogue file") << missing << "404 Not Found" << false;
    Answer broken;
    broken.statusLine = "HTTP/1.1 500 Internal Server Error";
    QTest::newRow("500") << broken << "500 Internal Server Error" << true;
    Answer old;
    old.statusLine = "HTTP/1.0 503 Service Unavailable";
    QTest::newRow("503 over HTTP/1.0") << old << "503 Service Unavailable" << true;

    Answer html;
    html.headers = {"Content-Type: text/html"};
    html.body = "<!DOCTYPE html><html><body>Please log in</body></html>";
    QTest::newRow("200 with an HTML page") << html << "not an SQLite database" << true;
    Answer half;
    // The declared length is that of the half, so the transfer itself is complete and only a look
    // at the content can find the fault.
    half.body = good.left(good.size() / 2);
    QTest::newRow("200 with half a catalogue") << half << "the file is incomplete" << true;
    Answer foreign;
    // A sound SQLite file with a Products table, but without columns that a catalogue needs.
    foreign.body = catalogueBytes(QStringLiteral("ID INTEGER PRIMARY KEY, Name TEXT"));
    QTest::newRow("200 with another database") << foreign << "no such column" << true;
    Answer cut;
    cut.body = good.left(good.size() / 2);
    // Here the full size is declared and the connection ends at half of it. The empty message
    // matches any text, so the row asks only for one error box.
    cut.declaredLength = good.size();
    QTest::newRow("connection lost before the declared length") << cut << "" << true;
}

// Whatever the server answers, the user gets one error box and the catalogue stays byte for byte
// as it was, or stays absent.
void TestCatalogDownload::failedAnswersKeepCatalogue()
{
    QFETCH(Answer, answer);
    QFETCH(QString, message);
    QFETCH(bool, hadFile);
    if (!hadFile)
        QVERIFY(QFile::remove(catalogue(*m_session)));
    const QByteArray old = readFile(catalogue(*m_session));
    HttpTestServer server;
    server.setAnswer(answer);
    showSettings();

    expectDownloadErrors();
    download(server.url());
    QVERIFY(waitIdle());
    QVERIFY2(downloadErrors(1), boxList().constData());
    QVERIFY2(m_session->boxes().first().contains(message), boxList().constData());
    // the reply does not tell an HTTP/1.x version: none is made up
    QVERIFY2(!m_session->boxes().first().contains(QStringLiteral("HTTP/1.")), boxList().constData());
    // Existence is checked on its own, since a missing file and an empty one both read as no
    // bytes.
    QCOMPARE(QFile::exists(catalogue(*m_session)), hadFile);
    QCOMPARE(readFile(catalogue(*m_session)), old);
    // For the 301 row a second request would mean that the redirect had been followed.
    QCOMPARE(server.requests().size(), 1);
    QVERIFY(leftovers(*m_session).isEmpty());
    if (!hadFile)
        QCOMPARE(control<QLabel>("Label18")->text(), QStringLiteral("DataBase file not found !"));
}

// The None row differs from the off switch only in its capital letter: it is tried as an address,
// and the error names it.
void TestCatalogDownload::networkFailuresKeepCatalogue_data()
{
    QTest::addColumn<QString>("address"); // "%1": the test server's address; "closed": a port held closed
    QTest::addColumn<bool>("stallMidBody");
    QTest::addColumn<QString>("message");
    QTest::newRow("refused connection") << "closed" << false << "refused";
    QTest::newRow("server never answers") << "%1" << false << "did not answer";
    QTest::newRow("server stops in the middle") << "%1" << true << "did not answer";
    QTest::newRow("None is an address, not the off switch") << "None" << false << "None";
    QTest::newRow("empty address") << "" << false << "not an http or https address";
}

void TestCatalogDownload::networkFailuresKeepCatalogue()
{
    QFETCH(QString, address);
    QFETCH(bool, stallMidBody);
    QFETCH(QString, message);
    const QByteArray old = readFile(catalogue(*m_session));
    HttpTestServer server;
    Answer a;
    a.body = catalogueBytes();
    // Either the server stays silent after reading the request, or it sends the head and 100 body
    // bytes and then stops; release() is not called here. Rows that do not use the server's
    // address are unaffected.
    a.stall = !stallMidBody;
    a.pauseAfter = stallMidBody ? 100 : -1;
    server.setAnswer(a);
    // bound and never listening: no other socket can take the port, and it refuses
    QTcpSocket closed;
    if (address == QLatin1String("closed")) {
        QVERIFY(closed.bind(QHostAddress::LocalHost, 0));
        address = QStringLiteral("http://127.0.0.1:%1/DataBase.db").arg(closed.localPort());
    }
    // only a silent server waits for the short timeout; the other faults come first however slow the machine
    const bool silentServer = address.contains(QLatin1String("%1"));
    // Set before the download starts, so that the request runs with 400 milliseconds and not the
    // usual 30 seconds.
    if (silentServer)
        SettingsForm->IdHTTP1->setTransferTimeout(400);
    showSettings();

    expectDownloadErrors();
    download(silentServer ? address.arg(server.url()) : address);
    // The result is kept and checked only after the timeout is restored. A failing QVERIFY returns
    // at once and would leave the short timeout to later tests, which share this window.
    const bool idle = waitIdle();
    SettingsForm->IdHTTP1->setTransferTimeout(30000);
    QVERIFY(idle);
    QVERIFY2(downloadErrors(1), boxList().constData());
    QVERIFY2(m_session->boxes().first().contains(message), boxList().constData());
    // the reply does not tell an HTTP/1.x version: none is made up
    QVERIFY2(!m_session->boxes().first().contains(QStringLiteral("HTTP/1.")), boxList().constData());
    QCOMPARE(readFile(catalogue(*m_session)), old);
    QVERIFY(leftovers(*m_session).isEmpty());
}

// The word none in the address field turns the download off: the press resets the bar, but shows
// no box and changes neither the label nor the file.
void TestCatalogDownload::offSwitchFetchesNothing()
{
    HttpTestServer server;
    showSettings();
    auto *bar = control<QProgressBar>("ProgressBar1");
    // A value other than 0 makes the reset visible.
    bar->setValue(40);
    const QString label = control<QLabel>("Label18")->text();
    const QByteArray old = readFile(catalogue(*m_session));

    download(QStringLiteral("none"));
    QCOMPARE(bar->value(), 0);
    // nothing was sent, and nothing is on its way that could still arrive
    QVERIFY(!SettingsForm->IdHTTP1->connected());
    // Replies are children of their network manager by default, so a request still under way would
    // be found here.
    QVERIFY(SettingsForm->IdHTTP1->manager()->findChildren<QNetworkReply *>().isEmpty());
    QVERIFY(server.requests().isEmpty());
    QVERIFY2(m_session->boxes().isEmpty(), boxList().constData());
    QCOMPARE(control<QLabel>("Label18")->text(), label);
    QCOMPARE(readFile(catalogue(*m_session)), old);
}

// Downloads twice from the same window and reads the recorded heads, to check the exact header
// lines and that a cookie set by one answer is sent with the next request.
void TestCatalogDownload::requestHeadersAndCookies()
{
    HttpTestServer server;
    Answer a;
    a.statusLine = "HTTP/1.1 404 Not Found";
    a.headers = {"Set-Cookie: visit=abc123; Path=/"};
    server.setAnswer(a);
    showSettings();

    // Both answers are 404, so two boxes come up. Their replies are queued together, and the count
    // checked in the loop grows from 1 to 2.
    expectDownloadErrors(2);
    for (int i = 0; i < 2; ++i) {
        download(server.url(QStringLiteral("/files/DataBase.db")));
        QVERIFY(waitIdle());
        QVERIFY2(downloadErrors(i + 1), boxList().constData());
    }
    QCOMPARE(server.requests().size(), 2);
    const QByteArray first = server.requests().at(0);
    QVERIFY2(first.startsWith("GET /files/DataBase.db HTTP/1.1\r\n"), first.constData());
    QVERIFY(first.contains("\r\nAccept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"));
    QVERIFY(first.contains("\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"));
    // an uncompressed body, whose bytes the progress bar can count
    QVERIFY2(first.contains("\r\nAccept-Encoding: identity\r\n"), first.constData());
    // The first request must go out without a cookie; otherwise the one in the second would not
    // prove that it came from the first answer.
    QVERIFY(!first.contains("Cookie:"));
    // the cookie of the first answer comes back with the second request of the run
    QVERIFY2(server.requests().at(1).contains("\r\nCookie: visit=abc123"), server.requests().at(1).constData());
}

// While an answer is held back, neither the Done button nor the title bar may close the window;
// once the transfer has ended, Done works again.
void TestCatalogDownload::closeRefusedWhileDownloading()
{
    HttpTestServer server;
    Answer a;
    a.body = catalogueBytes();
    a.pauseAfter = 10;
    server.setAnswer(a);
    showSettings();

    download(server.url());
    // A recorded request proves that the transfer is under way before the window is asked to
    // close.
    QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, 30000);
    QTest::mouseClick(control<QPushButton>("Button1"), Qt::LeftButton); // "Done"
    QVERIFY(SettingsForm->isVisible());
    QVERIFY(!SettingsForm->close()); // the title bar's close
    QVERIFY(SettingsForm->isVisible());
    // A refused close must not have closed the table behind the still visible window.
    QVERIFY(DM1->FDTable2->active());

    server.release();
    QVERIFY(waitIdle());
    QTest::mouseClick(control<QPushButton>("Button1"), Qt::LeftButton);
    QVERIFY(!SettingsForm->isVisible());
    QVERIFY2(m_session->boxes().isEmpty(), boxList().constData());
}

void TestCatalogDownload::unreplaceableTargetIsReported()
{
    // a folder where the catalogue belongs cannot be replaced by a file
    const QString target = catalogue(*m_session);
    QVERIFY(QFile::remove(target));
    // This makes the target a folder that is not empty, so it cannot be removed like an empty one
    // to make room for the file. The inner folder must still be there at the end.
    QVERIFY(QDir().mkpath(target + QStringLiteral("/keep")));
    HttpTestServer server;
    Answer a;
    a.body = catalogueBytes();
    server.setAnswer(a);
    showSettings();

    expectDownloadErrors();
    download(server.url());
    QVERIFY(waitIdle());
    // The download itself succeeds here; the failure comes at the last step, when the file is put
    // in place, and must still be reported and leave no partial file.
    QVERIFY2(downloadErrors(1), boxList().constData());
    QVERIFY2(m_session->boxes().first().contains(QLatin1String("Cannot replace the catalogue")), boxList().constData());
    QVERIFY(QFileInfo(target + QStringLiteral("/keep")).isDir());
    QVERIFY(leftovers(*m_session).isEmpty());
}

QTEST_MAIN(TestCatalogDownload)
#include "tst_catalogdownload.moc"
