// Export from the preview the report dialog opens: the filters read the
// pages and the report tables the dialog's walk has just filled.

#include "tests/project/EditorFixture.h"
#include "tests/reports/FileDialogAnswer.h"
#include "tests/support/Boxes.h"
#include "tests/support/TestSupport.h"

#include "data/Globals.h"
#include "project/ProjectUnit.h"
#include "reports/engine/ExportActions.h"
#include "reports/engine/PreviewWindow.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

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

// Takes over file URLs from the desktop for as long as it lives, so an exported file is recorded
// in opened instead of starting a viewer. QDesktopServices calls the slot by its name, which needs
// Q_OBJECT and a slot open(QUrl). The destructor unregisters the handler so that Qt is not left
// with a destroyed object.
class OpenCatcher : public QObject {
    Q_OBJECT
public:
    OpenCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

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
        // The byte order mark is a literal of its own because a hex escape swallows the hex digits
        // that follow it: the A of "Article" would be read as part of \xBF. Lines end in CR LF,
        // and the whole file is compared byte for byte.
        QTest::newRow("simple report, CSV") << "PrintPreviw1" << "prvExportCsv"
                                            << QByteArray("\xEF\xBB\xBF" "Article number,Name,Socket,Power (W),"
                                                          "Luminous flux (lm),Colour (K),Pieces,Total power (W),"
                                                          "Total luminous flux (lm)\r\n"
                                                          "A-1,Bulb,E27,6.5,806,2700,3,19.5,2418\r\n");
        // The room columns carry two decimals (12.5 becomes 12.50, 300 becomes 300.00), while the
        // article columns keep the short form of the simple report. "Floor" begins with a hex
        // digit too, hence the same split after the mark.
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
        // the preview, then the file dialog its export opens: each answered
        // only once it is the window on top
        auto fileDialog = std::make_shared<WindowWatch>();
        // Runs while the command triggered below is still in progress. The file dialog's watch is
        // created in here but questioned outside, so both sides share it through the pointer; a
        // plain captured copy would leave the outer watch unset.
        const auto exportFromIt = [filter, target, fileDialog](report::TPreviewWindow *pv) {
            QAction *run = nullptr;
            for (QAction *a : pv->exportMenu()->actions())
                if (a->objectName() == filter)
                    run = a;
            if (run) {
                *fileDialog = whenShown<QFileDialog>(QStringLiteral("ExportDialog"), [target](QFileDialog *fd) {
                    reporttest::acceptFile(fd, target);
                });
                // The watch has to be in place before this call, because the file dialog opens
                // during it.
                run->trigger();
            }
            // Closes the preview whether or not the filter was found, so a missing action ends in
            // a failed check and not in a window left open.
            pv->close();
        };
        const WindowWatch preview = whenShown<report::TPreviewWindow>(QStringLiteral("PreviewWindow"), exportFromIt);
        editorChild<QAction>(command.toLatin1().constData())->trigger();
        QVERIFY(preview.fired());
        QVERIFY(fileDialog->fired());
        QVERIFY2(boxesShown().isEmpty(), qPrintable(boxTexts().join(u'\n')));
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // CSV output is fully predictable and compared whole; of a PDF just the signature is
        // compared, plus the one request to open the finished file.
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
