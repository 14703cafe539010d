#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

/// The report engine's own window texts, read at start-up from the language
/// files under Settings/<LANG>/ (entries <StrRes Name="..." Text="..."/>).
/// One store per process; the report preview looks its texts up here.
class ReportEngineTexts {
public:
    static ReportEngineTexts &instance();

    /// Forgets every text and every loaded file.
    void clear();
    /// Reads one language file; a later file overrides keys of an earlier one.
    /// A file that is missing or not well-formed changes nothing and gives false.
    bool loadFile(const QString &path);
    /// The text of a key, or fallback when no loaded file has it.
    QString text(const QString &key, const QString &fallback = QString()) const;
    bool contains(const QString &key) const { return m_texts.contains(key); }
    /// Every key text() was asked for since the start (kept across clear()),
    /// so a check can tell which keys the windows use.
    const QSet<QString> &askedKeys() const { return m_asked; }
    /// Full paths of the files read, in the order they were loaded.
    const QStringList &loadedFiles() const { return m_files; }

private:
    QHash<QString, QString> m_texts;
    QStringList m_files;
    mutable QSet<QString> m_asked;
};

/// The four language files of the report engine, in the order they are loaded.
const QStringList &ReportLanguageFiles();
/// The folder of the report engine's language files for a language code
/// (2057, 1026, 1034, 1040), or an empty text for any other code.
QString ReportLanguageFolder(qint64 langCode);
/// Loads the report engine's texts of a language into the store, replacing
/// what it held. An unknown code loads nothing.
void LoadReportLanguage(qint64 langCode);
