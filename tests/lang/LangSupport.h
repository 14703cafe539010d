#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QWidget;

namespace langtest {

/// One message of a translation file.
struct Message {
    QString context;
    QString source;
    QString translation;
    bool finished = true;
};

/// The three languages: .ts code, set suffix, language code.
struct Language {
    QString code;   // "bg"
    QString suffix; // "BGR"
    qint64 langCode;
};
const QList<Language> &languages();

/// The messages of a .ts file (byte elements such as the carriage return included).
QList<Message> readTs(const QString &path);
/// The source tree's translation file of a language code ("bg").
QString tsPath(const QString &code);

/// Translation by context and source; also a lookup by source alone.
class Table {
public:
    explicit Table(const QList<Message> &messages);
    QString translation(const QString &context, const QString &source) const;
    /// Sources whose translation differs from them (texts a translated window no longer shows).
    const QHash<QString, QString> &changed() const { return m_changed; }
    /// Translations that differ from their source.
    const QHash<QString, QString> &translated() const { return m_translated; }

private:
    QHash<QPair<QString, QString>, QString> m_byKey;
    QHash<QString, QString> m_changed;
    QHash<QString, QString> m_translated;
};

/// A text a window shows in one of its controls.
struct Shown {
    QString where; // "TMainForm/SpeedButton4 text"
    QString text;
};
/// Captions, hints, tab, menu and grid-title texts of a window and its
/// controls, data-aware controls left out.
QList<Shown> shownTexts(QWidget *window);

/// Registers the windows' font as the program does.
void useTahoma();

} // namespace langtest
