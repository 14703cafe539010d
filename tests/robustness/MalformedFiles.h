#pragma once

#include <QByteArray>
#include <QString>

/// Malformed and unusual files made from sound ones, for the open paths.
namespace malformed {

QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);
/// The first n bytes of the file (n < 0: all but -n bytes).
void truncate(const QString &path, qint64 n);
/// Seeded random bytes, the same for the same seed.
QByteArray randomBytes(int size, quint32 seed);
/// A web server's error page, as a download address may answer.
QByteArray htmlPage();
/// Overwrites one page of an SQLite file (1-based) with seeded garbage,
/// keeping the header and the size: the file looks whole but is damaged.
void damagePage(const QString &path, int page, quint32 seed);

/// Breaks a sound SQLite file in one of the ways a store arrives broken:
/// "cut" arg bytes kept ("N%": that share of the file), "random" (seed),
/// "header+random" (a valid header, then seeded bytes), "html", "foreign"
/// (another program's database), "drop-table" arg, "drop-column"
/// "Table.Column", "sql" arg (a script on the file), "damage" (page arg),
/// "junk-journal" (seeded garbage beside it as its journal), "folder".
void breakStore(const QString &path, const QString &kind, const QString &arg);

} // namespace malformed
