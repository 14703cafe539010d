// CSV that cannot run formulas: the names in a project or a catalogue come
// from anyone, and a spreadsheet evaluates a cell that starts with =, +, -,
// @, tab or CR. Every CSV writer (the bill of materials of both reports, the
// project summary) writes such a text cell with a leading ', and its
// numbers, negative ones too, as numbers; NUL and the other control
// characters leave the texts. Read back by Python's csv module.

#include "project/SummaryCalc.h"
#include "reports/ReportCommand.h"
#include "tests/reports/tst_export_fixture.h"
#include "tests/reports/tst_export_pdf.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

using namespace exporttest;

namespace {

/// The formula-prefix table: a text as a project or catalogue holds it, and
/// the cell a spreadsheet reads.
void formulaTable()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cell");
    QTest::newRow("= HYPERLINK") << "=HYPERLINK(\"http://evil.example/\",\"Click\")"
                                 << "'=HYPERLINK(\"http://evil.example/\",\"Click\")";
    QTest::newRow("+") << "+1+cmd|' /C calc'!A0" << "'+1+cmd|' /C calc'!A0";
    QTest::newRow("-") << "-2+3" << "'-2+3";
    QTest::newRow("@") << "@SUM(1;2)" << "'@SUM(1;2)";
    QTest::newRow("tab") << "\t=1+1" << "'\t=1+1";
    QTest::newRow("CR") << "\r=1+1" << "'=1+1";
    QTest::newRow("NUL before =") << QString(QChar(0)) + QStringLiteral("=1+1") << "'=1+1";
    QTest::newRow("a negative number as text") << "-5" << "'-5";
    QTest::newRow("plain") << "Bulb E27, warm" << "Bulb E27, warm";
    QTest::newRow("= inside") << "E27 =1+1" << "E27 =1+1";
    QTest::newRow("blank before =") << " =1+1" << " =1+1";
    QTest::newRow("apostrophe already") << "'=1" << "'=1";
    QTest::newRow("control characters") << QString(QChar(0)) + QStringLiteral("A\x01" "B\x1B" "C\x7F") + QChar(0x9F) +
                                               QStringLiteral("D")
                                        << "ABCD";
    QTest::newRow("line break stays") << "Line 1\nLine 2" << "Line 1\nLine 2";
    QTest::newRow("CR LF becomes LF") << "Line 1\r\nLine 2" << "Line 1\nLine 2";
}

/// The rows of a CSV file as its cells, read by Python's csv module.
QList<QStringList> readCsv(const QString &path, QChar separator)
{
    static const QString reader = QStringLiteral("import csv, json, sys\n"
                                                 "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                                                 "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2]))))\n");
    int code = -1;
    const QString out = ReaderOutput(QStringLiteral("python3"), {QStringLiteral("-c"), reader, path, QString(separator)}, &code);
    if (code != 0)
        qWarning("the CSV reader failed: %s", qPrintable(out));
    QList<QStringList> rows;
    for (const QJsonValue &row : QJsonDocument::fromJson(out.toUtf8()).array()) {
        QStringList cells;
        for (const QJsonValue &c : row.toArray())
            cells << c.toString();
        rows << cells;
    }
    return rows;
}

/// A number cell in the locale's notation.
bool isNumber(const QString &cell, const QLocale &loc)
{
    bool ok = false;
    loc.toDouble(cell, &ok);
    return ok;
}

const char *const kLocales[] = {"C", "de_DE"};

} // namespace

class TestFaultsCsvCells : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<testsupport::AppFolderCopy> m_app;

private Q_SLOTS:
    void initTestCase() { m_app = std::make_unique<testsupport::AppFolderCopy>(); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // the bill of materials of the preview's export and of --report ... --csv
    void reportCsv_data() { formulaTable(); }
    void reportCsv()
    {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        Project p;
        p.kind = QStringLiteral("NewHome");
        p.name = QStringLiteral("Cells");
        Article a;
        a.sku = a.name = a.socket = text;
        a.power = -5; // numbers stay numbers, negative ones too
        a.lumens = -800;
        a.color = 3000;
        a.quantity = 2;
        Room room{text, QString(), 12.5, 30, 100, 110, true, {a}};
        p.floors << Floor{text, QString(), true, {room}};
        const QString project = m_dir.filePath(QStringLiteral("cells.orbeckprj"));
        QFile::remove(project);
        WriteProject(p, project);

        // both reports, each with one of the two separators
        for (const auto &[kind, name] : {std::pair{ReportKind::Simple, "C"}, std::pair{ReportKind::Detailed, "de_DE"}}) {
            const QLocale loc{QString::fromLatin1(name)};
            QLocale::setDefault(loc);
            const QChar sep = loc.decimalPoint() == QLatin1String(",") ? u';' : u',';
            {
                ReportCommand c;
                c.kind = kind;
                c.format = ReportCommand::Format::Csv;
                c.project = project;
                c.target = m_dir.filePath(QStringLiteral("cells.csv"));
                QFile::remove(c.target);
                QString error;
                QVERIFY2(RunReportCommand(c, error), qPrintable(error));
                const QList<QStringList> rows = readCsv(c.target, sep);
                QCOMPARE(rows.size(), 2);
                const QStringList &row = rows[1];
                QStringList article = row;
                if (kind == ReportKind::Detailed) {
                    QCOMPARE(row.size(), 14);
                    QCOMPARE(row.mid(0, 2), (QStringList{cell, cell})); // floor, room
                    QCOMPARE(row.mid(2, 3), (QStringList{loc.toString(12.5, 'f', 2), loc.toString(100.0, 'f', 2),
                                                         loc.toString(110.0, 'f', 2)}));
                    article = row.mid(5);
                }
                QCOMPARE(article.size(), 9);
                QCOMPARE(article.mid(0, 3), (QStringList{cell, cell, cell})); // number, name, socket
                QCOMPARE(article.mid(3), (QStringList{QStringLiteral("-5"), QStringLiteral("-800"), QStringLiteral("3000"),
                                                      QStringLiteral("2"), QStringLiteral("-10"), QStringLiteral("-1600")}));
            }
        }
    }

    // the project summary of its window's "Export CSV…" and of --summary
    void summaryCsv_data() { formulaTable(); }
    void summaryCsv()
    {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        summary::ProjectInput in;
        in.kind = QStringLiteral("NewHome");
        in.name = text;
        summary::RoomInput r;
        r.floorId = 1;
        r.floor = r.room = r.type = text;
        r.roomId = 1;
        r.width = 4;
        r.length = 5;
        r.height = 2.6;
        r.area = 20;
        r.norm = 100;
        r.wallK = 1;
        r.hasRequirement = true;
        r.powerNeed = 2000;
        r.luxsNeed = 100;
        r.luxsSelect = 120;
        r.chosenFlux = 2400;
        r.installedPower = 30;
        r.pieces = 3;
        in.rooms << r;
        summary::Settings settings;
        settings.tariff = -0.5; // a credit: the running cost is a negative number
        const summary::ProjectSummary s = summary::summarize(in, settings);

        for (const char *name : kLocales) {
            const QLocale loc{QString::fromLatin1(name)};
            const QChar sep = loc.decimalPoint() == QLatin1String(",") ? u';' : u',';
            const QString path = m_dir.filePath(QStringLiteral("summary.csv"));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(summary::csv(s, loc));
            f.close();
            const QList<QStringList> rows = readCsv(path, sep);
            QCOMPARE(rows.size(), 4); // captions, the room, the floor's and the project's totals
            const QStringList &room = rows[1];
            const QStringList captions = summary::columnCaptions(settings.currency) + summary::planCaptions();
            QCOMPARE(room.size(), captions.size());
            // the plan's layout and grid are written as "5 × 2": ours, never the user's
            const qsizetype layout = captions.indexOf(QStringLiteral("Layout")),
                            grid = captions.indexOf(QStringLiteral("Uniformity grid"));
            const qsizetype cost = captions.indexOf(QStringLiteral("Running cost (%1/year)").arg(settings.currency));
            QCOMPARE(room.mid(0, 3), (QStringList{cell, cell, cell})); // floor, room, room type
            QCOMPARE(room[8], QStringLiteral("OK"));
            QCOMPARE(rows[2][0], cell);
            QCOMPARE(rows[2][1], QStringLiteral("Floor total"));
            for (int i = 1; i < rows.size(); ++i) {
                for (int c = 3; c < rows[i].size(); ++c) {
                    const QString &v = rows[i][c];
                    QVERIFY2(c == 8 || c == layout || c == grid || v.isEmpty() || isNumber(v, loc),
                             qPrintable(QStringLiteral("row %1 column %2: %3").arg(i).arg(c).arg(v)));
                }
                // the running cost: negative, and a number
                QVERIFY2(rows[i][cost].startsWith(u'-') && isNumber(rows[i][cost], loc), qPrintable(rows[i][cost]));
            }
        }
    }
};

QTEST_MAIN(TestFaultsCsvCells)
#include "tst_faults_csvcells.moc"
