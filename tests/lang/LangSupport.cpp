/*
 * Turns Qt translation sources into lookup tables and lists the texts a live window shows, so that
 * the two can be compared. A language code leads through tsPath to a file, readTs makes messages
 * of it, and Table indexes them by context and source and by text alone. shownTexts walks a
 * window's widgets and actions separately and returns each text with the place it was found.
 * Nothing but the language list and the application font outlives a call.
 */
#include "tests/lang/LangSupport.h"

#include "data/widgets/DBControls.h"
#include "data/widgets/DBGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QXmlStreamReader>

namespace langtest {

const QList<Language> &languages()
{
    static const QList<Language> all{{QStringLiteral("bg"), QStringLiteral("BGR"), 1026},
                                     {QStringLiteral("es"), QStringLiteral("ESP"), 1034},
                                     {QStringLiteral("it"), QStringLiteral("ITA"), 1040}};
    return all;
}

QString tsPath(const QString &code)
{
    return QStringLiteral(ORBECK_SOURCE_DIR "/assets/lang/Orbeck_Designer_%1.ts").arg(code);
}

namespace {
// Text of the current element, <byte value="xd"/> children read as their character.
QString elementText(QXmlStreamReader &xml)
{
    // Expects the reader on a start element. The first end tag other than that of a byte child
    // stops the loop, so the reader is left there and the caller's loop goes on behind it. The
    // value "xd" loses its x and is read as hexadecimal d, character 13, the carriage return.
    QString text;
    while (!xml.atEnd()) {
        const auto t = xml.readNext();
        if (t == QXmlStreamReader::Characters)
            text += xml.text();
        else if (t == QXmlStreamReader::StartElement && xml.name() == QLatin1String("byte"))
            text += QChar(xml.attributes().value(QLatin1String("value")).mid(1).toUInt(nullptr, 16));
        else if (t == QXmlStreamReader::EndElement && xml.name() != QLatin1String("byte"))
            break;
    }
    return text;
}
} // namespace

QList<Message> readTs(const QString &path)
{
    QList<Message> out;
    QFile f(path);
    // A file that cannot be opened gives an empty list, the same as one without messages.
    if (!f.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&f);
    QString context;
    Message m;
    // Malformed XML also ends this loop; the messages completed before the error are still
    // returned.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            context = elementText(xml);
        } else if (name == QLatin1String("message")) {
            // The context name read last holds for each message until the next name element.
            m = Message{context, {}, {}, true};
        } else if (name == QLatin1String("source")) {
            m.source = elementText(xml);
        } else if (name == QLatin1String("translation")) {
            const auto type = xml.attributes().value(QLatin1String("type"));
            // Worked out before elementText moves the reader off the element that carries the
            // attribute. No type attribute means finished.
            m.finished = type != QLatin1String("unfinished") && type != QLatin1String("vanished") &&
                         type != QLatin1String("obsolete");
            m.translation = elementText(xml);
            out << m;
        }
    }
    return out;
}

Table::Table(const QList<Message> &messages)
{
    QSet<QString> kept;
    for (const Message &m : messages) {
        // A later message with the same context and source replaces the earlier one. The finished
        // flag is not looked at, so an empty translation is entered too.
        m_byKey.insert({m.context, m.source}, m.translation);
        if (m.translation != m.source) {
            m_changed.insert(m.source, m.translation);
            m_translated.insert(m.translation, m.source);
        } else {
            kept << m.source;
        }
    }
    // a text kept as it is somewhere may rightly show up untranslated
    for (const QString &k : std::as_const(kept)) {
        m_changed.remove(k);
        m_translated.remove(k);
    }
    // A translation that is also some message's source proves nothing when seen. With A to B and B
    // to C, B is dropped here and only C stays.
    for (const Message &m : messages)
        m_translated.remove(m.source);
}

QString Table::translation(const QString &context, const QString &source) const
{
    // An unknown pair gives an empty string.
    return m_byKey.value({context, source});
}

namespace {
bool showsData(const QObject *o)
{
    return qobject_cast<const TDBText *>(o) || qobject_cast<const TDBEdit *>(o) ||
           qobject_cast<const TDBMemo *>(o) || qobject_cast<const TDBComboBox *>(o) ||
           qobject_cast<const TDBLookupComboBox *>(o);
}
} // namespace

QList<Shown> shownTexts(QWidget *window)
{
    QList<Shown> out;
    const QString top = QString::fromLatin1(window->metaObject()->className());
    auto add = [&](const QObject *o, const char *what, const QString &text) {
        // Blank texts are dropped; others are kept untrimmed.
        if (!text.trimmed().isEmpty())
            out << Shown{top + u'/' + o->objectName() + u' ' + QLatin1String(what), text};
    };
    // findChildren goes down all levels but leaves out the window itself.
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        add(w, "hint", w->toolTip());
        if (w->isWindow())
            add(w, "title", w->windowTitle());
        // Comes after the hint and title, so those of data controls are still collected.
        if (showsData(w))
            continue;
        if (auto *l = qobject_cast<QLabel *>(w))
            add(w, "text", l->text());
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            add(w, "text", b->text());
        if (auto *tabs = qobject_cast<QTabWidget *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                add(w, "tab", tabs->tabText(i));
        if (auto *grid = qobject_cast<TDBGrid *>(w))
            for (const TColumn &c : grid->tableModel()->columns())
                add(w, "column", c.title);
        // Only read-only memos count, as editable ones may hold typed text; each paragraph becomes
        // its own entry.
        if (auto *memo = qobject_cast<QTextEdit *>(w); memo && memo->isReadOnly())
            for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
                add(w, "line", b.text());
    }
    for (QAction *a : window->findChildren<QAction *>())
        if (!a->isSeparator())
            add(a, "item", a->text());
    return out;
}

void useTahoma()
{
    // The files are registered only when the family is missing, and before the font is set.
    if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        for (const char *file : {"tahoma.ttf", "tahomabd.ttf"})
            QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/") + QLatin1String(file));
    QApplication::setFont(QFont(QStringLiteral("Tahoma"), 8));
}

} // namespace langtest
