#include "tests/robustness/MalformedFiles.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>

namespace malformed {

QByteArray readFile(const QString &path)
{
    QFile f(path);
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
    if (pageSize == 1)
        pageSize = 65536;
    const QByteArray junk = randomBytes(int(pageSize), seed);
    const qint64 at = (page - 1) * pageSize;
    if (at + pageSize <= all.size())
        all.replace(at, pageSize, junk);
    writeFile(path, all);
}

} // namespace malformed
