/*
 * Decides whether a product catalogue file can be used, and reports the result as one fault or a
 * list of doubts. CatalogQuickProblems looks at the path and runs the caller's check;
 * CatalogOpenProblems starts with that and then reads the database itself. The two public Check
 * functions pass either result to raiseOrWarn, which throws on a fault and shows doubts in one
 * warning. Opening a project takes the quick way and choosing a catalogue the thorough one.
 */
#include "data/CatalogCheck.h"

#include "data/dataset/AppPaths.h"
#include "data/sqlite/Sqlite.h"
#include "data/widgets/MessageBox.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <iterator>

namespace {

// The context "Messages" has to match the one in the QT_TRANSLATE_NOOP marks, or the translation
// is not found.
QString trText(const char *text) { return QCoreApplication::translate("Messages", text); }

// the figures the lighting calculation and the article panel read as numbers
const char *const NumericColumns[] = {"PowerLED", "Lumens", "LumensCalc", "Color"};

// The order of the tests matters, because "INT" wins over the text names: "CHARINT" counts as a
// number. "VARCHAR(10)" and an empty declaration do not, while "REAL" or "DECIMAL(10,2)" pass
// through to the end.
bool numericDeclaration(const QString &declared)
{
    // SQLite's affinity rules: text and blob affinity keep "12 W" as a text
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("INT")))
        return true;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT"))
        || t.contains(QLatin1String("BLOB")) || t.isEmpty())
        return false;
    return true;
}

// A side file that is not there makes remove() return false, which is ignored.
void removeSideFiles(const QString &path)
{
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
}

} // namespace

CatalogProblems CatalogOpenProblems(const QString &path, QString (*fileCheck)(const QString &))
{
    CatalogProblems p = CatalogQuickProblems(path, fileCheck);
    // A missing, unreadable or rejected file stops here, so the SQL below runs only on a file that
    // passed the quick check.
    if (!p.fault.isEmpty())
        return p;
    try {
        sql::Database db(path, sql::Database::ReadOnly);
        {
            // The argument 1 makes SQLite stop at the first problem it finds. An intact file
            // answers with the single row "ok"; a missing row leaves the verdict empty, which
            // counts as damage too.
            sql::Statement qc(db, QStringLiteral("PRAGMA quick_check(1)"));
            const QString verdict = qc.step() ? qc.text(0) : QString();
            if (verdict != QLatin1String("ok")) {
                removeSideFiles(path);
                p.fault = trText(QT_TRANSLATE_NOOP("Messages", "it is damaged (%1)")).arg(verdict);
                return p;
            }
        }
        // An empty table is only a doubt, so the checks of the columns still follow.
        sql::Statement count(db, QStringLiteral("SELECT COUNT(*) FROM Products"));
        if (count.step() && count.int64(0) == 0)
            p.doubts << trText(QT_TRANSLATE_NOOP("Messages", "the Products table holds no articles"));

        // Compares the declared types, which is separate from the stored values checked further
        // down: a column declared TEXT is doubtful even with no rows. A column that is absent
        // gives no doubt in this loop.
        sql::Statement info(db, QStringLiteral("SELECT name, type FROM pragma_table_info('Products')"));
        QStringList undeclared;
        while (info.step())
            for (const char *c : NumericColumns)
                if (info.text(0).compare(QLatin1String(c), Qt::CaseInsensitive) == 0 && !numericDeclaration(info.text(1)))
                    p.doubts << trText(QT_TRANSLATE_NOOP("Messages", "the column %1 is declared \"%2\", not as a number")).arg(info.text(0), info.text(1));
        // one pass over the articles for every figure: the pictures lie before them in each row
        QStringList parts;
        // Each column adds two results to one SELECT: the number of rows without a number, and the
        // lowest ID among them. The condition is 1 or 0, so SUM counts it, and a NULL figure
        // counts as well because its typeof is 'null'. The prefix "Products." means the name can
        // only be a column; SQLite may read an unknown name in double quotes as a plain text.
        for (const char *c : NumericColumns) {
            const QString bad = QStringLiteral("typeof(Products.%1) NOT IN ('integer', 'real')")
                                    .arg(sql::quoteIdent(QLatin1String(c)));
            parts << QStringLiteral("SUM(%1)").arg(bad) << QStringLiteral("MIN(CASE WHEN %1 THEN ID END)").arg(bad);
        }
        sql::Statement scan(db, QStringLiteral("SELECT %1 FROM Products").arg(parts.join(QStringLiteral(", "))));
        if (scan.step()) {
            // The results come in pairs in the order of NumericColumns: for Lumens, i = 1, the
            // count is in column 2 and the first ID in column 3.
            for (int i = 0; i < int(std::size(NumericColumns)); ++i) {
                const qint64 n = scan.int64(2 * i);
                if (n == 0)
                    continue;
                const QString col = QLatin1String(NumericColumns[i]);
                // The scan gives only the ID of the first bad article, so a second query fetches
                // what kind of value it holds, such as "text" or "null".
                sql::Statement first(db, QStringLiteral("SELECT typeof(Products.%1) FROM Products WHERE ID = ?")
                                             .arg(sql::quoteIdent(col)));
                first.bind(1, scan.int64(2 * i + 1));
                const QString kind = first.step() ? first.text(0) : QString();
                // The count is filled in first as %1; the three texts then go in with one call, so
                // a percent sign inside one of them is not taken for another placeholder.
                p.doubts << trText(QT_TRANSLATE_NOOP("Messages", "%1 articles have no number in %2 (the first: ID %3 holds %4)"))
                                .arg(n)
                                .arg(col, scan.text(2 * i + 1), kind);
            }
        }
    } catch (const EDatabaseError &e) {
        // Doubts already collected stay in the result, but raiseOrWarn looks at the fault first
        // and does not show them.
        p.fault = e.message();
    }
    // The database object was local to the try block, so it is closed by the time its side files
    // are removed.
    removeSideFiles(path);
    return p;
}

CatalogProblems CatalogQuickProblems(const QString &path, QString (*fileCheck)(const QString &))
{
    CatalogProblems p;
    const QFileInfo fi(path);
    if (!fi.exists()) {
        // a copy the per-user folder had no room for is named as such
        const QString why = StoreCopyProblem(path);
        p.fault = why.isEmpty() ? trText(QT_TRANSLATE_NOOP("Messages", "the file does not exist")) : why;
        return p;
    }
    if (fi.isDir()) {
        p.fault = trText(QT_TRANSLATE_NOOP("Messages", "it is a folder, not a file"));
        return p;
    }
    // A null fileCheck is allowed and skips the test; otherwise its text becomes the fault, and an
    // empty text means the file passed.
    if (fileCheck)
        p.fault = fileCheck(path);
    return p;
}

namespace {
// A fault ends in an exception and a doubt in a message box, never both. With neither, the
// function returns silently.
void raiseOrWarn(const QString &path, const CatalogProblems &p, QWidget *parent)
{
    const QString where = QDir::toNativeSeparators(path);
    if (!p.fault.isEmpty())
        throw EDatabaseError(trText(QT_TRANSLATE_NOOP("Messages", "The product catalogue \"%1\" cannot be used: %2.")).arg(where, p.fault), 0,
                             trText(QT_TRANSLATE_NOOP("Messages", "Choose another catalogue in the settings or download it again.")));
    if (!p.doubts.isEmpty())
        msgbox::warn(parent,
                     trText(QT_TRANSLATE_NOOP("Messages", "The product catalogue \"%1\" opens, but:\n%2.")).arg(where, p.doubts.join(u'\n')),
                     {.title = msgbox::titleWarning()});
}
} // namespace

void CheckCatalogAtOpen(const QString &path, QString (*fileCheck)(const QString &), QWidget *parent)
{
    // the whole file was checked when it was downloaded or chosen; a page
    // damaged since is named by the storage error when it is read
    raiseOrWarn(path, CatalogQuickProblems(path, fileCheck), parent);
}

// Reads through the database, so the time it takes grows with the file, unlike CheckCatalogAtOpen,
// whose quick result never holds doubts and so either throws or returns.
void CheckChosenCatalog(const QString &path, QString (*fileCheck)(const QString &), QWidget *parent)
{
    raiseOrWarn(path, CatalogOpenProblems(path, fileCheck), parent);
}
