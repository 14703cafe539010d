// Export from the preview the report dialog opens: the filters read the
// pages and the report tables the dialog's walk has just filled.

#include "tests/project/EditorFixture.h"
#include "tests/support/TestSupport.h"

#include "data/Globals.h"
#include "project/ProjectUnit.h"
#include "reports/engine/ExportActions.h"
#include "reports/engine/PreviewWindow.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <functional>

using namespace testsupport;

namespace {

const char kScript[] =
    "INSERT INTO BuildingMaster (ID, Floor, FloorInfo, FloorActive) VALUES (1, 'Ground', 'g', 'True');"
    "INSERT INTO BuildingMaster (ID, Floor, FloorInfo, FloorActive) VALUES (2, 'Attic', 'a', 'False');"
    "INSERT INTO BuildingSlave (ID, FloorID, Room, RoomInfo, RoomActive, AREA, VOL) VALUES (1, 1, 'Hall', '', 'True', 12.5, 30);"
    "INSERT INTO BuildingSlave (ID, FloorID, Room, RoomInfo, RoomActive, AREA, VOL) VALUES (2, 2, 'Loft', '', 'True', 9, 20);"
    "INSERT INTO BuildingLEDmaster (ID, RoomID, PowerNeed, LuxsNeed, LuxsSelect) VALUES (1, 1, 1000, 300, 150.25);"
    "INSERT INTO BuildingLEDmaster (ID, RoomID, PowerNeed, LuxsNeed, LuxsSelect) VALUES (2, 2, 1000, 100, 100);"
    "INSERT INTO BuildingLEDslave (PowerLED_ID, SKU, Name, Socket, PowerLED, LumensCalc, Lumens, Quantity, Color, MoreInfo) "
    "VALUES (1, 'A-1', 'Bulb', 'E27', 6.5, 1, 806, 3, 2700, 'x');"
    "INSERT INTO BuildingLEDslave (PowerLED_ID, SKU, Name, Socket, PowerLED, LumensCalc, Lumens, Quantity, Color, MoreInfo) "
    "VALUES (2, 'Z-9', 'Hidden', 'E27', 1, 1, 10, 1, 2700, 'x');";

class OpenCatcher : public QObject {
    Q_OBJECT
public:
    OpenCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

// Runs fn once on the first shown modal window of class T; other modal
// windows (the preview while the file dialog is still coming up) are left be.
template <typename T>
void whenModal(std::function<void(T *)> fn)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, fn] {
        auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!w || !w->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        fn(w);
    });
    timer->start();
}

} // namespace

class TestExportDialog : public QObject {
    Q_OBJECT
    std::unique_ptr<EditorSession> m_s;

private Q_SLOTS:
    void initTestCase() { report::RegisterReportExporters(); }
    void init() { m_s = std::make_unique<EditorSession>(); }
    void cleanup() { m_s.reset(); }
    void cleanupTestCase() { shutDownWindows(); }

    void exportFromThePreview_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("simple report, CSV") << "PrintPreviw1" << "prvExportCsv"
                                            << QByteArray("\xEF\xBB\xBF" "Article number,Name,Socket,Power (W),"
                                                          "Luminous flux (lm),Colour (K),Pieces,Total power (W),"
                                                          "Total luminous flux (lm)\r\n"
                                                          "A-1,Bulb,E27,6.5,806,2700,3,19.5,2418\r\n");
        QTest::newRow("detailed report, CSV")
            << "PrintDirectly1" << "prvExportCsv"
            << QByteArray("\xEF\xBB\xBF" "Floor,Room,Area (m\xC2\xB2),Norm (lx),Reached (lx),Article number,Name,"
                          "Socket,Power (W),Luminous flux (lm),Colour (K),Pieces,Total power (W),"
                          "Total luminous flux (lm)\r\n"
                          "Ground,Hall,12.50,300.00,150.25,A-1,Bulb,E27,6.5,806,2700,3,19.5,2418\r\n");
        QTest::newRow("detailed report, PDF") << "PrintDirectly1" << "prvExportPdf" << QByteArray("%PDF-");
    }

    void exportFromThePreview()
    {
        QFETCH(QString, command);
        QFETCH(QString, filter);
        QFETCH(QByteArray, expected);
        openInEditor(m_s->project(KindHome, QString::fromLatin1(kScript)));
        QVERIFY(QTest::qWaitForWindowExposed(ProjectForm));
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("export.out"));
        OpenCatcher catcher;
        bool previewSeen = false;
        whenModal<report::TPreviewWindow>([&](report::TPreviewWindow *preview) {
            previewSeen = true;
            QAction *run = nullptr;
            for (QAction *a : preview->exportMenu()->actions())
                if (a->objectName() == filter)
                    run = a;
            if (run) {
                whenModal<QFileDialog>([&target](QFileDialog *fd) {
                    fd->selectFile(target);
                    static_cast<QDialog *>(fd)->accept(); // the file dialog's own accept
                });
                run->trigger();
            }
            preview->close();
        });
        editorChild<QAction>(command.toLatin1().constData())->trigger();
        QVERIFY(previewSeen);
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        if (filter == QLatin1String("prvExportCsv")) {
            QCOMPARE(bytes, expected);
        } else {
            QVERIFY(bytes.startsWith(expected));
            QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(target)});
        }
    }
};

QTEST_MAIN(TestExportDialog)
#include "tst_export_dialog.moc"
