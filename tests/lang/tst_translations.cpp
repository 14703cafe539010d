// The language sets as files: every source text of the windows has a finished
// translation in each language, the sets are compiled next to the program, the
// report engine's texts are complete, and the windows' font has every letter.
#include "tests/lang/LangSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

using namespace langtest;

namespace {
// Words that are the same in a language as in English.
bool sameInLanguage(const QString &code, const QString &text)
{
    // The match is exact, so "No" and "&No" are separate entries. A language without an entry here
    // gets an empty set, and every English word left in it is then reported.
    static const QHash<QString, QSet<QString>> same{
        {QStringLiteral("bg"), {QStringLiteral("OK")}},
        {QStringLiteral("es"), {QStringLiteral("No"), QStringLiteral("&No"), QStringLiteral("Color"),
                                QStringLiteral("Color:"), QStringLiteral("Variables"), QStringLiteral("Visible"),
                                QStringLiteral("%1 bytes")}},
        {QStringLiteral("it"), {QStringLiteral("No"), QStringLiteral("&No"), QStringLiteral("OK"),
                                QStringLiteral("File"), QStringLiteral("Report")}},
    };
    return same.value(code).contains(text);
}

// Names, numbers and signs only: such a text needs no translation.
bool nameOrNumber(QString text)
{
    // The names are cut out wherever they stand, in this letter case only, and any letter left
    // over means the text needs translating. "PDF 2" becomes " 2" and passes; "PDF file" becomes "
    // file" and does not.
    static const QRegularExpression names(QStringLiteral("Orbeck|Designer|SKU|PDF|RTF|LED"));
    text.remove(names);
    for (const QChar c : std::as_const(text))
        if (c.isLetter())
            return false;
    return true;
}

// Letters below U+0250 are the Latin ones, accented forms included; Cyrillic starts at U+0400. A
// source text with no Latin letter may therefore equal its translation.
bool hasLatinLetter(const QString &text)
{
    for (const QChar c : text)
        if (c.isLetter() && c.unicode() < 0x250)
            return true;
    return false;
}

// Sorting lets a translation put its placeholders in another order, while repeats are kept: "%2 of
// %1" matches "%1 / %2", but "%1 %1" does not match "%1".
QStringList placeholders(const QString &text, const QString &pattern)
{
    QStringList found;
    auto it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext())
        found << it.next().captured();
    found.sort();
    return found;
}

// Maps the Name of each StrRes element to its Text. A file that cannot be opened gives an empty
// map, and broken XML ends the loop with what was read so far, so callers must check for
// emptiness. A repeated Name keeps its last Text.
QHash<QString, QString> reportTexts(const QString &path)
{
    QHash<QString, QString> texts;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&f);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("StrRes"))
            texts.insert(xml.attributes().value(QLatin1String("Name")).toString(),
                         xml.attributes().value(QLatin1String("Text")).toString());
    return texts;
}

// The code finds the translation source and the list of equal words; the suffix names the files
// beside the program and labels the row in the test output.
void addLanguageRows()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("suffix");
    for (const Language &l : languages())
        QTest::newRow(qPrintable(l.suffix)) << l.code << l.suffix;
}
} // namespace

// Slots with a _data partner run once per language, so one bad language does not hide another. The
// two that loop over the languages themselves stop at their first failure, because a failed check
// returns from the slot.
class TestTranslations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyTextTranslated_data() { addLanguageRows(); }
    void everyTextTranslated()
    {
        QFETCH(QString, code);
        const QList<Message> messages = readTs(tsPath(code));
        // Without this an unreadable or empty set would pass, as the loop below would have nothing
        // to check.
        QVERIFY(!messages.isEmpty());
        for (const Message &m : messages) {
            const QString at = m.context + QStringLiteral(": \"") + m.source + u'"';
            QVERIFY2(m.finished, qPrintable(at + QStringLiteral(" is not finished")));
            QVERIFY2(!m.translation.trimmed().isEmpty(), qPrintable(at + QStringLiteral(" has no translation")));
            // A translation equal to its source is accepted for names and numbers, for texts
            // without Latin letters and for the listed words. "Color" may stay in Spanish, but
            // "File" may not, though Italian allows it.
            if (m.translation == m.source)
                QVERIFY2(nameOrNumber(m.source) || !hasLatinLetter(m.source) || sameInLanguage(code, m.source),
                         qPrintable(at + QStringLiteral(" is left in English")));
            // what the code puts together with the text must still fit in
            QCOMPARE(placeholders(m.translation, QStringLiteral("%\\d")), placeholders(m.source, QStringLiteral("%\\d")));
            // Line breaks and outer spaces matter where a text is joined to others: a lost
            // trailing space would run two words together on screen.
            QCOMPARE(m.translation.count(u'\r'), m.source.count(u'\r'));
            QCOMPARE(m.translation.startsWith(u' '), m.source.startsWith(u' '));
            QCOMPARE(m.translation.endsWith(u' '), m.source.endsWith(u' '));
            QCOMPARE(m.translation.startsWith(u'%'), m.source.startsWith(u'%'));
            // Qt's standard buttons take their captions from this context, where & marks the
            // shortcut key. A translation must have one exactly when the source does, though the
            // letter it marks may differ.
            if (m.context == QLatin1String("QPlatformTheme"))
                QCOMPARE(m.translation.contains(u'&'), m.source.contains(u'&'));
        }
    }

    // A text added to a window without a translation shows up here.
    void setsFollowTheSources()
    {
        const QString lupdate = QStringLiteral("/usr/lib/qt6/bin/lupdate");
        if (!QFile::exists(lupdate))
            QSKIP("lupdate is not installed");
        QTemporaryDir tmp;
        const QString fresh = tmp.filePath(QStringLiteral("fresh.ts"));
        // Locations are left out because only context and source are compared below.
        QStringList args{QStringLiteral("-no-obsolete"), QStringLiteral("-locations"), QStringLiteral("none"),
                         QStringLiteral("-silent")};
        for (const QString &dir : QStringLiteral(ORBECK_TRANSLATED_DIRS).split(u','))
            args << QStringLiteral(ORBECK_SOURCE_DIR "/") + dir;
        // The target is a new file in the temporary folder, so it holds just what the sources
        // contain now, with nothing carried over from an earlier set.
        args << QStringLiteral("-ts") << fresh;
        QProcess p;
        p.start(lupdate, args);
        // False if the tool could not start or ran longer than two minutes; only then is the exit
        // code worth reading.
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        QSet<QString> sources;
        // Context and source form one key, joined by the unit separator, a control character not
        // expected in window text. The same word in two windows thus counts as two texts, each
        // needing its own translation.
        for (const Message &m : readTs(fresh))
            sources << m.context + u'\x1f' + m.source;
        // Guards against a run that succeeds but extracts next to nothing, for instance from wrong
        // directories.
        QVERIFY(sources.size() > 100);
        for (const Language &l : languages()) {
            QSet<QString> inSet;
            for (const Message &m : readTs(tsPath(l.code)))
                inSet << m.context + u'\x1f' + m.source;
            // The sets are compared both ways: what is left here was added to a window but not to
            // the language, and the second difference finds entries whose source text was changed
            // or removed.
            const QSet<QString> untranslated = sources - inSet;
            QVERIFY2(untranslated.isEmpty(),
                     qPrintable(l.code + QStringLiteral(" lacks: ") + QStringList(untranslated.values()).join(u'|')));
            const QSet<QString> stale = inSet - sources;
            QVERIFY2(stale.isEmpty(),
                     qPrintable(l.code + QStringLiteral(" has texts no window uses: ") + QStringList(stale.values()).join(u'|')));
        }
    }

    void compiledNextToTheProgram_data() { addLanguageRows(); }
    void compiledNextToTheProgram()
    {
        QFETCH(QString, code);
        QFETCH(QString, suffix);
        // The translator is asked directly and not installed, so the application's own language
        // has no influence on the result.
        QTranslator set;
        QVERIFY(set.load(QStringLiteral(ORBECK_APP_DIR "/Orbeck_Designer.") + suffix));
        int checked = 0;
        for (const Message &m : readTs(tsPath(code))) {
            // translate() takes plain UTF-8 pointers, so the byte arrays are kept in variables
            // that outlive the call.
            const QByteArray ctx = m.context.toUtf8(), src = m.source.toUtf8();
            QCOMPARE(set.translate(ctx.constData(), src.constData()), m.translation);
            ++checked;
        }
        // An empty list would leave the loop without a single comparison, so a minimum number of
        // checked texts is required.
        QVERIFY(checked > 100);
    }

    // Tahoma has every letter of every translation: nothing is drawn as a box.
    void fontHasEveryLetter()
    {
        for (const char *file : {"tahoma.ttf", "tahomabd.ttf"}) {
            const QString path = QStringLiteral("/usr/share/wine/fonts/") + QLatin1String(file);
            if (!QFile::exists(path))
                QSKIP("fonts-wine is not installed");
            // The size of 11 pixels has no bearing on the result, since the letters a font file
            // holds are the same at each size.
            const QRawFont font(path, 11);
            QVERIFY(font.isValid());
            for (const Language &l : languages()) {
                // Spaces and control characters need no glyph. In the failure message the
                // translation is filled in last, because it may itself contain %1 or %2, which a
                // later arg() would replace.
                for (const Message &m : readTs(tsPath(l.code)))
                    for (const QChar c : m.translation)
                        if (!c.isSpace() && c.category() != QChar::Other_Control)
                            QVERIFY2(font.supportsCharacter(c),
                                     qPrintable(QStringLiteral("%1 lacks U+%2 of \"%3\"")
                                                    .arg(QLatin1String(file))
                                                    .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                                                    .arg(m.translation)));
            }
        }
    }

    // The help command's document in each language, named by the set's message
    // table, speaks the language and names the buttons as the windows show them.
    void helpDocument_data() { addLanguageRows(); }
    void helpDocument()
    {
        QFETCH(QString, code);
        QFETCH(QString, suffix);
        const QString pdftotext = QStringLiteral("/usr/bin/pdftotext");
        if (!QFile::exists(pdftotext))
            QSKIP("poppler-utils is not installed");
        const QList<Message> messages = readTs(tsPath(code));
        const Table table(messages);
        // The file name is itself a translated message: the source ends in ENG, and each language
        // must give the same name with its own suffix. The leading backslash belongs to the text
        // and is cut off by mid(1) when the path is built.
        const QString name = table.translation(QStringLiteral("Messages"), QStringLiteral("\\Orbeck_DesignerHelp_ENG.pdf"));
        QCOMPARE(name, QStringLiteral("\\Orbeck_DesignerHelp_%1.pdf").arg(suffix));
        QProcess p;
        p.start(pdftotext, {QStringLiteral(ORBECK_APP_DIR "/") + name.mid(1), QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        // compatibility form: the PDF text writes ligatures such as "fi" as one sign
        const QString text =
            QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).simplified();
        QVERIFY(!text.contains(QStringLiteral("User help")));
        // These captions are looked up in the same set the windows use, so renaming a button
        // without updating the document fails here. Line breaks in the PDF were reduced to single
        // spaces above, so a caption of two words is found even when it wraps.
        for (const auto &[context, source] : {std::pair{"TMainForm", "Settings"}, std::pair{"TProjectForm", "Calculator"},
                                              std::pair{"TProjectForm", "Specification"}, std::pair{"TMainForm", "Delete shortcut"}})
            QVERIFY2(text.contains(table.translation(QLatin1String(context), QLatin1String(source))),
                     qPrintable(table.translation(QLatin1String(context), QLatin1String(source))));
    }

    void reportEngineTexts_data() { addLanguageRows(); }
    void reportEngineTexts()
    {
        QFETCH(QString, code);
        QFETCH(QString, suffix);
        for (const char *file : {"frxrcDesgn.xml", "frxrcClass.xml", "frxrcExports.xml", "frxrcInsp.xml"}) {
            const QString name = QLatin1String(file);
            const QHash<QString, QString> english =
                reportTexts(QStringLiteral(ORBECK_APP_DIR "/Settings/ENG/") + name);
            const QHash<QString, QString> texts =
                reportTexts(QStringLiteral(ORBECK_APP_DIR "/Settings/%1/").arg(suffix) + name);
            // Two unreadable files would both give empty maps and compare as equal.
            QVERIFY(!english.isEmpty());
            // Comparing the key sets catches missing and surplus names alike, and makes each
            // lookup below find an entry.
            QCOMPARE(QSet<QString>(texts.keyBegin(), texts.keyEnd()), QSet<QString>(english.keyBegin(), english.keyEnd()));
            for (auto it = english.cbegin(); it != english.cend(); ++it) {
                const QString t = texts.value(it.key());
                const QString at = suffix + u'/' + name + u' ' + it.key();
                QVERIFY2(!t.trimmed().isEmpty(), qPrintable(at));
                // These texts use both styles of placeholder, %d and %s as well as %1 to %9, so
                // the pattern is wider than the one for the windows.
                QCOMPARE(placeholders(t, QStringLiteral("%[ds1-9]")), placeholders(it.value(), QStringLiteral("%[ds1-9]")));
                if (t == it.value())
                    QVERIFY2(nameOrNumber(t) || sameInLanguage(code, t), qPrintable(at + QStringLiteral(" is left in English")));
            }
        }
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
