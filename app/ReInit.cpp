#include "app/ReInit.h"

#include "data/dataset/AppPaths.h"
#include "data/widgets/DBControls.h"
#include "data/widgets/DBGrid.h"
#include "data/widgets/Form.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMetaObject>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTranslator>
#include <QTreeWidget>
#include <QVariantMap>
#include <QtEndian>

#include <cstring>
#include <memory>

namespace {
std::unique_ptr<QTranslator> &installed()
{
    static std::unique_ptr<QTranslator> t;
    return t;
}

// Qt's own dialogs (file dialogs) in the same language, when the system has them
std::unique_ptr<QTranslator> &installedQt()
{
    static std::unique_ptr<QTranslator> t;
    return t;
}

// Texts of Qt's message boxes and dialogs that the language sets carry, so
// that a box's buttons speak the window's language.
[[maybe_unused]] const char *const kQtButtonTexts[] = {
    QT_TRANSLATE_NOOP("QPlatformTheme", "OK"),     QT_TRANSLATE_NOOP("QPlatformTheme", "&Yes"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "&No"),    QT_TRANSLATE_NOOP("QPlatformTheme", "Cancel"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Close"),  QT_TRANSLATE_NOOP("QPlatformTheme", "Open"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Save"),
};

// The program's usual name, for code run by another program.
const QString kProgramName = QStringLiteral("Orbeck_Designer");

// The built-in English texts of an object, kept at its first re-initialisation
// so that a later one (another set, or none) starts from them again.
const char *const kSourceProperty = "_orbeck_source_texts";

class TextKeeper {
public:
    explicit TextKeeper(QObject *o) : m_object(o), m_texts(o->property(kSourceProperty).toMap()) {}
    ~TextKeeper()
    {
        if (m_changed)
            m_object->setProperty(kSourceProperty, m_texts);
    }
    /// The built-in text under key; current is taken as it at the first call.
    QString source(const QString &key, const QString &current)
    {
        const auto it = m_texts.constFind(key);
        if (it != m_texts.constEnd())
            return it->toString();
        m_texts.insert(key, current);
        m_changed = true;
        return current;
    }

private:
    QObject *m_object;
    QVariantMap m_texts;
    bool m_changed = false;
};

/// Contexts a text of object is looked up in: the window's class, the classes
/// of the widgets between the window and the object, and the shared one.
QList<QByteArray> contextsOf(const QObject *object, const QWidget *window)
{
    QList<QByteArray> contexts{window->metaObject()->className()};
    for (const QObject *o = object; o && o != window; o = o->parent()) {
        const QByteArray name = o->metaObject()->className();
        if (!contexts.contains(name))
            contexts << name;
    }
    // shared texts, then the buttons Qt makes itself (dialog button boxes)
    contexts << QByteArrayLiteral("QObject") << QByteArrayLiteral("QPlatformTheme");
    return contexts;
}

QString lookUp(const QList<QByteArray> &contexts, const QString &source)
{
    if (source.trimmed().isEmpty())
        return source;
    const QByteArray key = source.toUtf8();
    for (const QByteArray &c : contexts) {
        const QString t = QCoreApplication::translate(c.constData(), key.constData());
        if (t != source)
            return t;
    }
    // texts made from a number ("5 pieces") are translated by their pattern
    static const QRegularExpression number(QStringLiteral("\\d+"));
    const QRegularExpressionMatch m = number.match(source);
    if (m.hasMatch()) {
        QString pattern = source;
        pattern.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("%1"));
        const QByteArray pkey = pattern.toUtf8();
        for (const QByteArray &c : contexts) {
            const QString t = QCoreApplication::translate(c.constData(), pkey.constData());
            if (t != pattern)
                return t.arg(m.captured());
        }
    }
    return source;
}

bool showsData(const QObject *o)
{
    return qobject_cast<const TDBText *>(o) || qobject_cast<const TDBEdit *>(o) ||
           qobject_cast<const TDBMemo *>(o) || qobject_cast<const TDBComboBox *>(o) ||
           qobject_cast<const TDBLookupComboBox *>(o);
}

/// A label, check box or radio button placed by hand (not by a layout) grows
/// to a translated text that it would otherwise cut; it never shrinks. A
/// right-aligned or centred one keeps its right edge or its centre.
void growToText(QWidget *w)
{
    const bool placedByHand = w->parentWidget() && !w->parentWidget()->layout();
    if (!placedByHand)
        return;
    Qt::Alignment align = Qt::AlignLeft;
    if (auto *l = qobject_cast<QLabel *>(w)) {
        if (l->wordWrap() || l->text().isEmpty())
            return;
        align = l->alignment();
    } else if (!qobject_cast<QCheckBox *>(w) && !qobject_cast<QRadioButton *>(w)) {
        return;
    }
    const int need = w->sizeHint().width();
    if (need <= w->width())
        return;
    const int grow = need - w->width();
    int x = w->x();
    if (align & Qt::AlignRight)
        x -= grow;
    else if (align & Qt::AlignHCenter)
        x -= grow / 2;
    w->setGeometry(x, w->y(), need, qMax(w->height(), w->sizeHint().height()));
}

void translateWidget(QWidget *w, const QWidget *window)
{
    const QList<QByteArray> contexts = contextsOf(w, window);
    TextKeeper keep(w);
    auto apply = [&](const char *key, const QString &current, auto setter) {
        const QString src = keep.source(QLatin1String(key), current);
        const QString t = lookUp(contexts, src);
        if (t != current)
            setter(t);
    };
    apply("tip", w->toolTip(), [w](const QString &t) { w->setToolTip(t); });
    apply("status", w->statusTip(), [w](const QString &t) { w->setStatusTip(t); });
    if (w->isWindow())
        apply("title", w->windowTitle(), [w](const QString &t) { w->setWindowTitle(t); });
    // data-aware controls show the stored texts, which stay as they are
    if (showsData(w))
        return;
    if (auto *l = qobject_cast<QLabel *>(w))
        apply("text", l->text(), [l](const QString &t) {
            l->setText(t);
            growToText(l);
        });
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        apply("text", b->text(), [b](const QString &t) {
            b->setText(t);
            growToText(b);
        });
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        apply("text", g->title(), [g](const QString &t) { g->setTitle(t); });
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        apply("placeholder", e->placeholderText(), [e](const QString &t) { e->setPlaceholderText(t); });
    if (auto *memo = qobject_cast<QTextEdit *>(w); memo && memo->isReadOnly()) {
        // a fixed note: each line is a text of its own
        QTextDocument *doc = memo->document();
        QStringList lines;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            lines << lookUp(contexts, keep.source(QStringLiteral("line%1").arg(lines.size()), b.text()));
        for (int i = 0; i < lines.size(); ++i) {
            const QTextBlock b = doc->findBlockByNumber(i);
            if (b.text() == lines[i])
                continue;
            QTextCursor c(b);
            c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            c.insertText(lines[i]);
        }
    }
    if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            apply(qPrintable(QStringLiteral("tab%1").arg(i)), tabs->tabText(i),
                  [tabs, i](const QString &t) { tabs->setTabText(i, t); });
            apply(qPrintable(QStringLiteral("tabtip%1").arg(i)), tabs->tabToolTip(i),
                  [tabs, i](const QString &t) { tabs->setTabToolTip(i, t); });
        }
    }
    if (auto *tree = qobject_cast<QTreeWidget *>(w)) {
        QTreeWidgetItem *header = tree->headerItem();
        for (int i = 0; header && i < header->columnCount(); ++i)
            apply(qPrintable(QStringLiteral("head%1").arg(i)), header->text(i),
                  [header, i](const QString &t) { header->setText(i, t); });
    }
    if (auto *grid = qobject_cast<TDBGrid *>(w)) {
        const int n = grid->tableModel()->columns().size();
        for (int i = 0; i < n; ++i)
            apply(qPrintable(QStringLiteral("column%1").arg(i)), grid->column(i).title,
                  [grid, i](const QString &t) { grid->column(i).title = t; });
        if (n > 0)
            Q_EMIT grid->tableModel()->headerDataChanged(Qt::Horizontal, 0, n - 1);
    }
}

void translateAction(QAction *a, const QWidget *window)
{
    if (a->isSeparator())
        return;
    const QList<QByteArray> contexts = contextsOf(a, window);
    TextKeeper keep(a);
    const QString text = keep.source(QStringLiteral("text"), a->text());
    // an action without a hint of its own shows its text as the hint
    const QString shownTip = a->toolTip() == QString(a->text()).remove(u'&') ? QString() : a->toolTip();
    const QString tip = keep.source(QStringLiteral("tip"), shownTip);
    a->setText(lookUp(contexts, text));
    if (!tip.isEmpty())
        a->setToolTip(lookUp(contexts, tip));
}

void retranslate(QWidget *window)
{
    translateWidget(window, window);
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *w : widgets)
        translateWidget(w, window);
    const QList<QAction *> actions = window->findChildren<QAction *>();
    for (QAction *a : actions)
        translateAction(a, window);
    // what the window composes itself (texts with values, lists) it redoes
    const QMetaObject *mo = window->metaObject();
    for (const char *name : {"Retranslate()", "retranslateUi()"}) {
        const int index = mo->indexOfMethod(name);
        if (index >= 0) {
            mo->method(index).invoke(window, Qt::DirectConnection);
            break;
        }
    }
}
} // namespace

QString LanguageSuffix(qint64 locale)
{
    switch (locale) {
    case 2057: return QStringLiteral("ENG");
    case 1026: return QStringLiteral("BGR");
    case 1034: return QStringLiteral("ESP");
    case 1040: return QStringLiteral("ITA");
    default: return QString();
    }
}

QStringList LanguageModuleCandidates(qint64 locale)
{
    const QString suffix = LanguageSuffix(locale);
    if (suffix.isEmpty())
        return {};
    // the running program's own name when it runs from the application folder
    // (a test program runs elsewhere: then the program's usual name)
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    const bool fromAppFolder = QDir(exe.absolutePath()) == QDir(AppFolder());
    const QString base =
        QDir(AppFolder()).filePath(fromAppFolder ? exe.completeBaseName() : kProgramName) + u'.';
    return {base + suffix, base + suffix.left(2)};
}

QString LoadedResourceModule()
{
    return installed() ? installed()->filePath() : QString();
}

void UnloadResourceModule()
{
    for (std::unique_ptr<QTranslator> *t : {&installedQt(), &installed()}) {
        if (*t) {
            QCoreApplication::removeTranslator(t->get());
            t->reset();
        }
    }
}

namespace {

// Qt looks texts up in a loaded set without checking its bounds, so a damaged
// file can make a later lookup read outside it. A set is taken only when its
// sections, its hash table, every message it points at and the context table
// lie inside the file.
bool soundLanguageSet(const QByteArray &file)
{
    static const uchar magic[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                    0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
    const auto *d = reinterpret_cast<const uchar *>(file.constData());
    const qint64 size = file.size();
    if (size < 16 || memcmp(d, magic, 16) != 0)
        return false;
    auto u32 = [&](qint64 at) { return qFromBigEndian<quint32>(d + at); };
    qint64 hashes = -1, hashLen = 0, messages = -1, msgLen = 0, contexts = -1, ctxLen = 0;
    for (qint64 at = 16; at < size;) {
        if (at + 5 > size)
            return false;
        const uchar tag = d[at];
        const qint64 len = u32(at + 1);
        at += 5;
        if (len > size - at)
            return false;
        if (tag == 0x42)
            hashes = at, hashLen = len;
        else if (tag == 0x69)
            messages = at, msgLen = len;
        else if (tag == 0x2f)
            contexts = at, ctxLen = len;
        at += len;
    }
    if (hashLen % 8 != 0 || (hashLen > 0 && messages < 0))
        return false;
    for (qint64 h = 0; h < hashLen; h += 8) {
        // one message: tagged fields up to its end tag
        qint64 m = u32(hashes + h + 4);
        for (;;) {
            if (m >= msgLen)
                return false;
            const uchar tag = d[messages + m++];
            if (tag == 1)
                break;
            if (tag == 5) {
                m += 4;
                continue;
            }
            if (tag != 3 && tag != 6 && tag != 7 && tag != 8)
                return false;
            if (m + 4 > msgLen)
                return false;
            quint32 len = u32(messages + m);
            m += 4;
            if (tag == 3 && len == 0xffffffffu)
                len = 0;
            if ((tag == 3 && len % 2 != 0) || len > msgLen - m)
                return false;
            m += len;
        }
    }
    if (contexts >= 0) {
        // a table of 16-bit offsets, then runs of length-prefixed names ending in 0
        if (ctxLen < 2)
            return false;
        const qint64 buckets = qFromBigEndian<quint16>(d + contexts);
        const qint64 pool = 2 + 2 * buckets;
        if (buckets == 0 || pool > ctxLen)
            return false;
        for (qint64 i = 0; i < buckets; ++i) {
            qint64 c = pool + 2 * qint64(qFromBigEndian<quint16>(d + contexts + 2 + 2 * i));
            for (;;) {
                if (c >= ctxLen)
                    return false;
                const qint64 len = d[contexts + c];
                if (len == 0)
                    break;
                c += 1 + len;
            }
        }
    }
    return true;
}

} // namespace

quintptr LoadNewResourceModule(qint64 locale)
{
    auto translator = std::make_unique<QTranslator>();
    bool loaded = false;
    for (const QString &file : LanguageModuleCandidates(locale)) {
        // QTranslator::load tries added suffixes too; only the exact file counts
        if (!QFileInfo(file).isFile())
            continue;
        QFile f(file);
        if (f.open(QIODevice::ReadOnly) && soundLanguageSet(f.readAll()) && translator->load(file)) {
            loaded = true;
            break;
        }
    }
    if (!loaded)
        return 0;
    UnloadResourceModule();
    auto qtTexts = std::make_unique<QTranslator>();
    const QString two = LanguageSuffix(locale).left(2).toLower();
    if (qtTexts->load(QStringLiteral("qtbase_") + two, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qtTexts.get());
        installedQt() = std::move(qtTexts);
    }
    // installed last, so the set's own texts win over Qt's
    QCoreApplication::installTranslator(translator.get());
    installed() = std::move(translator);
    return reinterpret_cast<quintptr>(installed().get());
}

void ReinitializeForms()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<TForm *>(w))
            retranslate(w);
    }
}
