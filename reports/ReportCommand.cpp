/*
 * Checks a command line's report options and turns a project into one PDF, RTF or CSV file without
 * a window. ParseReportCommand builds a ReportCommand; RunReportCommand checks both paths, then
 * copies the project's rows into the report tables and hands them to a writer. PDF and RTF go
 * through a laid-out Report, while CSV skips the layout. The steps share the connections of the
 * global DM1, so a CommandData object must live around all of them.
 */
#include "reports/ReportCommand.h"

#include "app/MainUnit.h"
#include "data/CommandLine.h"
#include "data/DBUnit.h"
#include "data/dataset/AppPaths.h"
#include "data/sqlite/Sqlite.h"
#include "reports/engine/CsvWriter.h"
#include "reports/engine/PdfWriter.h"
#include "reports/engine/Report.h"
#include "reports/engine/RtfWriter.h"

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <stdexcept>

namespace {

/// The data module for one run: created if the program has none, the
/// project and settings connections closed again at the end.
class CommandData {
public:
    CommandData()
    {
        // A module that already exists is borrowed: m_own stays empty and the module outlives the
        // run. The new one is not stored in DM1 here, so the code below relies on its construction
        // to do that.
        if (!DM1) {
            m_own = std::make_unique<TDM1>(nullptr);
        }
    }
    ~CommandData()
    {
        // An exception leaving a destructor would end the program, so cleanup errors stop here and
        // m_own is still reset.
        try {
            // the scratch rows go, as at the end of the program
            if (DM1->FDConnection4->connected()) {
                for (TTable *t : {DM1->SimpleReport, DM1->Detailed1Report, DM1->Detailed2Report, DM1->Detailed3Report})
                    t->close();
                DM1->SimpleReportQuery->close();
                DM1->FDQueryConnection4->execSQL();
            }
            CloseReportDatabase();
            DM1->FDTable2->close();
            DM1->FDConnection1->close();
            DM1->FDConnection2->close();
            // The read-only flags belong to this run only. They are lifted after closing, so a
            // borrowed module does not open its next database read-only.
            DM1->FDConnection2->setReadOnly(false);
            DM1->FDConnection1->setReadOnly(false);
        } catch (...) {
        }
        m_own.reset(); // its destructor clears DM1
    }
    CommandData(const CommandData &) = delete;
    CommandData &operator=(const CommandData &) = delete;

private:
    std::unique_ptr<TDM1> m_own;
};

/// The settings store, opened read-only below.
QString settingsStore() { return UserPath(QStringLiteral("Settings/ApplicationSettings.db")); }

// Gives an empty address when there is no settings file. Otherwise the connection stays open until
// CommandData closes it.
QString webAddress()
{
    TConnection *c = DM1->FDConnection1;
    const QString path = settingsStore();
    if (!QFileInfo::exists(path))
        return QString();
    c->close();
    c->setReadOnly(true);
    c->setCreateIfMissing(false);
    c->setDatabase(path);
    c->open();
    return DM1->SettingsText(QStringLiteral("WEB"));
}

void openProject(const QString &path)
{
    TConnection *c = DM1->FDConnection2;
    // The connection may still hold another project, so it is closed before its flags and path
    // change.
    c->close();
    c->setCreateIfMissing(false);
    c->setReadOnly(true);
    c->setDatabase(path);
    c->open();
    for (TTable *t : {DM1->ProjectINFO, DM1->BuildingMaster, DM1->BuildingSlave, DM1->BuildingLEDmaster,
                      DM1->BuildingLEDslave})
        t->open();
    // the walk sees every room of each floor
    DM1->BuildingSlave->setFiltered(false);
}

// Needs filled, open report tables. The address is captured by value, so printing the links reads
// no settings.
void prepare(report::Report &rep, ReportKind kind, const QString &web)
{
    LoadReportLayout(rep, kind);
    rep.onBeforePrint = report::HyperlinkRule([web] { return web; });
    rep.prepare();
}

/// A target the run could not write: the folder must exist and take a new file.
QString targetProblem(const QString &target)
{
    const QFileInfo fi(target);
    if (fi.isDir())
        return QStringLiteral("Cannot write \"%1\": it is a folder.").arg(QDir::toNativeSeparators(target));
    // A relative target is resolved first: "out/a.pdf" tests the folder "out" below the current
    // directory. An existing file passes here and is left to OverwriteProblem.
    const QFileInfo folder(fi.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("Cannot write \"%1\": the folder \"%2\" does not exist.")
            .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(folder.filePath()));
    return QString();
}

} // namespace

// The command is filled step by step, so after false it may be half set and must not be run.
bool ParseReportCommand(const QString &report, const QString &pdf, const QString &rtf, const QString &csv,
                        const QStringList &positional, ReportCommand &command, QString &error)
{
    if (report == QLatin1String("simple"))
        command.kind = ReportKind::Simple;
    else if (report == QLatin1String("detailed"))
        command.kind = ReportKind::Detailed;
    else {
        error = QStringLiteral("Unknown report \"%1\": use --report simple or --report detailed.").arg(report);
        return false;
    }
    // Counts the non-empty names: a PDF and a CSV name give 1 + 0 + 1 = 2 and are refused, as is
    // 0.
    const int targets = int(!pdf.isEmpty()) + int(!rtf.isEmpty()) + int(!csv.isEmpty());
    if (targets != 1) {
        error = QStringLiteral("--report needs exactly one of --pdf FILE, --rtf FILE or --csv FILE.");
        return false;
    }
    // Exactly one name is set by now, so the order of these tests does not matter.
    command.format = !pdf.isEmpty() ? ReportCommand::Format::Pdf
                     : !rtf.isEmpty() ? ReportCommand::Format::Rtf
                                      : ReportCommand::Format::Csv;
    command.target = !pdf.isEmpty() ? pdf : !rtf.isEmpty() ? rtf : csv;
    if (positional.size() != 1) {
        error = positional.isEmpty() ? QStringLiteral("--report needs the project file to read.")
                                     : QStringLiteral("--report reads one project file, not %1.").arg(positional.size());
        return false;
    }
    command.project = positional.constFirst();
    return true;
}

bool RunReportCommand(const ReportCommand &command, QString &error, report::PreparedReport *prepared)
{
    // The checks run before any connection opens, and the first reason found is the one reported.
    error = ProjectFileProblem(command.project);
    if (error.isEmpty())
        error = targetProblem(command.target);
    if (error.isEmpty())
        error = OverwriteProblem(command.target, {command.project});
    if (!error.isEmpty())
        return false;
    try {
        // This must be a named object declared before rep: it is destroyed last, while a temporary
        // would close everything at the end of its own statement.
        const CommandData data;
        const QString web = webAddress();
        openProject(QFileInfo(command.project).absoluteFilePath());
        // the bill of materials prints no pictures: the walk leaves them in the project
        PrepareReportData(command.kind, {},
                          command.format == ReportCommand::Format::Csv ? ReportPictures::Omitted
                                                                       : ReportPictures::Copied);
        if (command.format == ReportCommand::Format::Csv) {
            report::WriteCsv(command.kind, command.target);
            return true;
        }
        report::Report rep;
        prepare(rep, command.kind, web);
        if (command.format == ReportCommand::Format::Pdf)
            report::WritePdf(rep.prepared(), command.target);
        else
            report::WriteRtf(rep.prepared(), command.target);
        // Copied only after the writer returned, so the caller never receives pages of a failed
        // write. A CSV run leaves it untouched.
        if (prepared)
            *prepared = rep.prepared();
        // By the time a handler runs, CommandData has already been destroyed and the connections
        // dealt with.
        return true;
    } catch (const EDatabaseError &e) {
        error = e.message();
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    return false;
}
