// Build-time generator for the files shipped in the application folder.
#include "CatalogGen.h"
#include "Commands.h"
#include "FileCommit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>

#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

namespace orbeck::assetgen
{

// Command-line tool that builds one kind of shipped file per run: a database from an SQL script,
// icons from SVG drawings, a catalogue database or a PDF. main picks the command from the first
// argument and checks the argument count, then calls one worker function. Workers report failure
// by throwing, and main turns that into a message and exit code 1. The script and icon workers
// here write to a partial path and rename it only after success; the script runs on an empty
// database because partialPathFor deletes any leftover.
void runSqlScript(const QString &sqlPath, const QString &dbPath)
{
    QFile f(sqlPath);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + sqlPath.toStdString());
    const QByteArray sql = f.readAll();

    const QString tmp = partialPathFor(dbPath);
    sqlite3 *db = nullptr;
    char *err = nullptr;
    // If opening fails, the script is not run and err stays null. sqlite3_exec runs all statements
    // in the text and stops at the first error.
    const bool ok = sqlite3_open(tmp.toUtf8().constData(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql.constData(), nullptr, nullptr, &err) == SQLITE_OK;
    // Taken before the handle is closed, as errmsg reads from it. After success the text is simply
    // not used.
    const std::string msg = err ? err : (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_free(err);
    // The close stands first in the condition so that it also happens when the script failed; a
    // failed close counts as an error too.
    if (sqlite3_close(db) != SQLITE_OK || !ok) {
        QFile::remove(tmp);
        throw std::runtime_error(sqlPath.toStdString() + ": " + msg);
    }
    commitPartial(tmp, dbPath);
}

namespace
{

QImage renderSvg(const QString &path, int size, bool opaque)
{
    QSvgRenderer r(path);
    if (!r.isValid()) throw std::runtime_error("invalid drawing " + path.toStdString());
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be filled before the drawing is blended over
    // it.
    img.fill(opaque ? Qt::white : Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    r.render(&p, QRectF(0, 0, size, size));
    return img;
}

void saveImage(const QImage &img, const QString &path, const char *format)
{
    const QString tmp = partialPathFor(path);
    // The format is passed explicitly because the temporary name ends in .part, from which Qt
    // can't tell it.
    if (!img.save(tmp, format)) {
        QFile::remove(tmp);
        throw std::runtime_error("cannot write " + path.toStdString());
    }
    commitPartial(tmp, path);
}

} // namespace

void writeKindPictures(const QString &srcDir, const QString &outDir)
{
    QDir().mkpath(outDir);
    for (const char *kind : {"Home", "Office", "Industry"}) {
        const QString name = QString::fromLatin1(kind);
        // Source names are lower case and output names are not: Home reads home.svg and gives
        // Home.png and HomeBmp.bmp.
        const QString svg = srcDir + QLatin1Char('/') + name.toLower() + QStringLiteral(".svg");
        saveImage(renderSvg(svg, 128, false), outDir + QLatin1Char('/') + name + QStringLiteral(".png"),
                  "PNG");
        // BMP icons are opaque 24-bit for the old-style list views.
        saveImage(renderSvg(svg, 32, true).convertToFormat(QImage::Format_RGB888),
                  outDir + QLatin1Char('/') + name + QStringLiteral("Bmp.bmp"), "BMP");
    }
}

} // namespace orbeck::assetgen

namespace
{

// Returns 2, so a wrong call can be told from a failed command, which returns 1.
int usage()
{
    std::fputs("usage: orbeck_assetgen COMMAND ...\n"
               "  appsettings SQL OUT.db        run a schema script into a fresh database\n"
               "  reports SQL OUT.db            (same, for the report tables)\n"
               "  catalog OUT.db                sample catalogue\n"
               "  --catalog N OUT.db [--large-pictures]\n"
               "                                synthetic catalogue of N articles\n"
               "  kindpictures SRCDIR OUTDIR    Home/Office/Industry .png and Bmp.bmp\n"
               "  catalogpdf CATALOG.db OUT.pdf [LOGO.svg]\n"
               "  helppdf SRC.html OUT.pdf\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // Runs during the build, where there may be no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so the variable has to be set before it.
    // Fonts and text drawing in the PDF commands need the application object.
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return usage();
    const QString cmd = args.takeFirst();

    try {
        using namespace orbeck::assetgen;
        if ((cmd == u"appsettings" || cmd == u"reports") && args.size() == 2) {
            runSqlScript(args[0], args[1]);
        } else if (cmd == u"catalog" && args.size() == 1) {
            orbeck::writeCatalog(args[0], 0, false);
        } else if (cmd == u"--catalog" && (args.size() == 2 || args.size() == 3)) {
            bool ok = false;
            // ok turns false for text that is no number or doesn't fit an int. Zero is accepted
            // and selects the sample catalogue.
            const int n = args[0].toInt(&ok);
            const bool large = args.size() == 3 && args[2] == u"--large-pictures";
            if (!ok || n < 0 || (args.size() == 3 && !large)) return usage();
            orbeck::writeCatalog(args[1], n, large);
        } else if (cmd == u"kindpictures" && args.size() == 2) {
            writeKindPictures(args[0], args[1]);
        } else if (cmd == u"catalogpdf" && (args.size() == 2 || args.size() == 3)) {
            // value(2) gives an empty string when no logo was passed, where args[2] would be out
            // of range; the title page then has no logo.
            writeCatalogPdf(args[0], args[1], args.value(2));
        } else if (cmd == u"helppdf" && args.size() == 2) {
            writeHelpPdf(args[0], args[1]);
        } else {
            return usage();
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "orbeck_assetgen %s: %s\n", qPrintable(cmd), e.what());
        return 1;
    }
    return 0;
}
