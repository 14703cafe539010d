// The report dialog on the real editor: what the walk writes into Reports.db,
// the editor's commands that open it, and its failures.
#include "tests/project/EditorFixture.h"
#include "tests/support/Boxes.h"

#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/dataset/AppPaths.h"
#include "reports/ReportData.h"
#include "reports/SelectReportUnit.h"
#include "reports/engine/PreviewWindow.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace testsupport;

namespace {

// Runs the report commands of the real editor on small projects written as SQL and checks what
// arrives in Reports.db, in the progress bar and in the preview. floorRow(), roomRow() and
// articleRow() build the project script, and open() loads it into an editor session that init()
// makes new for each run. runToPreview() and runToError() arm the answer before they run a
// command, because the windows it opens hold it up until they are closed. The store is then read
// back as text lines by simpleRows(), groupedRows() and detailedRows(). A null active text becomes
// SQL NULL and an empty one becomes '', and the walk tells these apart from "False".
QString sqlText(const QString &v) { return v.isNull() ? QStringLiteral("NULL") : u'\'' + v + u'\''; }

// floorRow(1, "F1", "True") gives the values 1, 'F1', 'F1 info', 'True'. The name goes between
// quotes as it is, so it must not contain a quote itself.
QString floorRow(int id, const QString &name, const QString &active)
{
    return QStringLiteral("INSERT INTO BuildingMaster (ID, Floor, FloorInfo, FloorActive) VALUES (%1, '%2', '%2 info', %3);")
        .arg(id)
        .arg(name, sqlText(active));
}

/// A room; a requirement row (with the same ID) unless luxNeed is empty.
QString roomRow(int id, int floor, const QString &name, const QString &active, const QString &area = "12.5",
                const QString &vol = "30", const QString &luxNeed = "300", const QString &luxSelect = "150.25")
{
    // Area and volume go in without quotes, so the word NULL passed as text becomes a real SQL
    // NULL.
    QString s = QStringLiteral("INSERT INTO BuildingSlave (ID, FloorID, Room, RoomInfo, RoomActive, AREA, VOL) "
                               "VALUES (%1, %2, '%3', '%3 info', %4, %5, %6);")
                    .arg(id)
                    .arg(floor)
                    .arg(name, sqlText(active), area, vol);
    // The test is for a null string. QString() leaves the requirement row out, while the text
    // "NULL" writes the row with empty values; the walk has a room of either sort.
    if (!luxNeed.isNull())
        s += QStringLiteral("INSERT INTO BuildingLEDmaster (ID, RoomID, PowerNeed, LuxsNeed, LuxsSelect) "
                            "VALUES (%1, %1, 1000, %2, %3);")
                 .arg(id)
                 .arg(luxNeed, luxSelect);
    return s;
}

// The room number goes into PowerLED_ID, which ties the article to its room. Numbers stand
// unquoted, so "NULL" works for them too. The picture is four bytes long, which is the 4 at the
// end of the expected lines.
QString articleRow(int room, const QString &sku, const QString &qty = "2", const QString &power = "6.5",
                   const QString &lumens = "806", const QString &color = "2700")
{
    return QStringLiteral("INSERT INTO BuildingLEDslave (PowerLED_ID, SKU, Name, Socket, PowerLED, LumensCalc, "
                          "Lumens, Quantity, Color, Picture, MoreInfo) "
                          "VALUES (%1, '%2', '%2 lamp', 'E27', %3, 1, %4, %5, %6, x'89504E47', 'more %2');")
        .arg(room)
        .arg(sku, power, lumens, qty, color);
}

QString reportsDb() { return AppPath(QStringLiteral("Settings/Reports.db")); }

QStringList lines(const QString &sqlText, const QVariantList &params = {})
{
    QStringList out;
    // A NULL cell becomes empty text here, just like an empty string. Queries that must tell the
    // two apart wrap the column in quote().
    for (const QVariantList &r : queryRows(reportsDb(), sqlText, params)) {
        QStringList cells;
        for (const QVariant &v : r)
            cells << v.toString();
        out << cells.join(u'|');
    }
    return out;
}

QStringList simpleRows()
{
    // quote() writes a value as an SQL literal, so NULL stays visible and a real number keeps its
    // decimal point: 806 comes back as 806.0, the colour as 2700. Ordering by ID gives the order
    // of writing.
    return lines(QStringLiteral("SELECT SKU, Socket, Name, quote(PowerLED), quote(Lumens), quote(Color), "
                                "quote(Quantiity), MoreInfo, length(Picture) FROM SimpleReport ORDER BY ID"));
}

/// What the grouped query of the simple report yields: article and summed pieces.
QStringList groupedRows()
{
    // Uses the program's own query instead of a copy of its SQL. It is closed first, since the
    // connection is to be pointed at the store before the query opens again.
    DM1->SimpleReportQuery->close();
    DM1->FDConnection4->setDatabase(reportsDb());
    DM1->SimpleReportQuery->open();
    QStringList out;
    // A sum without any value comes out as empty text, which gives "E1|" for the article without a
    // quantity.
    for (DM1->SimpleReportQuery->first(); !DM1->SimpleReportQuery->eof(); DM1->SimpleReportQuery->next())
        out << DM1->SimpleReportQuery->fieldByName(QStringLiteral("SKU"))->asString() + u'|' +
                   DM1->SimpleReportQuery->fieldByName(QStringLiteral("Qantiity"))->asString();
    // Query and connection are left closed, so that the next command finds the store released.
    DM1->SimpleReportQuery->close();
    DM1->FDConnection4->close();
    return out;
}

/// The detailed tables as an indented tree through their link columns.
QStringList detailedRows()
{
    QStringList out;
    // Walks down from floor to room to article through the link columns. A row linked to the wrong
    // parent appears in the wrong place, and one without a parent is missing, so the comparison
    // covers the links as well as the values.
    for (const QVariantList &f : queryRows(reportsDb(), QStringLiteral("SELECT ID_Floor, Floor, FloorInfo FROM "
                                                                       "Detailed1Report ORDER BY ID_Floor"))) {
        out << f[1].toString() + u'|' + f[2].toString();
        for (const QVariantList &r :
             queryRows(reportsDb(),
                       QStringLiteral("SELECT ID_Room, Room, RoomInfo, quote(Area), quote(Vol), quote(Luxes), "
                                      "quote(LuxesSelect) FROM Detailed2Report WHERE Floor_ID=? ORDER BY ID_Room"),
                       {f[0]})) {
            QStringList cells;
            // Starts at 1 because column 0 is ID_Room, needed only to look up the articles below.
            for (int i = 1; i < r.size(); ++i)
                cells << r[i].toString();
            out << QStringLiteral("  ") + cells.join(u'|');
            // Puts the articles of this room under it, indented by two more spaces than the room.
            out += [&] {
                QStringList a;
                for (const QString &l :
                     lines(QStringLiteral("SELECT SKU, Socket, Name, quote(PowerLED), quote(Lumens), quote(Color), "
                                          "quote(Quantiity), MoreInfo, length(Picture) FROM Detailed3Report "
                                          "WHERE RoomID=? ORDER BY ID"),
                           {r[0]}))
                    a << QStringLiteral("    ") + l;
                return a;
            }();
        }
    }
    return out;
}

int rowCount(const char *table)
{
    // A table name cannot be bound as a parameter, so it is put into the text.
    return queryValue(reportsDb(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
}

/// Runs a command that ends in the preview, closes the preview, and tells
/// what it was shown on.
struct PreviewSeen {
    // Stays false if the command ends without a preview; the other fields then keep their defaults
    // and say nothing.
    bool shown = false;
    bool maximised = false;
    double zoom = 0;
    QString layout;
    int pages = 0;
};
PreviewSeen runToPreview(const std::function<void()> &command)
{
    // The callback holds its own share of the result, so it stays valid even if the preview
    // appears later than expected.
    auto seen = std::make_shared<PreviewSeen>();
    whenShown<report::TPreviewWindow>(QStringLiteral("PreviewWindow"), [seen](report::TPreviewWindow *pv) {
        // Everything is read before the close, while the window and its report surely exist.
        // Closing it lets the command return.
        seen->shown = true;
        seen->maximised = pv->windowState() & Qt::WindowMaximized;
        seen->zoom = pv->zoom();
        seen->layout = pv->report().name;
        seen->pages = pv->pageCount();
        pv->close();
    });
    command();
    return *seen;
}

/// Runs a command that fails, answers the database error dialog and gives its message.
QString runToError(const std::function<void()> &command)
{
    // The answer has to be ready before the command runs, since the error dialog waits for it.
    answerBoxes({Answer::Ok});
    // a preview instead of the error is closed again, so that the case goes on to fail
    const WindowWatch preview = whenShown<report::TPreviewWindow>(QStringLiteral("PreviewWindow"),
                                                                  [](report::TPreviewWindow *pv) { pv->close(); });
    command();
    // The preview watch did not fire if all went as expected. It is taken away so that it cannot
    // close a preview that a later step opens, as the failed write case does.
    disarmWindows();
    if (preview.fired())
        return QStringLiteral("(the preview opened)");
    // Anything but a single database error gives a text in brackets, which does not match what the
    // callers look for and tells them what was shown instead.
    const QList<msgbox::Shown> boxes = boxesShown();
    if (boxes.size() != 1 || boxes[0].kind != msgbox::Kind::DatabaseError ||
        boxes[0].objectName != QLatin1String("DBErrorDialog"))
        return QStringLiteral("(not the one database error: %1)").arg(boxTexts().join(u'|'));
    return boxes[0].text;
}

QProgressBar *bar() { return SelectReportForm->ProgressBar1; }

} // namespace

// The session is held by a pointer so that it can be ended and made anew around each case. Cases
// with a _data slot get a new session for each row.
class TestReportDialog : public QObject {
    Q_OBJECT
    std::unique_ptr<EditorSession> m_s;

    void open(const QString &script, const QString &kind = KindHome)
    {
        openInEditor(m_s->project(kind, script));
        QVERIFY(QTest::qWaitForWindowExposed(ProjectForm));
    }

private Q_SLOTS:
    void init() { m_s = std::make_unique<EditorSession>(); }
    // The failure cases leave the dialog open, so it is closed here while the session it works on
    // still exists.
    void cleanup()
    {
        if (SelectReportForm->isVisible())
            SelectReportForm->close();
        m_s.reset();
    }
    void cleanupTestCase() { shutDownWindows(); }

    // script is the project; simple, grouped and detailed are the lines expected from the three
    // readers above. maximum and position are the progress bar's end values.
    void walk_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("simple");
        QTest::addColumn<QStringList>("grouped");
        QTest::addColumn<QStringList>("detailed");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("position");

        // An empty project still runs through to the preview, with empty tables and the bar at 0
        // of 0.
        QTest::newRow("no floors: nothing written") << QString() << QStringList() << QStringList() << QStringList()
                                                    << 0 << 0;
        // F1, F4 and F5 count as active, so the bar ends at 3 of 6. F5 is listed without rooms
        // because both of its rooms are inactive, and the active rooms of F2, F3 and F6 are left
        // out together with their floors.
        QTest::newRow("active texts: True, true, Yes are active; False and empty are not")
            << floorRow(1, "F1", "True") + floorRow(2, "F2", "False") + floorRow(3, "F3", "") +
                   floorRow(4, "F4", "true") + floorRow(5, "F5", "Yes") + floorRow(6, "F6", QString()) +
                   roomRow(1, 1, "R1", "True") + articleRow(1, "A1") + roomRow(2, 2, "R2", "True") +
                   articleRow(2, "A2") + roomRow(3, 3, "R3", "True") + articleRow(3, "A3") +
                   roomRow(4, 4, "R4", "yes") + articleRow(4, "A4") + roomRow(5, 5, "R5", "False") +
                   articleRow(5, "A5") + roomRow(6, 5, "R6", "") + articleRow(6, "A6") +
                   roomRow(7, 6, "R7", "True") + articleRow(7, "A7")
            << QStringList{"A1|E27|A1 lamp|6.5|806.0|2700|2|more A1|4", "A4|E27|A4 lamp|6.5|806.0|2700|2|more A4|4"}
            << QStringList{"A1|2", "A4|2"}
            << QStringList{"F1|F1 info",
                           "  R1|R1 info|12.5|30.0|300.0|150.25",
                           "    A1|E27|A1 lamp|6.5|806.0|2700|2|more A1|4",
                           "F4|F4 info",
                           "  R4|R4 info|12.5|30.0|300.0|150.25",
                           "    A4|E27|A4 lamp|6.5|806.0|2700|2|more A4|4",
                           "F5|F5 info"}
            << 6 << 3;
        // "Unseen" has no requirement row and "Blank sizes" has one full of NULLs; both must come
        // out as 0.0. Rooms without articles appear in the detailed report but add nothing to the
        // simple one.
        QTest::newRow("room without articles and room never selected")
            << floorRow(1, "F1", "True") + roomRow(1, 1, "Empty", "True") +
                   roomRow(2, 1, "Unseen", "True", "0", "NULL", QString()) +
                   roomRow(3, 1, "Blank sizes", "True", "NULL", "NULL", "NULL", "NULL")
            << QStringList() << QStringList()
            << QStringList{"F1|F1 info", "  Empty|Empty info|12.5|30.0|300.0|150.25",
                           "  Unseen|Unseen info|0.0|0.0|0.0|0.0", "  Blank sizes|Blank sizes info|0.0|0.0|0.0|0.0"}
            << 1 << 1;
        // B7 is written twice, with 3 and 4 pieces, and grouped into one line with 7. The grouped
        // lines are sorted by article, so A2 comes first there although it was written after B7.
        QTest::newRow("same article in two rooms: listed once with the summed pieces")
            << floorRow(1, "F1", "True") + floorRow(2, "F2", "True") + roomRow(1, 1, "R1", "True") +
                   articleRow(1, "B7", "3") + articleRow(1, "A2", "1") + roomRow(2, 2, "R2", "True") +
                   articleRow(2, "B7", "4")
            << QStringList{"B7|E27|B7 lamp|6.5|806.0|2700|3|more B7|4", "A2|E27|A2 lamp|6.5|806.0|2700|1|more A2|4",
                           "B7|E27|B7 lamp|6.5|806.0|2700|4|more B7|4"}
            << QStringList{"A2|1", "B7|7"}
            << QStringList{"F1|F1 info", "  R1|R1 info|12.5|30.0|300.0|150.25",
                           "    B7|E27|B7 lamp|6.5|806.0|2700|3|more B7|4",
                           "    A2|E27|A2 lamp|6.5|806.0|2700|1|more A2|4", "F2|F2 info",
                           "  R2|R2 info|12.5|30.0|300.0|150.25", "    B7|E27|B7 lamp|6.5|806.0|2700|4|more B7|4"}
            << 2 << 2;
        // Unlike the sizes of a room, which turn into 0.0, missing article values are kept as
        // NULL.
        QTest::newRow("empty power, lumens, colour and quantity stay empty")
            << floorRow(1, "F1", "True") + roomRow(1, 1, "R1", "True") +
                   articleRow(1, "E1", "NULL", "NULL", "NULL", "NULL")
            << QStringList{"E1|E27|E1 lamp|NULL|NULL|NULL|NULL|more E1|4"} << QStringList{"E1|"}
            << QStringList{"F1|F1 info", "  R1|R1 info|12.5|30.0|300.0|150.25",
                           "    E1|E27|E1 lamp|NULL|NULL|NULL|NULL|more E1|4"}
            << 1 << 1;
    }
    void walk()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, simple);
        QFETCH(QStringList, grouped);
        QFETCH(QStringList, detailed);
        QFETCH(int, maximum);
        QFETCH(int, position);
        open(script);

        // the menu's simple report, then its detailed one: each Preview empties what the last one wrote
        for (const char *command : {"PrintPreviw1", "PrintDirectly1", "PrintPreviw1"}) {
            // PrintPreviw1 is the simple report and PrintDirectly1 the detailed one. The order
            // simple, detailed, simple makes each kind follow the other.
            const bool isSimple = qstrcmp(command, "PrintPreviw1") == 0;
            const PreviewSeen seen = runToPreview([&] { editorChild<QAction>(command)->trigger(); });
            QVERIFY(seen.shown);
            QVERIFY(seen.maximised);
            QCOMPARE(seen.zoom, 1.0);
            QCOMPARE(seen.layout, QLatin1String(isSimple ? "FRSimpleReport" : "FRDetailedReport"));
            // Even the project without floors must give at least one page.
            QVERIFY(seen.pages >= 1);
            QVERIFY(!SelectReportForm->isVisible());
            // The maximum counts all floors, while the position advances for active ones only, so
            // the bar need not reach its end.
            QCOMPARE(bar()->maximum(), maximum);
            QCOMPARE(bar()->value(), position);
            // The tables of the kind not chosen have to be empty, which also proves that the rows
            // of the previous run were removed.
            QCOMPARE(simpleRows(), isSimple ? simple : QStringList());
            QCOMPARE(detailedRows(), isSimple ? QStringList() : detailed);
            if (isSimple)
                QCOMPARE(groupedRows(), grouped);
            // the dialog closed its store; the editor shows the building page, first floor current
            QVERIFY(!DM1->FDConnection4->connected());
            QVERIFY(!DM1->FDTable2->active());
            QCOMPARE(editorChild<QTabWidget>("PageControl2")->currentIndex(), 0);
            // Without floors there is no current row to compare, so that data row skips the check.
            if (!DM1->BuildingMaster->isEmpty())
                QCOMPARE(DM1->BuildingMaster->currentRow(), 0);
        }
    }

    void walkWithoutTheDialogReportsItsProgress()
    {
        open(floorRow(1, "F1", "True") + floorRow(2, "F2", "False") + floorRow(3, "F3", "Yes") +
             roomRow(1, 1, "R1", "True") + articleRow(1, "A1") + roomRow(3, 3, "R3", "True") + articleRow(3, "A3", "5"));
        QList<QPair<int, int>> calls;
        // The walk is called directly, with a callback in place of the progress bar.
        PrepareReportData(ReportKind::Simple, [&calls](int position, int maximum) { calls.append({position, maximum}); });
        // One call before the first floor and one for each active floor. F2 is inactive, so three
        // floors give the positions 0, 1 and 2 with a maximum of 3.
        QCOMPARE(calls, (QList<QPair<int, int>>{{0, 3}, {1, 3}, {2, 3}}));
        // The grouped query is still open after the walk, ready for a report. Closing the store is
        // up to the caller, as the next line does.
        QCOMPARE(DM1->SimpleReportQuery->recordCount(), 2);
        CloseReportDatabase();
        QCOMPARE(groupedRows(), (QStringList{"A1|2", "A3|5"}));
        QVERIFY(!SelectReportForm->isVisible());
    }

    // page is the tab that must be in front afterwards. It is not 0 here, unlike after the menu
    // commands in walk().
    void toolbarAndPageButtonStartWithTheSimpleReport_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("page");
        QTest::newRow("toolbar, office") << KindOffice << "ToolButton11" << 1;
        QTest::newRow("LED page button, industry") << KindIndustry << "SpeedButton6" << 2;
    }
    void toolbarAndPageButtonStartWithTheSimpleReport()
    {
        QFETCH(QString, kind);
        QFETCH(QString, command);
        QFETCH(int, page);
        open(floorRow(1, "F1", "True") + roomRow(1, 1, "R1", "True") + articleRow(1, "A1"), kind);
        // The detailed run comes first, so it leaves the second radio button chosen and the bar
        // moved. The second run then shows whether the dialog resets both when it is shown.
        for (bool chooseDetailed : {true, false}) {
            struct Dialog {
                bool modal = false, simpleSelected = false;
                // Starts at -1, so a callback that never ran cannot pass for a bar at 0.
                int barAtShow = -1;
                PreviewSeen seen;
            };
            auto dialog = std::make_shared<Dialog>();
            const WindowWatch shown = whenShown<TSelectReportForm>(
                QStringLiteral("SelectReportForm"), [dialog, chooseDetailed](TSelectReportForm *form) {
                    dialog->modal = form->windowModality() == Qt::ApplicationModal;
                    dialog->simpleSelected = form->RadioButton1->isChecked();
                    dialog->barAtShow = bar()->value();
                    // a choice left from the last time does not survive the next show
                    form->RadioButton2->setChecked(true);
                    if (!chooseDetailed)
                        form->RadioButton1->setChecked(true);
                    // The preview opens out of the dialog, so its watch is armed and run inside
                    // the dialog's own callback.
                    dialog->seen = runToPreview([form] { form->BitBtn1->click(); });
                });
            if (command == QLatin1String("ToolButton11")) {
                editorChild<QToolButton>("ToolButton11")->click();
            } else {
                editorChild<QToolButton>("ToolButton5")->click();
                editorChild<QToolButton>("SpeedButton6")->click();
            }
            QVERIFY(shown.fired());
            QVERIFY(dialog->modal);
            QVERIFY(dialog->simpleSelected);
            QCOMPARE(dialog->barAtShow, 0);
            const PreviewSeen &seen = dialog->seen;
            QVERIFY(seen.shown);
            QCOMPARE(seen.layout, QLatin1String(chooseDetailed ? "FRDetailedReport" : "FRSimpleReport"));
            QVERIFY(!SelectReportForm->isVisible());
            // One article in the project gives one row in the chosen report's table and none in
            // the other.
            QCOMPARE(rowCount("SimpleReport"), chooseDetailed ? 0 : 1);
            QCOMPARE(rowCount("Detailed3Report"), chooseDetailed ? 1 : 0);
            QCOMPARE(editorChild<QTabWidget>("PageControl2")->currentIndex(), page);
        }
    }

    void closeButtonLeavesTheStoreUntouched()
    {
        open(floorRow(1, "F1", "True"));
        // The old row is a marker: it would vanish if opening or closing the dialog emptied the
        // table.
        makeDatabase(reportsDb(), QStringLiteral("INSERT INTO SimpleReport (SKU) VALUES ('old');"));
        auto storeOpen = std::make_shared<bool>(false);
        const WindowWatch shown =
            whenShown<TSelectReportForm>(QStringLiteral("SelectReportForm"), [storeOpen](TSelectReportForm *form) {
                *storeOpen = DM1->FDTable2->active();
                form->Button1->click();
            });
        editorChild<QToolButton>("ToolButton11")->click();
        QVERIFY(shown.fired());
        QVERIFY(*storeOpen);
        QVERIFY(!SelectReportForm->isVisible());
        QVERIFY(!DM1->FDTable2->active());
        QCOMPARE(rowCount("SimpleReport"), 1);
    }

    // A null text means that the file itself is removed; otherwise the text is SQL run on the
    // store.
    void missingStoreNamesTheFile_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("no file") << QString();
        QTest::newRow("no article table") << QStringLiteral("DROP TABLE Detailed3Report;");
    }
    void missingStoreNamesTheFile()
    {
        QFETCH(QString, damage);
        open(floorRow(1, "F1", "True") + roomRow(1, 1, "R1", "True") + articleRow(1, "A1"));
        if (damage.isEmpty())
            QVERIFY(QFile::remove(reportsDb()));
        else
            makeDatabase(reportsDb(), damage + QStringLiteral("INSERT INTO SimpleReport (SKU) VALUES ('old');"));
        // Uses the detailed report, the one that needs the dropped table.
        const QString message = runToError([] { editorChild<QAction>("PrintDirectly1")->trigger(); });
        QVERIFY2(message.contains(reportsDb()), qPrintable(message));
        // The dialog stays open after the error, while the connection is closed.
        QVERIFY(SelectReportForm->isVisible());
        QVERIFY(!DM1->FDConnection4->connected());
        // SQLite normally creates a missing file when it opens it, so the first check guards
        // against an empty store left behind. In the other row the old line must survive, which
        // means the failure came before anything was emptied.
        if (damage.isEmpty())
            QVERIFY(!QFile::exists(reportsDb()));
        else
            QCOMPARE(simpleRows().size(), 1);
    }

    void failedWriteKeepsTheDialogAndWhatWasWritten()
    {
        // The refused article sits on the second of three floors, so there is something written
        // before it and something left to do after it.
        open(floorRow(1, "F1", "True") + floorRow(2, "F2", "True") + floorRow(3, "F3", "True") +
             roomRow(1, 1, "R1", "True") + articleRow(1, "A1") + roomRow(2, 2, "R2", "True") + articleRow(2, "BAD") +
             roomRow(3, 3, "R3", "True") + articleRow(3, "A3"));
        // The trigger makes the database itself refuse this one article, so the failure comes in
        // the middle of the walk and not when the store is opened.
        makeDatabase(reportsDb(), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON SimpleReport "
                                                 "WHEN NEW.SKU = 'BAD' BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
        const QString message = runToError([] { editorChild<QAction>("PrintPreviw1")->trigger(); });
        QVERIFY2(message.contains(QLatin1String("refused")), qPrintable(message));
        QVERIFY(SelectReportForm->isVisible());
        QCOMPARE(bar()->maximum(), 3);
        // The bar already counts the second floor, as it moves on before that floor's articles are
        // written.
        QCOMPARE(bar()->value(), 2);
        // A1 stays: the error stops the walk but does not take back the earlier rows.
        QCOMPARE(simpleRows(), QStringList{"A1|E27|A1 lamp|6.5|806.0|2700|2|more A1|4"});

        // the next Preview from the open dialog removes the rows and writes them anew
        makeDatabase(reportsDb(), QStringLiteral("DROP TRIGGER refuse;"));
        // The dialog is still open, so its own button is clicked instead of the menu command.
        const PreviewSeen seen = runToPreview([] { SelectReportForm->BitBtn1->click(); });
        QVERIFY(seen.shown);
        QCOMPARE(bar()->value(), 3);
        // Each article has the default 2 pieces. Had the A1 row of the failed run remained, its
        // sum would be 4.
        QCOMPARE(groupedRows(), (QStringList{"A1|2", "A3|2", "BAD|2"}));
        QVERIFY(!SelectReportForm->isVisible());
    }
};

// The test class has Q_OBJECT in a .cpp file, so its moc output must be included below for the
// program to link.
QTEST_MAIN(TestReportDialog)
#include "tst_reportdialog.moc"
