#include "app/FileAssociation.h"
#include "app/Orbeck_Designer.h"
#include "app/SplashForm.h"
#include "assets/OrbeckImages.h"
#include "data/widgets/Form.h"
#include "project/SummaryCalc.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <QFont>
#include <QFontDatabase>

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

    CommandLine() : help(parser.addHelpOption())
    {
        parser.setApplicationDescription(
            QStringLiteral("Orbeck Designer plans the lighting of buildings with Orbeck LED articles."));
        parser.addOption(version);
        parser.addPositionalArgument(QStringLiteral("project"),
                                     QStringLiteral("An Orbeck Designer project file (.orbeckprj) to open."),
                                     QStringLiteral("[project]"));
    }

    bool asksForTextOnly() const
    {
        return parser.isSet(help) || parser.isSet(QStringLiteral("help-all")) || parser.isSet(version);
    }
};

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
    // the summary export needs no window, so no display either
    if (const int rc = summary::RunSummaryCommand(argc, argv); rc >= 0)
        return rc;
    int exitCode = 0;
    if (answeredWithoutDisplay(argc, argv, exitCode))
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
    CreateInstances();
    SetAsMainForm(Splash);
    return QApplication::exec();
}
