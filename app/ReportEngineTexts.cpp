/*
 * Keeps one table of report texts per process, filled from XML files and read by key. A language
 * code is turned into a folder, the table is emptied, and the files of that folder are read into
 * it one after another. Lookups share the table with the loader and also note which keys were
 * asked for.
 */
#include "app/ReportEngineTexts.h"

#include "data/dataset/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

ReportEngineTexts &ReportEngineTexts::instance()
{
    // Built on the first call and kept until the program ends.
    static ReportEngineTexts store;
    return store;
}

void ReportEngineTexts::clear()
{
    m_texts.clear();
    m_files.clear();
}

bool ReportEngineTexts::loadFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // read into a side table first, so a broken file leaves the store as it was
    QHash<QString, QString> read;
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("StrRes")) {
            const auto attrs = xml.attributes();
            const QString name = attrs.value(QLatin1String("Name")).toString();
            // An entry without Name is skipped. One without Text is stored as an empty text, so
            // text() returns that and not the fallback.
            if (!name.isEmpty())
                read.insert(name, attrs.value(QLatin1String("Text")).toString());
        }
    }
    // atEnd() is true after a parse error as well as at the real end, so the two are told apart
    // here.
    if (xml.hasError())
        return false;
    for (auto it = read.cbegin(); it != read.cend(); ++it)
        m_texts.insert(it.key(), it.value());
    m_files << path;
    return true;
}

QString ReportEngineTexts::text(const QString &key, const QString &fallback) const
{
    // Noted before the lookup, so keys that no file has are recorded too.
    m_asked.insert(key);
    return m_texts.value(key, fallback);
}

const QStringList &ReportLanguageFiles()
{
    static const QStringList files{QStringLiteral("frxrcDesgn.xml"), QStringLiteral("frxrcClass.xml"),
                                   QStringLiteral("frxrcExports.xml"), QStringLiteral("frxrcInsp.xml")};
    return files;
}

QString ReportLanguageFolder(qint64 langCode)
{
    QString folder;
    if (langCode == 2057)
        folder = QStringLiteral("Settings/ENG/");
    if (langCode == 1026)
        folder = QStringLiteral("Settings/BGR/");
    if (langCode == 1034)
        folder = QStringLiteral("Settings/ESP/");
    if (langCode == 1040)
        folder = QStringLiteral("Settings/ITA/");
    // An unknown code must stay empty here, because LoadReportLanguage() takes an empty folder as
    // the sign to load nothing.
    return folder.isEmpty() ? QString() : AppPath(folder);
}

void LoadReportLanguage(qint64 langCode)
{
    ReportEngineTexts &store = ReportEngineTexts::instance();
    store.clear();
    const QString folder = ReportLanguageFolder(langCode);
    // without a folder the bare names would resolve against whatever the
    // working folder is: the engine keeps its built-in texts instead
    if (folder.isEmpty())
        return;
    // The result is not needed: when one file fails, the others still load and its keys fall back
    // to the caller's text.
    for (const QString &name : ReportLanguageFiles())
        store.loadFile(QDir(folder).filePath(name));
}
