/*
 * Damages a store file in a chosen, repeatable way so that tests can see how it is then handled.
 * breakStore picks the damage by kind and reads arg as a size, seed, page number, name or SQL
 * text, depending on that kind. Random content comes from a seeded generator, so the same
 * arguments give the same bytes.
 */
#include "tests/robustness/MalformedFiles.h"

#include "data/sqlite/Sqlite.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>

namespace malformed {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, the same as a file of no bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

void truncate(const QString &path, qint64 n)
{
    const QByteArray all = readFile(path);
    // A negative n counts from the end: -512 on 8192 bytes keeps 7680. An n beyond the size keeps
    // the whole file.
    writeFile(path, all.left(n >= 0 ? n : all.size() + n));
}

QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator g(seed);
    QByteArray b(size, Qt::Uninitialized);
    for (char &c : b)
        c = char(g.bounded(256));
    return b;
}

QByteArray htmlPage()
{
    return QByteArrayLiteral("<!DOCTYPE html>\n<html><head><title>404 Not Found</title></head>\n"
                             "<body><h1>Not Found</h1><p>The requested URL was not found on this server.</p>"
                             "</body></html>\n");
}

void damagePage(const QString &path, int page, quint32 seed)
{
    QByteArray all = readFile(path);
    qint64 pageSize = qFromBigEndian<quint16>(reinterpret_cast<const uchar *>(all.constData()) + 16);
    // SQLite stores the page size as two big-endian bytes at offset 16, where 65536 does not fit
    // and is written as 1.
    if (pageSize == 1)
        pageSize = 65536;
    const QByteArray junk = randomBytes(int(pageSize), seed);
    const qint64 at = (page - 1) * pageSize;
    // Pages count from 1, so page 2 of 4096 bytes covers offsets 4096 to 8191. A page not wholly
    // inside the file leaves the content unchanged.
    if (at + pageSize <= all.size())
        all.replace(at, pageSize, junk);
    writeFile(path, all);
}

void breakStore(const QString &path, const QString &kind, const QString &arg)
{
    // toUInt gives 0 for text such as "25%" or a table name; those kinds do not use seed.
    const quint32 seed = arg.toUInt();
    if (kind == QLatin1String("cut")) {
        const qint64 size = readFile(path).size();
        truncate(path, arg.endsWith(u'%') ? size * arg.chopped(1).toInt() / 100 : arg.toLongLong());
    } else if (kind == QLatin1String("random")) {
        writeFile(path, randomBytes(int(512 + seed * 1531 % 70000), seed));
    } else if (kind == QLatin1String("header+random")) {
        // The length 16 takes in the literal's terminating zero, which is part of the SQLite
        // header string.
        writeFile(path, QByteArray("SQLite format 3", 16) + randomBytes(int(4096 * (1 + seed % 4)), seed));
    } else if (kind == QLatin1String("html")) {
        writeFile(path, htmlPage());
    } else if (kind == QLatin1String("foreign")) {
        QFile::remove(path);
        sql::Database(path).exec(QStringLiteral("CREATE TABLE Customers (ID INTEGER PRIMARY KEY, Name TEXT); "
                                                "INSERT INTO Customers (Name) VALUES ('Ann');"));
    } else if (kind == QLatin1String("drop-table")) {
        sql::Database(path).exec(QStringLiteral("DROP TABLE \"%1\";").arg(arg));
    } else if (kind == QLatin1String("drop-column")) {
        const QStringList tc = arg.split(u'.');
        sql::Database(path).exec(QStringLiteral("ALTER TABLE \"%1\" DROP COLUMN \"%2\";").arg(tc[0], tc[1]));
    } else if (kind == QLatin1String("sql")) {
        sql::Database(path).exec(arg);
    } else if (kind == QLatin1String("damage")) {
        damagePage(path, int(seed), seed * 7 + 1);
    } else if (kind == QLatin1String("junk-journal")) {
        // The store itself is untouched; only the journal beside it is written, 2048 bytes for
        // seed 1.
        writeFile(path + QStringLiteral("-journal"), randomBytes(1024 * int(1 + seed % 3), seed));
    } else if (kind == QLatin1String("folder")) {
        QFile::remove(path);
        QDir().mkpath(path);
    }
}

} // namespace malformed
