// The "Project summary" window on a real project file: reached from the
// editor's menu and Ctrl+M, its figures and totals, the plan following the
// table, settings applied at once, the CSV and the printed pages.

#include "tests/project/EditorFixture.h"
#include "tests/support/Boxes.h"

#include "data/DBUnit.h"
#include "data/Globals.h"
#include "project/ProjectSummaryUnit.h"
#include "project/SummaryPlan.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QtTest>

using namespace testsupport;

namespace {

// floor 2 is off, room 2 is off; "Hall, east" has only an area; room 5 was never selected
const char *kRooms = R"(
INSERT INTO BuildingMaster (ID, Floor, FloorActive) VALUES (1, 'Ground', 'True'), (2, 'Attic', 'False'),
  (3, 'First', 'True');
INSERT INTO BuildingSlave (ID, FloorID, Room, RoomActive, Type_Room, X, Y, Z, AREA, VOL, Luxs, WallColor, WallColorK)
VALUES
  (1, 1, 'Office A', 'True', 'Standart office room', 5, 4, 3, 20, 60, 500, 'Wall - Medium', 1.1),
  (2, 1, 'Store', 'False', 'Archive room', 2, 2, 3, 4, 12, 200, 'Wall - Light', 1.0),
  (3, 2, 'Attic room', 'True', 'Other room', 3, 3, 2.5, 9, 22.5, 500, 'Wall - Light', 1.0),
  (4, 3, 'Hall, east', 'True', 'Reception room', 0, 0, 2.85, 16, 0, 300, 'Wall - Light', 1.0),
  (5, 1, 'Copy room', 'True', 'Room for copying and printing', 3, 2, 2.7, 6, 16.2, 300, 'Wall - Light', 1.0);
INSERT INTO BuildingLEDmaster (ID, RoomID, PowerNeed, LuxsNeed, LuxsSelect, Status) VALUES
  (1, 1, 9900, 500, 1818.18, 'True'), (2, 4, 4320, 300, 277.78, 'False');
INSERT INTO BuildingLEDslave (PowerLED_ID, SKU, Name, PowerLED, LumensCalc, Lumens, Quantity) VALUES
  (1, 'OR-36', 'Panel 36 W', 36, 3600, 3600, 6), (1, 'OR-36', 'Panel 36 W', 36, 3600, 3600, 4),
  (2, 'OR-20', 'Downlight 20 W', 20, 2000, 2000, 2);
)";

// Builds a script with one active floor and n rooms of 10 × 8 m on it, "Bay 1" to "Bay n". No LED
// rows are inserted, so these rooms have no luminaires, and printsTableAndPlan relies on that when
// it looks at the plan page.
QString manyRooms(int n)
{
    QString s = QStringLiteral("INSERT INTO BuildingMaster (ID, Floor, FloorActive) VALUES (1, 'Hall floor', 'True');\n");
    for (int i = 1; i <= n; ++i)
        s += QStringLiteral("INSERT INTO BuildingSlave (FloorID, Room, Type_Room, X, Y, Z, AREA, Luxs, WallColorK) "
                            "VALUES (1, 'Bay %1', 'Warehouses', 10, 8, 6, 80, 100, 1.0);\n")
                 .arg(i);
    return s;
}

// Looks the window up by object name at every call instead of keeping a pointer. The result is
// null while there is no editor or the editor has no summary window yet, which is why cleanup()
// and openSummary() test it first.
TProjectSummaryForm *summaryWindow()
{
    return ProjectForm ? ProjectForm->findChild<TProjectSummaryForm *>(QStringLiteral("ProjectSummaryForm")) : nullptr;
}

// Finds a control of the summary window by type and object name. If the window or the control is
// missing, the result is null and the log names the control, so a broken lookup can be told from a
// wrong value.
template <class T>
T *summaryChild(const char *name)
{
    T *w = summaryWindow() ? summaryWindow()->findChild<T *>(QLatin1String(name)) : nullptr;
    if (!w)
        qWarning("summary control %s is missing", name);
    return w;
}

/// The shown texts of the row whose room (second column) is room.
QStringList rowOf(const QString &room)
{
    // The first match wins, so for a repeated text such as "Floor total" this gives the first
    // floor's row. An unknown room gives an empty list, which unsavedEditorEditIsShown uses to
    // prove that the old name is gone.
    TSummaryModel *m = summaryWindow()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, TSummaryModel::ColRoom).data().toString() == room)
            return m->rowTexts(r);
    return {};
}

// Same search as rowOf, but returns the model row, or -1 if no row shows the room. clickRow turns
// that -1 into a failure through its check of the index.
int rowNumber(const QString &room)
{
    TSummaryModel *m = summaryWindow()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, TSummaryModel::ColRoom).data().toString() == room)
            return r;
    return -1;
}

// Selects a row as a user would, with a real click in the grid, so that the grid's own selection
// handling drives the plan. The window has to be open already.
void clickRow(const QString &room)
{
    auto *grid = summaryChild<QTableView>("SummaryGrid");
    const QModelIndex i = grid->model()->index(rowNumber(room), TSummaryModel::ColRoom);
    // QVERIFY returns from this helper only: the failure is recorded, but the calling test goes on
    // with its next line.
    QVERIFY(i.isValid());
    // Must come before the click: visualRect() is in viewport coordinates, and a row scrolled out
    // of view would put the click outside the visible area.
    grid->scrollTo(i);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(i).center());
}

// Enters a number through key events so that the box's own validation and signals run. selectAll()
// makes the typed text replace the old value instead of being inserted into it, and Return
// finishes the edit, so callers can check the table right afterwards.
void typeValue(QDoubleSpinBox *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

/// Types the name into the summary's next save dialog and accepts it.
WindowWatch saveAsInNextDialog(const QString &dialogName, const QString &path)
{
    // The handler runs later, when the dialog appears, so path is captured by value. Callers set
    // the watch up before the click that opens the dialog, and keep the result to ask fired()
    // afterwards.
    return whenShown<QFileDialog>(dialogName, [path](QFileDialog *dlg) {
        auto *edit = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // The line edit is looked up by the object name it has in Qt's own file dialog. Without it
        // no name can be entered, and rejecting closes the dialog instead of leaving it open.
        if (!edit) {
            dlg->reject();
            return;
        }
        dlg->setDirectory(QFileInfo(path).absolutePath());
        edit->setText(QFileInfo(path).fileName());
        // QFileDialog declares done() protected while QDialog has it public, hence the cast. The
        // call is virtual and still reaches QFileDialog's version, but accept() and its checks of
        // the typed name are bypassed.
        static_cast<QDialog *>(dlg)->done(QDialog::Accepted);
    });
}

// Extracts text with the external pdftotext tool. Page 0 means the whole document; a page from 1
// up is passed as both first and last page, so 2 gives "-f 2 -l 2". If the tool can't run, the
// text is empty and the callers' contains() checks fail.
QString pdfText(const QString &pdf, int page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    QProcess p;
    // The final "-" sends the text to standard output, so no file has to be read back. "-layout"
    // keeps the cells of a table row side by side on one line.
    p.start(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the page count from the external pdfinfo tool. "Pages:" has six characters, so mid(6)
// leaves the padded number for trimmed() and toInt(). A missing file or tool yields no such line
// and gives -1, which no expected count equals.
int pdfPages(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString &line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

} // namespace

// Every test runs against its own EditorSession, made in init() and dropped in cleanup(), and most
// begin with openSummary(). The printing tests also need pdftotext and pdfinfo on the machine.
class TestSummary : public QObject {
    Q_OBJECT
    std::unique_ptr<EditorSession> m_s;
    // The project opened by the running test, kept so that queryRows and queryValue can read its
    // stored rows directly instead of through the editor's tables.
    QString m_project;

    // Creates an office project from the script, opens it in the editor and triggers the summary
    // action there. A QVERIFY that fails in here ends only this function, not the test that called
    // it.
    void openSummary(const QString &script = QLatin1String(kRooms))
    {
        m_project = m_s->project(KindOffice, script);
        openInEditor(m_project);
        QVERIFY(ProjectForm->isVisible());
        auto *action = editorChild<QAction>("ProjectSummary1");
        QVERIFY(action);
        action->trigger();
        QVERIFY(summaryWindow() && summaryWindow()->isVisible());
    }

private Q_SLOTS:
    void init()
    {
        // Settings are stored outside the project and would leak from one test into the next.
        // settingsApplyAtOnce, for one, leaves a maintenance factor of 0.7 behind, with which
        // Office A would show 31012 lm instead of the 27135 that csvReadBack expects.
        summary::Settings::clearStored();
        m_s = std::make_unique<EditorSession>();
    }
    void cleanup()
    {
        // The window is hidden while the session behind it still exists. The check for null covers
        // tests that don't open it, such as paintsAnyRoom, and those that failed before they
        // could.
        if (summaryWindow())
            summaryWindow()->hide();
        m_s.reset();
    }
    void cleanupTestCase() { shutDownWindows(); }

    void opensFromMenuAndShortcut_data()
    {
        QTest::addColumn<bool>("shortcut");
        QTest::newRow("menu") << false;
        QTest::newRow("Ctrl+M") << true;
    }
    void opensFromMenuAndShortcut()
    {
        QFETCH(bool, shortcut);
        m_project = m_s->project(KindOffice, QLatin1String(kRooms));
        openInEditor(m_project);
        auto *action = editorChild<QAction>("ProjectSummary1");
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("Project summary…"));
        QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
        // Snapshot of the stored LED selections, taken before the summary opens and compared once
        // it is shown.
        const auto before = queryRows(m_project, QStringLiteral("SELECT * FROM BuildingLEDmaster ORDER BY ID"));
        if (shortcut) {
            // Qt delivers shortcuts by the active window, so the key sequence would do nothing
            // before the editor is active.
            ProjectForm->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(ProjectForm));
            QTest::keySequence(ProjectForm, QKeySequence(QStringLiteral("Ctrl+M")));
        } else {
            // The menu itself is not opened: it is enough that the action is listed in it, and the
            // action is then triggered directly.
            auto *menu = editorChild<QMenu>("Document1");
            QVERIFY(menu && menu->actions().contains(action));
            action->trigger();
        }
        QTRY_VERIFY(summaryWindow() && summaryWindow()->isVisible());
        QCOMPARE(summaryWindow()->windowTitle(), QStringLiteral("Project summary"));
        // the editor's data stay as they were: the summary only reads
        QCOMPARE(queryRows(m_project, QStringLiteral("SELECT * FROM BuildingLEDmaster ORDER BY ID")), before);
        QVERIFY(ProjectForm->isVisible());
        // leaving the editor takes the summary of its project along
        leaveEditor();
        QVERIFY(!ProjectForm->isVisible());
        // The window is hidden, not destroyed, when the editor is left, so it can still be found
        // and asked here.
        QVERIFY(!summaryWindow()->isVisible());
    }

    // Office A's figures follow from its ten 36 W panels: 360 W over 20 m² is 18.00 W/m², 360 W ×
    // 2500 h is 900 kWh, and at 0.25 per kWh that costs 225.00. The 1818.18 lx is the stored
    // LuxsSelect value, not 36000 / 20 = 1800.
    void figuresAndTotals()
    {
        openSummary();
        TSummaryModel *m = summaryWindow()->model();
        QStringList rooms;
        for (int r = 0; r < m->rowCount(); ++r)
            rooms << m->index(r, TSummaryModel::ColRoom).data().toString();
        // Rows come floor by floor with a total after each, and the project total last. Store is
        // missing because the room is off, Attic room because its floor is off, and that floor
        // gets no total row either.
        QCOMPARE(rooms, (QStringList{"Office A", "Copy room", "Floor total", "Hall, east", "Floor total",
                                     "Project total"}));
        // 10 × 3,600 lm at 36 W in 5 × 4 m, 3 m, walls 1.1: lumen method 27,135 lm, 663.34 lx
        QCOMPARE(rowOf(QStringLiteral("Office A")),
                 (QStringList{"Ground", "Office A", "Standart office room", "20.00", "500", "9900", "36000", "1818.18",
                              "OK", "360.0", "18.00", "2500", "900.0", "45.0", "225.00", "1.034", "0.461", "27135",
                              "663.34"}));
        // never selected on the LED page: no requirement, status None; 3 × 2 m at 2.7 m:
        // Hm 1.85, K = 6 / (1.85 × 5) = 0.649, UF = 0.44 × 0.6486 / 0.75 = 0.38054, 300 × 6 / (0.38054 × 0.8) = 5913 lm
        QCOMPARE(rowOf(QStringLiteral("Copy room")),
                 (QStringList{"Ground", "Copy room", "Room for copying and printing", "6.00", "300", "—", "0", "—",
                              "None", "0.0", "0.00", "2500", "0.0", "0.0", "0.00", "0.649", "0.381", "5913", "0.00"}));
        // The status cell is coloured as well as worded. Office A has 36000 lm chosen for 9900
        // required and is green; Hall, east has 2 × 2000 = 4000 lm for 4320 required, is stored
        // with Status 'False', and is red.
        const int status = TSummaryModel::ColStatus;
        QCOMPARE(m->index(rowNumber(QStringLiteral("Office A")), status).data(Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(0, 128, 0));
        QCOMPARE(m->index(rowNumber(QStringLiteral("Hall, east")), status).data(Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(255, 0, 0));
        // Row 2 is the Ground total. Its area is 20 + 6 = 26, without the 4 m² of the inactive
        // Store, and its density is worked out from the totals, 360 / 26 = 13.85, not by adding up
        // the rooms' densities.
        const QStringList groundTotal = m->rowTexts(2);
        QCOMPARE(groundTotal.mid(0, 2), (QStringList{"Ground", "Floor total"}));
        QCOMPARE(groundTotal[TSummaryModel::ColArea], QStringLiteral("26.00"));
        QCOMPARE(groundTotal[TSummaryModel::ColPower], QStringLiteral("360.0"));
        QCOMPARE(groundTotal[TSummaryModel::ColDensity], QStringLiteral("13.85"));
        QCOMPARE(groundTotal[TSummaryModel::ColCost], QStringLiteral("225.00"));
        // Area is 26 + 16 = 42 and power 360 + 2 × 20 = 400 W. The required flux is 9900 + 4320 =
        // 14220: a room with no requirement adds nothing and doesn't blank the sum.
        const QStringList total = m->rowTexts(m->rowCount() - 1);
        QCOMPARE(total[TSummaryModel::ColArea], QStringLiteral("42.00"));
        QCOMPARE(total[TSummaryModel::ColPowerNeed], QStringLiteral("14220"));
        QCOMPARE(total[TSummaryModel::ColChosen], QStringLiteral("40000"));
        QCOMPARE(total[TSummaryModel::ColPower], QStringLiteral("400.0"));
        QCOMPARE(total[TSummaryModel::ColEnergy], QStringLiteral("1000.0"));
        QCOMPARE(total[TSummaryModel::ColEnergyDensity], QStringLiteral("23.8")); // 1,000 kWh over 42 m²
        QCOMPARE(total[TSummaryModel::ColCost], QStringLiteral("250.00"));
        QCOMPARE(total[TSummaryModel::ColLumenFlux], QStringLiteral("45048")); // 27135.4 + 5912.6 + 12000
    }

    void unsavedEditorEditIsShown()
    {
        openSummary();
        // The window is hidden so that the next trigger has to show it again and read the rooms
        // anew.
        summaryWindow()->hide();
        // a room renamed in the editor and not yet posted
        TTable *rooms = DM1->BuildingSlave;
        // Makes sure the table stands on the room with ID 1, since the edit goes to the current
        // record and the last query reads that ID.
        QCOMPARE(rooms->fieldByName(QStringLiteral("Room"))->asString(), QStringLiteral("Office A"));
        rooms->edit();
        rooms->fieldByName(QStringLiteral("Room"))->setAsString(QStringLiteral("Office B"));
        editorChild<QAction>("ProjectSummary1")->trigger();
        QVERIFY(summaryWindow()->isVisible());
        QCOMPARE(rowOf(QStringLiteral("Office B")).value(TSummaryModel::ColCost), QStringLiteral("225.00"));
        QVERIFY(rowOf(QStringLiteral("Office A")).isEmpty());
        // The name is now in the stored row although the test did not post it: opening the summary
        // writes the pending edit first.
        QCOMPARE(queryValue(m_project, QStringLiteral("SELECT Room FROM BuildingSlave WHERE ID = 1")).toString(),
                 QStringLiteral("Office B"));
    }

    void planFollowsTheTable()
    {
        openSummary();
        auto *plan = summaryChild<TSummaryPlan>("SummaryPlan");
        // the first room is shown at once: 5 along the 5 m side × 2 along the 4 m side
        QVERIFY(plan->hasPlan());
        QCOMPARE(plan->plan().room.in.room, QStringLiteral("Office A"));
        QCOMPARE(plan->plan().layout.columns, 5);
        QCOMPARE(plan->plan().layout.rows, 2);
        // Spacing is side over count: 5 m / 5 = 1.00 m and 4 m / 2 = 2.00 m. The luminaires hang
        // Hm = 3 − 0.85 = 2.15 m above the working plane, and the larger spacing gives 2.00 / 2.15
        // = 0.93, which draws no warning.
        QVERIFY(plan->texts().join(QLatin1Char('\n')).contains(QStringLiteral("spacing 1.00 m × 2.00 m")));
        QVERIFY(plan->texts().join(QLatin1Char('\n')).contains(QStringLiteral("S/Hm 0.93")));
        QVERIFY(!plan->texts().join(QLatin1Char('\n')).contains(QStringLiteral("uneven")));

        // This room has no X and Y, so its plan has to come from the area alone: 16 m² is taken as
        // a square with 4 m sides.
        clickRow(QStringLiteral("Hall, east"));
        QCOMPARE(plan->plan().room.in.room, QStringLiteral("Hall, east"));
        // two pieces in the 4 × 4 square of its area, Hm 2: spacing 2 m × 4 m, S/Hm 2
        QCOMPARE(plan->plan().layout.columns * plan->plan().layout.rows, 2);
        const QString hall = plan->texts().join(QLatin1Char('\n'));
        QVERIFY2(hall.contains(QStringLiteral("S/Hm 2.00: light may be uneven")), qPrintable(hall));
        QVERIFY(hall.contains(QStringLiteral("uniformity U0")));
        QVERIFY(hall.contains(QStringLiteral("direct light only")));

        // A room without LED rows still becomes the plan's room; a message takes the place of the
        // layout figures.
        clickRow(QStringLiteral("Copy room"));
        QCOMPARE(plan->plan().room.in.room, QStringLiteral("Copy room"));
        QVERIFY(plan->texts().join(QLatin1Char('\n')).contains(QStringLiteral("No luminaires are chosen")));

        // a totals row keeps the last room's plan
        QTest::mouseClick(summaryChild<QTableView>("SummaryGrid")->viewport(), Qt::LeftButton, {},
                          summaryChild<QTableView>("SummaryGrid")
                              ->visualRect(summaryWindow()->model()->index(2, TSummaryModel::ColRoom))
                              .center());
        QCOMPARE(plan->plan().room.in.room, QStringLiteral("Copy room"));
    }

    void settingsApplyAtOnce()
    {
        openSummary();
        auto *tariff = summaryChild<QDoubleSpinBox>("Tariff");
        // The defaults show up here because init() cleared the stored settings before the window
        // loaded them.
        QCOMPARE(tariff->value(), 0.25);
        QCOMPARE(summaryChild<QDoubleSpinBox>("Hours")->value(), 2500.0);
        QCOMPARE(summaryChild<QDoubleSpinBox>("WorkPlane")->value(), 0.85);
        typeValue(tariff, QStringLiteral("0.5"));
        QCOMPARE(rowOf(QStringLiteral("Office A"))[TSummaryModel::ColCost], QStringLiteral("450.00"));
        // Read through a separate QSettings object, so the value must have been stored by the edit
        // itself, with the window still open.
        QSettings stored(QStringLiteral("Orbeck"), QStringLiteral("Orbeck Designer"));
        QCOMPARE(stored.value(QStringLiteral("ProjectSummary/Tariff")).toDouble(), 0.5);

        // Settings add up: the tariff is still 0.5 here. Office A uses 360 W × 2000 h = 720 kWh.
        typeValue(summaryChild<QDoubleSpinBox>("Hours"), QStringLiteral("2000"));
        QCOMPARE(rowOf(QStringLiteral("Office A"))[TSummaryModel::ColEnergy], QStringLiteral("720.0"));
        QCOMPARE(summaryWindow()->model()->rowTexts(summaryWindow()->model()->rowCount() - 1)[TSummaryModel::ColCost],
                 QStringLiteral("400.00")); // 400 W × 2000 h × 0.5

        // a lower working plane: Hm 2.25, K = 20 / (2.25 × 9) = 0.988, UF0 = 0.44 + 0.238 / 0.25 × 0.06 = 0.4971
        typeValue(summaryChild<QDoubleSpinBox>("WorkPlane"), QStringLiteral("0.75"));
        QCOMPARE(rowOf(QStringLiteral("Office A"))[TSummaryModel::ColK], QStringLiteral("0.988"));
        auto *currency = summaryChild<QLineEdit>("Currency");
        currency->setFocus();
        currency->selectAll();
        // typed as one key event: QTest types Latin-1 only
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("лв"));
        QApplication::sendEvent(currency, &key);
        QCOMPARE(currency->text(), QStringLiteral("лв"));
        // No Return was pressed, so the column heading has to follow the text while it is being
        // typed.
        QCOMPARE(summaryWindow()->model()->headerData(TSummaryModel::ColCost, Qt::Horizontal, Qt::DisplayRole)
                     .toString(),
                 QStringLiteral("Running cost (лв/year)"));

        for (const char *reset : {"TariffReset", "HoursReset", "WorkPlaneReset", "CurrencyReset"})
            QTest::mouseClick(summaryChild<QPushButton>(reset), Qt::LeftButton);
        // This cost needs both tariff and hours back at their defaults: 360 W × 2500 h × 0.25 =
        // 225.00. The K value checked next stands for the working plane.
        QCOMPARE(rowOf(QStringLiteral("Office A"))[TSummaryModel::ColCost], QStringLiteral("225.00"));
        QCOMPARE(rowOf(QStringLiteral("Office A"))[TSummaryModel::ColK], QStringLiteral("1.034"));
        QCOMPARE(summary::Settings::load().currency, QStringLiteral("€"));

        typeValue(summaryChild<QDoubleSpinBox>("MaintenanceFactor"), QStringLiteral("0.7"));
        // 500 × 20 / (0.46065 × 0.7) = 31012
        QCOMPARE(rowOf(QStringLiteral("Office A"))[TSummaryModel::ColLumenFlux], QStringLiteral("31012"));
        QCOMPARE(summary::Settings::load().maintenanceFactor, 0.7);
    }

    void csvReadBack()
    {
        openSummary();
        const QString path = m_s->folder().file(QStringLiteral("summary.csv"));
        const WindowWatch dialog = saveAsInNextDialog(QStringLiteral("ExportDialog"), path);
        // The dialog opens and closes within this click, which is why fired() can be checked
        // directly after it without waiting.
        QTest::mouseClick(summaryChild<QPushButton>("ExportCsvButton"), Qt::LeftButton);
        QVERIFY(dialog.fired());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The file begins with the UTF-8 byte order mark, by which spreadsheet programs recognise
        // the encoding of signs such as "²" and "×". Its three bytes are cut off before the text
        // is split.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // One line per table row, totals included, plus the header line. Splitting at line ends
        // works because no cell in this project contains a line break.
        QCOMPARE(lines.size(), summaryWindow()->model()->rowCount() + 1);
        QVERIFY(lines[0].startsWith(QStringLiteral("Floor,Room,Room type,Area (m²),Norm (lx),Required flux (lm)")));
        // the table's figures, then the plan's: 5 × 2 pieces, S/Hm 0.93, the 8 × 6 points of the standard's grid
        QCOMPARE(lines[1], QStringLiteral("Ground,Office A,Standart office room,20.00,500,9900,36000,1818.18,OK,360.0,"
                                          "18.00,2500,900.0,45.0,225.00,1.034,0.461,27135,663.34,5 × 2,0.93,585.6,727.3,"
                                          "833.2,0.80,0.60,8 × 6"));
        QVERIFY(lines[4].startsWith(QStringLiteral("First,\"Hall, east\",Reception room,16.00")));
        QVERIFY(lines.last().startsWith(QStringLiteral(",Project total,,42.00,,14220,40000")));
    }

    void pdfButtonWritesFile()
    {
        openSummary();
        // the name typed without its extension gets ".pdf"
        const WindowWatch dialog =
            saveAsInNextDialog(QStringLiteral("ExportDialog"), m_s->folder().file(QStringLiteral("typed")));
        QTest::mouseClick(summaryChild<QPushButton>("PdfButton"), Qt::LeftButton);
        QVERIFY(dialog.fired());
        const QString pdf = m_s->folder().file(QStringLiteral("typed.pdf"));
        // One page for the table and one for the plan of the selected room.
        QCOMPARE(pdfPages(pdf), 2);
        QVERIFY(pdfText(pdf, 1).contains(QStringLiteral("Office A")));
    }

    void projectWithoutActiveRooms()
    {
        openSummary(QStringLiteral("INSERT INTO BuildingMaster (Floor, FloorActive) VALUES ('Off', 'False');"
                                   "INSERT INTO BuildingSlave (FloorID, Room, AREA) VALUES (1, 'Hidden', 10);"));
        TSummaryModel *m = summaryWindow()->model();
        // A floor that is off gets no total row, so the project total is the only row left.
        QCOMPARE(m->rowCount(), 1);
        // nothing to add up: no total, not a zero
        QCOMPARE(m->rowTexts(0).mid(1, 4), (QStringList{"Project total", "", "—", ""}));
        QVERIFY(!summaryChild<TSummaryPlan>("SummaryPlan")->hasPlan());
        const QString pdf = m_s->folder().file(QStringLiteral("empty.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        summaryWindow()->printTo(printer);
        // With no room to draw, the plan page is left out and just the table page remains.
        QCOMPARE(pdfPages(pdf), 1);
    }

    // Shapes that strain the drawing's scale and counts. For "huge", width × length exceeds the
    // range of a double and the area becomes infinite; "tiny" has an area of 1e-18 m², and "no
    // size" would divide by zero in a careless scale.
    void paintsAnyRoom_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("length");
        QTest::addColumn<qint64>("pieces");
        QTest::newRow("office") << 5.0 << 4.0 << qint64(10);
        QTest::newRow("corridor") << 0.3 << 200.0 << qint64(7);
        QTest::newRow("huge") << 1e300 << 1e300 << qint64(4);
        QTest::newRow("tiny") << 1e-9 << 1e-9 << qint64(1);
        QTest::newRow("many pieces") << 100.0 << 60.0 << qint64(5000);
        QTest::newRow("no size") << 0.0 << 0.0 << qint64(3);
    }
    // Calls planOf and PaintPlan directly, without editor or window, so sizes can be tried that no
    // project file has to hold.
    void paintsAnyRoom()
    {
        QFETCH(double, width);
        QFETCH(double, length);
        QFETCH(qint64, pieces);
        summary::RoomInput in;
        in.room = QStringLiteral("R");
        in.width = width;
        in.length = length;
        in.height = 3;
        in.pieces = pieces;
        in.chosenFlux = 3000.0 * pieces;
        summary::RoomFigures r;
        r.in = in;
        r.size = summary::roomSize(width, length, width * length);
        // Default-constructed settings are used instead of Settings::load(), so the plan doesn't
        // depend on what is stored.
        const summary::RoomPlan plan = summary::planOf(r, summary::Settings(), KindOffice);
        QImage image(600, 500, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        PaintPlan(p, QRectF(0, 0, 600, 500), plan, QLocale::c());
        // Painting has to be finished before the image is compared.
        p.end();
        // something was drawn, in the image's bounds, and the call came back
        QVERIFY(image != [] { QImage blank(600, 500, QImage::Format_RGB32); blank.fill(Qt::white); return blank; }());
    }

    // The page count includes the plan: one table page plus the plan makes 2, three table pages
    // plus the plan make 4. Zero bays stands for the kRooms project.
    void printsTableAndPlan_data()
    {
        QTest::addColumn<int>("bays");
        QTest::addColumn<int>("pages");
        QTest::newRow("one table page") << 0 << 2;
        // 90 rooms and two totals rows need three table pages, each under the column captions
        QTest::newRow("long table") << 90 << 4;
    }
    void printsTableAndPlan()
    {
        QFETCH(int, bays);
        QFETCH(int, pages);
        openSummary(bays ? manyRooms(bays) : QLatin1String(kRooms));
        const QString pdf = m_s->folder().file(QStringLiteral("summary.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        summaryWindow()->printTo(printer);
        QCOMPARE(pdfPages(pdf), pages);
        // Stops before the last page, which holds the plan and has no table captions.
        for (int page = 1; page < pages; ++page) {
            const QString text = pdfText(pdf, page);
            QVERIFY2(text.contains(QStringLiteral("Room type")), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Page %1").arg(page)));
        }
        const QString all = pdfText(pdf);
        QVERIFY(all.contains(QStringLiteral("Project summary: Test.orbeckprj")));
        QVERIFY(all.contains(QStringLiteral("Project total")));
        if (bays) {
            // The space after the number matters: without it "Bay 1" would also be found in "Bay
            // 10", and a missing row could go unnoticed.
            for (int i = 1; i <= bays; ++i)
                QVERIFY2(all.contains(QStringLiteral("Bay %1 ").arg(i)), qPrintable(QString::number(i)));
        } else {
            QVERIFY(all.contains(QStringLiteral("Office A")));
            QVERIFY(all.contains(QStringLiteral("225.00")));
            QVERIFY(all.contains(QStringLiteral("27135")));
        }
        const QString plan = pdfText(pdf, pages);
        // Nothing was clicked, so the printed plan is that of the first room in the table.
        QVERIFY2(plan.contains(QStringLiteral("Plan of %1").arg(bays ? "Bay 1" : "Office A")), qPrintable(plan));
        // The note on direct light belongs to calculated light levels, so it is expected for
        // Office A and must be absent for a bay, which has no luminaires.
        QCOMPARE(plan.contains(QStringLiteral("direct light only")), !bays);
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        info.waitForFinished(30000);
        const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
        // A4 with the long side first means landscape. The test sets neither paper size nor
        // orientation on the printer, so this checks the page layout printTo() ends up with.
        QVERIFY2(infoText.contains(QStringLiteral("842 x 595 pts (A4)")), qPrintable(infoText));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSummary)
#include "tst_summary.moc"
