// The commands without a window, run as the built program: they never write
// over the files they read or the program's own stores, whatever link or
// relative spelling leads there; an option is never taken for a file name;
// "--" ends the options; a sum of pieces beyond any count names its article.
#include "data/ProjectSchema.h"
#include "data/sqlite/Sqlite.h"
#include "tests/support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Each case lays a small project into a temporary folder of its own, starts a copy of the program
// there and judges the exit code, stderr and the files left behind. initTestCase() has to come
// first, since the copied application folder, the catalogue and the settings file it makes are
// shared by the rows that follow. Tables of refused targets hold placeholders, which place() turns
// into paths before run() starts the process. The cases expect 2 for a refused command line, 1 for
// a report that fails and 0 for success; -1 stays when the process did not start, end in time or
// exit normally.
struct Run {
    int exitCode = -1;
    QByteArray err;
};

// A file that cannot be opened gives the word "missing", which is never equal to a 32-byte SHA-256
// digest. A file the run deletes or makes unreadable therefore differs from its earlier hash, just
// as a changed one does.
QByteArray hashOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("missing");
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// two rooms, one article twice; `pieces` is each room's quantity
void writeProject(const QString &path, const QString &pieces = QStringLiteral("4"))
{
    // The database is a local, so it is closed when the function returns and the program started
    // afterwards finds a finished file.
    sql::Database db(path);
    for (const QString &s : ProjectCreateStatements())
        db.exec(s);
    sql::Statement info(db, ProjectInfoInsert());
    info.bindAll({QStringLiteral("NewOffice"), QStringLiteral("Two rooms"), QStringLiteral("2024-01-01"),
                  QStringLiteral("2024-01-01"), QString(), QString(), QString()});
    info.run();
    // Both %1 take the same text, and it lands in the SQL without quotes, so `pieces` has to be a
    // plain integer literal. With the default "4" the two rooms hold 4 + 4 = 8 pieces of the one
    // article OR-36.
    db.exec(QStringLiteral(
                "INSERT INTO BuildingMaster (ID, Floor) VALUES (1, 'Ground');"
                "INSERT INTO BuildingSlave (ID, FloorID, Room, Type_Room, X, Y, Z, AREA, VOL, Luxs, WallColorK) "
                "VALUES (1, 1, 'A', 'Standart office room', 5, 4, 3, 20, 60, 500, 1.0),"
                "       (2, 1, 'B', 'Standart office room', 5, 4, 3, 20, 60, 500, 1.0);"
                "INSERT INTO BuildingLEDmaster (ID, RoomID, PowerNeed, LuxsNeed, LuxsSelect) "
                "VALUES (1, 1, 9900, 500, 0), (2, 2, 9900, 500, 0);"
                "INSERT INTO BuildingLEDslave (PowerLED_ID, SKU, Name, PowerLED, LumensCalc, Lumens, Quantity) "
                "VALUES (1, 'OR-36', 'Panel 36 W', 36, 3600, 3600, %1), (2, 'OR-36', 'Panel 36 W', 36, 3600, 3600, %1);")
                .arg(pieces));
}

} // namespace

class TestFaultsCli : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::AppFolderCopy> m_app;
    // Serves as the configuration home of each started program, which keeps the settings of the
    // user running the tests out of the cases and out of harm.
    QTemporaryDir m_config;
    QString m_catalogue; // a catalogue outside the application folder, named in the settings

    QString program() const { return m_app->file(QStringLiteral("Orbeck_Designer")); }
    // Has to lie below the folder that run() passes as XDG_CONFIG_HOME; otherwise the program
    // would look for its settings elsewhere and the row "summary settings" would aim at an
    // ordinary file.
    QString summarySettings() const { return m_config.filePath(QStringLiteral("Orbeck/Orbeck Designer.conf")); }

    // Starts the program in `folder`, so relative arguments such as "./p.orbeckprj" resolve there.
    // It blocks until the process ends.
    Run run(const QStringList &args, const QString &folder) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program start on a machine without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(folder);
        p.start(program(), args);
        Run r;
        // Ten seconds to start and two minutes to finish; past either, the untouched Run with -1
        // and an empty stderr goes back, which matches no expected exit code. Leaving the scope
        // destroys the QProcess, and that kills a process still running.
        if (!p.waitForStarted(10000) || !p.waitForFinished(120000))
            return r;
        // After a crash exitCode() has no meaning, so a crash is mapped to -1 and cannot pass for
        // one of the expected codes.
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.err = p.readAllStandardError();
        return r;
    }

    // the placeholders of the tables: files of the run's folder and the program's own
    QString place(const QString &a, const QString &work) const
    {
        // "@link" and "@hardlink" lead to the project and "@linkedfolder" to the report database,
        // but only once targetIsAnInput() has made those links in `work`. "@up" leaves the folder
        // and comes back: for a folder named abc it is "../abc/p.orbeckprj", which holds only
        // while the program runs inside that folder.
        const QMap<QString, QString> places{
            {QStringLiteral("@project"), QDir(work).filePath(QStringLiteral("p.orbeckprj"))},
            {QStringLiteral("@reports"), m_app->file(QStringLiteral("Settings/Reports.db"))},
            {QStringLiteral("@settings"), m_app->file(QStringLiteral("Settings/ApplicationSettings.db"))},
            {QStringLiteral("@catalogue"), m_app->file(QStringLiteral("Settings/DataBase.db"))},
            {QStringLiteral("@named"), m_catalogue},
            {QStringLiteral("@summarysettings"), summarySettings()},
            {QStringLiteral("@program"), program()},
            {QStringLiteral("@link"), QDir(work).filePath(QStringLiteral("link.pdf"))},
            {QStringLiteral("@hardlink"), QDir(work).filePath(QStringLiteral("hard.csv"))},
            {QStringLiteral("@linkedfolder"), QDir(work).filePath(QStringLiteral("app/Settings/Reports.db"))},
            {QStringLiteral("@up"), QStringLiteral("../") + QFileInfo(work).fileName() + QStringLiteral("/p.orbeckprj")}};
        // An argument that is no placeholder, such as "--pdf" or "p.orbeckprj", comes back
        // unchanged, so whole argument lists can be passed through.
        return places.value(a, a);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Made before the rest because program() and the paths of the stores are read from it.
        m_app = std::make_unique<testsupport::AppFolderCopy>();
        // the program runs from the copy, so its stores are the copy's
        QVERIFY(QFile::copy(QStringLiteral(ORBECK_APP_DIR "/Orbeck_Designer"), program()));
        m_catalogue = m_config.filePath(QStringLiteral("My catalogue.db"));
        QVERIFY(QFile::copy(m_app->file(QStringLiteral("Settings/DataBase.db")), m_catalogue));
        // The copy's settings are pointed at the catalogue in m_config. Without this the row
        // "catalogue the settings name" would write to a file the program has no reason to
        // protect.
        sql::Database settings(m_app->file(QStringLiteral("Settings/ApplicationSettings.db")), sql::Database::ReadWrite);
        sql::Statement st(settings, QStringLiteral("UPDATE AppSettings SET DataBase = ?"));
        st.bind(1, m_catalogue);
        st.run();
        // QFile makes no folders, so the one for the settings file has to exist before the file is
        // opened.
        QVERIFY(QDir().mkpath(QFileInfo(summarySettings()).path()));
        QFile conf(summarySettings());
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[Summary]\nTariff=0.31\n");
    }

    // In each row the file to write comes before the project to read, which is the last argument.
    // `kept` is a placeholder as well and goes through place() like the arguments.
    void targetIsAnInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("kept"); // the file that must stay as it was
        QTest::addColumn<QString>("named"); // what the refusal says
        const QString input = QStringLiteral("the project file the command reads");
        const QString own = QStringLiteral("the program's own file");
        QTest::newRow("pdf onto the project") << QStringList{"--report", "simple", "--pdf", "@project", "@project"}
                                              << "@project" << input;
        QTest::newRow("rtf onto the project, relative") << QStringList{"--report", "detailed", "--rtf", "p.orbeckprj", "@project"}
                                                        << "@project" << input;
        // Both arguments are relative and spelled differently, yet name one file, so comparing
        // them as texts would not find the clash.
        QTest::newRow("csv onto the project through ..")
            << QStringList{"--report", "simple", "--csv", "@up", "p.orbeckprj"} << "@project" << input;
        QTest::newRow("pdf through a symbolic link") << QStringList{"--report", "simple", "--pdf", "@link", "@project"}
                                                     << "@project" << input;
        // A hard link has no target to resolve: its path stays different from the project's, and
        // only the identity of the file on disk shows that they are one.
        QTest::newRow("csv through a hard link") << QStringList{"--report", "simple", "--csv", "@hardlink", "@project"}
                                                 << "@project" << input;
        QTest::newRow("summary onto the project") << QStringList{"--summary", "@project", "@project"} << "@project"
                                                  << input;
        QTest::newRow("summary onto the project, relative") << QStringList{"--summary", "./p.orbeckprj", "p.orbeckprj"}
                                                            << "@project" << input;
        QTest::newRow("summary through a symbolic link") << QStringList{"--summary", "@link", "@project"} << "@project"
                                                         << input;
        QTest::newRow("report database") << QStringList{"--report", "simple", "--csv", "@reports", "@project"}
                                         << "@reports" << own;
        QTest::newRow("report database through a linked folder")
            << QStringList{"--report", "simple", "--pdf", "@linkedfolder", "@project"} << "@reports" << own;
        QTest::newRow("settings") << QStringList{"--report", "detailed", "--rtf", "@settings", "@project"}
                                  << "@settings" << own;
        QTest::newRow("settings by summary") << QStringList{"--summary", "@settings", "@project"} << "@settings" << own;
        QTest::newRow("shipped catalogue") << QStringList{"--summary", "@catalogue", "@project"} << "@catalogue" << own;
        // This catalogue lies outside the application folder and counts as the program's own only
        // because the settings name it.
        QTest::newRow("catalogue the settings name") << QStringList{"--report", "simple", "--csv", "@named", "@project"}
                                                     << "@named" << own;
        QTest::newRow("summary settings") << QStringList{"--summary", "@summarysettings", "@project"}
                                          << "@summarysettings" << own;
        QTest::newRow("the program") << QStringList{"--report", "simple", "--pdf", "@program", "@project"} << "@program"
                                     << own;
    }
    // Hash and folder listing are taken before the run and compared after it, so a refusal that
    // comes only after something was written fails as well.
    void targetIsAnInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, kept);
        QFETCH(QString, named);
        QTemporaryDir work;
        writeProject(work.filePath(QStringLiteral("p.orbeckprj")));
        QVERIFY(QFile::link(work.filePath(QStringLiteral("p.orbeckprj")), work.filePath(QStringLiteral("link.pdf"))));
        QVERIFY(QFile::link(m_app->path(), work.filePath(QStringLiteral("app"))));
#ifdef Q_OS_UNIX
        QVERIFY(::link(QFile::encodeName(work.filePath(QStringLiteral("p.orbeckprj"))).constData(),
                       QFile::encodeName(work.filePath(QStringLiteral("hard.csv"))).constData()) == 0);
#endif
        const QString keptPath = place(kept, work.path());
        const QByteArray before = hashOf(keptPath);
        // Listed after the links are made, so that they belong to the expected state. Hidden
        // entries count too, since a temporary file may start with a dot.
        const QStringList filesBefore = QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (QString &a : args)
            a = place(a, work.path());

        const Run r = run(args, work.path());
        QCOMPARE(r.exitCode, 2);
        const QStringList lines = QString::fromLocal8Bit(r.err).split(u'\n', Qt::SkipEmptyParts);
        // Exactly one line: a second message or a stray warning on stderr fails the case.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.front().contains(named), r.err.constData());
        QCOMPARE(hashOf(keptPath), before);
        // nothing else made beside it (no temporary file, no journal)
        QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), filesBefore);
    }

    void otherTargetsAreWritten_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("written");
        // a file next to the project or a store is not one of them
        QTest::newRow("next to the project") << QStringList{"--report", "simple", "--csv", "p.csv", "p.orbeckprj"}
                                             << "p.csv";
        // The target begins with the project's whole file name, so a check that compared only the
        // start of the path would wrongly refuse it.
        QTest::newRow("summary next to the project") << QStringList{"--summary", "p.orbeckprj.csv", "p.orbeckprj"}
                                                     << "p.orbeckprj.csv";
    }
    void otherTargetsAreWritten()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, written);
        QTemporaryDir work;
        writeProject(work.filePath(QStringLiteral("p.orbeckprj")));
        const Run r = run(args, work.path());
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QVERIFY(QFileInfo(work.filePath(written)).size() > 0);
    }

    void optionsAndValues_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message"); // in the one line on stderr; empty for none
        QTest::addColumn<QStringList>("files"); // the run's folder afterwards, besides the projects
        QTest::newRow("summary takes no option for its file")
            << QStringList{"--summary", "--report", "p.orbeckprj"} << 2 << "\"--report\"" << QStringList{};
        QTest::newRow("pdf takes no option for its file")
            << QStringList{"--report", "simple", "--pdf", "--csv", "p.orbeckprj"} << 2 << "\"--csv\"" << QStringList{};
        QTest::newRow("report takes no option for its kind")
            << QStringList{"--report", "--pdf", "out.pdf", "p.orbeckprj"} << 2 << "\"--pdf\"" << QStringList{};
        QTest::newRow("-- is no file name")
            << QStringList{"--report", "simple", "--csv", "--", "p.orbeckprj"} << 2 << "\"--\"" << QStringList{};
        // The "=" ties the value to its option, so its leading dash cannot be read as another
        // option; the file made is named "-out.csv".
        QTest::newRow("a value with = may start with -")
            << QStringList{"--summary=-out.csv", "p.orbeckprj"} << 0 << "" << QStringList{"-out.csv"};
        QTest::newRow("summary: -- ends the options")
            << QStringList{"--summary", "out.csv", "--", "-proj.orbeckprj"} << 0 << "" << QStringList{"out.csv"};
        QTest::newRow("report: -- ends the options")
            << QStringList{"--report", "detailed", "--csv", "out.csv", "--", "-proj.orbeckprj"} << 0 << ""
            << QStringList{"out.csv"};
        QTest::newRow("after --, --summary is a project")
            << QStringList{"--report", "simple", "--csv", "out.csv", "--", "--summary"} << 0 << ""
            << QStringList{"out.csv"};
        // The project of that name does exist in the folder, so the refusal comes from the dash
        // and not from a missing file.
        QTest::newRow("without --, -proj is an option")
            << QStringList{"--summary", "out.csv", "-proj.orbeckprj"} << 2 << "Unknown option" << QStringList{};
        // The single argument is taken as the file to write, which leaves no project.
        QTest::newRow("summary without a project") << QStringList{"--summary", "out.csv"} << 2 << "--summary needs"
                                                   << QStringList{};
    }
    void optionsAndValues()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFETCH(QStringList, files);
        QTemporaryDir work;
        // All three projects are there in every row, including one named like an option, so that
        // only the reading of the arguments decides the outcome.
        for (const char *name : {"p.orbeckprj", "-proj.orbeckprj", "--summary"})
            writeProject(work.filePath(QLatin1String(name)));
        const Run r = run(args, work.path());
        QVERIFY2(r.exitCode == exitCode, r.err.constData());
        // An empty message demands a silent stderr, so a successful run may not even warn.
        if (message.isEmpty()) {
            QVERIFY2(r.err.isEmpty(), r.err.constData());
        } else {
            QVERIFY2(QString::fromLocal8Bit(r.err).contains(message), r.err.constData());
        }
        // With the three projects taken out, what is left is what the run made. A refused run must
        // leave nothing, not even an empty target.
        QStringList left = QDir(work.path()).entryList(QDir::Files | QDir::Hidden);
        for (const char *name : {"p.orbeckprj", "-proj.orbeckprj", "--summary"})
            left.removeAll(QLatin1String(name));
        files.sort();
        QCOMPARE(left, files);
    }

    void piecesBeyondAnyCountNameTheArticle_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("csv") << QStringList{"--report", "simple", "--csv", "out.csv", "p.orbeckprj"};
        QTest::newRow("pdf") << QStringList{"--report", "simple", "--pdf", "out.pdf", "p.orbeckprj"};
    }
    // 9,000,000,000,000,000,000 fits a signed 64-bit integer, which ends at
    // 9,223,372,036,854,775,807, but the two rooms add up to 18,000,000,000,000,000,000.
    void piecesBeyondAnyCountNameTheArticle()
    {
        QFETCH(QStringList, args);
        QTemporaryDir work;
        // each room's count is sound; the two together leave a 64-bit count
        writeProject(work.filePath(QStringLiteral("p.orbeckprj")), QStringLiteral("9000000000000000000"));
        const Run r = run(args, work.path());
        QCOMPARE(r.exitCode, 1);
        const QString text = QString::fromLocal8Bit(r.err).trimmed();
        QVERIFY2(text.contains(QLatin1String("\"Panel 36 W\"")) && text.contains(QLatin1String("OR-36")),
                 qPrintable(text));
        // "integer overflow" is SQLite's own text for a sum() out of range; it would not tell the
        // user which article to correct.
        QVERIFY2(!text.contains(QLatin1String("integer overflow")), qPrintable(text));
        // Index 3 is the output file in both rows; a failed report must not leave one.
        QVERIFY(!QFile::exists(work.filePath(args.at(3))));

        // one piece fewer in each room sums soundly
        writeProject(work.filePath(QStringLiteral("q.orbeckprj")), QStringLiteral("4000000000000000000"));
        // Only the project changes. Twice 4,000,000,000,000,000,000 is 8,000,000,000,000,000,000,
        // which is still in range, so the run has to succeed.
        args.last() = QStringLiteral("q.orbeckprj");
        const Run sound = run(args, work.path());
        QVERIFY2(sound.exitCode == 0, sound.err.constData());
    }
};

// The test itself needs no GUI application; only the program it starts has a platform plugin.
QTEST_GUILESS_MAIN(TestFaultsCli)
#include "tst_faults_cli.moc"
