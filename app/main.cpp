#include "app/FileAssociation.h"
#include "app/MainUnit.h"
#include "app/Orbeck_Designer.h"
#include "app/SplashForm.h"
#include "assets/OrbeckImages.h"
#include "data/CommandLine.h"
#include "data/Globals.h"
#include "data/dataset/AppPaths.h"
#include "data/widgets/Form.h"
#include "project/SummaryCalc.h"
#include "reports/ReportCommand.h"
#include "reports/engine/ExportActions.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

namespace {
// The windows are laid out for Tahoma 8 pt; a free Tahoma with its metrics
// ships outside fontconfig's folders. Its bold file draws strokes as thin as
// the regular face, so only the regular face is registered and bold texts are
// emboldened from it: titles and captions then show bold.
void useTahoma()
{
    if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    QApplication::setFont(QFont(QStringLiteral("Tahoma"), 8));
}

// The options of the command line; further options are added here and
// acted on in main() before the windows exist.
struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption help;
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Shows the program's version and ends.")};
    QCommandLineOption report{QStringLiteral("report"),
                              QStringLiteral("Writes the report of the project to a file, without a window: "
                                             "simple or detailed."),
                              QStringLiteral("simple|detailed")};
    QCommandLineOption pdf{QStringLiteral("pdf"), QStringLiteral("With --report: the PDF file to write."),
                           QStringLiteral("file")};
    QCommandLineOption rtf{QStringLiteral("rtf"), QStringLiteral("With --report: the RTF file to write."),
                           QStringLiteral("file")};
    QCommandLineOption csv{QStringLiteral("csv"),
                           QStringLiteral("With --report: the CSV bill of materials to write."),
                           QStringLiteral("file")};
    // acted on before the parser runs (RunSummaryCommand); listed for --help
    QCommandLineOption summary{QStringLiteral("summary"),
                               QStringLiteral("Writes the project summary table of PROJECT as CSV, without a window."),
                               QStringLiteral("file")};

    CommandLine() : help(parser.addHelpOption())
    {
        parser.setApplicationDescription(
            QStringLiteral("Orbeck Designer plans the lighting of buildings with Orbeck LED articles."));
        parser.addOption(version);
        parser.addOptions({report, pdf, rtf, csv, summary});
        parser.addPositionalArgument(QStringLiteral("project"),
                                     QStringLiteral("An Orbeck Designer project file (.orbeckprj) to open."),
                                     QStringLiteral("[project]"));
    }

    QStringList valueOptions() const
    {
        QStringList names;
        for (const QCommandLineOption *o : {&report, &pdf, &rtf, &csv, &summary})
            names << o->names();
        return names;
    }

    bool asksForTextOnly() const
    {
        return parser.isSet(help) || parser.isSet(QStringLiteral("help-all")) || parser.isSet(version);
    }
};

// --report: no window, no display, no splash; one line on stderr when it fails
bool answeredAsReportCommand(int argc, char *argv[], int &exitCode)
{
    CommandLine line;
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const bool parsed = line.parser.parse(args);
    // what follows "--" is a file name, even "--report"
    const auto optionsEnd = std::find(args.cbegin() + 1, args.cend(), QStringLiteral("--"));
    const bool asked = std::any_of(args.cbegin() + 1, optionsEnd, [](const QString &a) {
        return a == QLatin1String("--report") || a.startsWith(QLatin1String("--report="));
    });
    if (!asked || line.asksForTextOnly())
        return false;
    exitCode = 2;
    if (!parsed) {
        std::fprintf(stderr, "Orbeck_Designer: %s\n", qPrintable(line.parser.errorText()));
        return true;
    }
    // "--pdf --csv p" would write a file named "--csv"
    if (const QString problem = OptionValueProblem(args, line.valueOptions()); !problem.isEmpty()) {
        std::fprintf(stderr, "Orbeck_Designer: %s\n", qPrintable(problem));
        return true;
    }
    ReportCommand command;
    QString error;
    if (!ParseReportCommand(line.parser.value(line.report), line.parser.value(line.pdf), line.parser.value(line.rtf),
                            line.parser.value(line.csv), line.parser.positionalArguments(), command, error)) {
        std::fprintf(stderr, "Orbeck_Designer: %s\n", qPrintable(error));
        return true;
    }
    // the command shows nothing, so it needs no display; success prints
    // nothing, and a failure says so in its one line
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtFatalMsg)
            std::fprintf(stderr, "Orbeck_Designer: %s\n", qPrintable(message));
    });
    QGuiApplication app(argc, argv);
    // the project, the program's stores and the program itself are never written over
    if (const QString problem = OverwriteProblem(command.target, {command.project}); !problem.isEmpty()) {
        std::fprintf(stderr, "Orbeck_Designer: %s\n", qPrintable(problem));
        return true;
    }
    if (!RunReportCommand(command, error)) {
        std::fprintf(stderr, "Orbeck_Designer: %s\n", qPrintable(error.simplified()));
        exitCode = 1;
        return true;
    }
    exitCode = 0;
    return true;
}

int showVersion()
{
    std::printf("Orbeck Designer %s\n", ORBECK_VERSION);
    return 0;
}

// Help and version are answered without a display; anything else waits for
// the application, which takes its own options off first.
bool answeredWithoutDisplay(int argc, char *argv[], int &exitCode)
{
    CommandLine early;
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (!early.parser.parse(args) || !early.asksForTextOnly())
        return false;
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(ORBECK_VERSION));
    early.parser.process(core); // prints the help and ends there
    exitCode = showVersion();
    return true;
}
} // namespace

int main(int argc, char *argv[])
{
    IgnoreRelativeXdgFolders();
    // the summary export needs no window, so no display either
    if (const int rc = summary::RunSummaryCommand(argc, argv); rc >= 0)
        return rc;
    int exitCode = 0;
    if (answeredWithoutDisplay(argc, argv, exitCode))
        return exitCode;
    if (answeredAsReportCommand(argc, argv, exitCode))
        return exitCode;
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(ORBECK_VERSION));
    // lets the desktop match the windows with the entry that started them
    QGuiApplication::setDesktopFileName(PackageRegistersFileType(QApplication::applicationFilePath())
                                            ? QString::fromLatin1(kPackagedDesktopEntry).chopped(8)
                                            : QStringLiteral("Orbeck_Designer"));
    CommandLine commandLine;
    // unknown options end here, with their text
    commandLine.parser.process(app);
    if (commandLine.parser.isSet(commandLine.version))
        return showVersion();
    QApplication::setQuitOnLastWindowClosed(false);
    orbeckInitImages();
    useTahoma();
    report::RegisterReportExporters();
    CreateInstances();
    // the project named on the command line, also after "--" (a name that starts with "-");
    // a relative path names a file in the folder the program was started from
    MainForm->setCommandLineProject(FullPath(commandLine.parser.positionalArguments().value(0)));
    SetAsMainForm(Splash);
    return QApplication::exec();
}
