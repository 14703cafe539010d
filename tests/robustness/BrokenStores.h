#pragma once

#include <QString>
#include <QStringList>
#include <QtTest>

/// Rows ("kind", "arg") for malformed::breakStore that any SQLite store can
/// take: cut at many places, random bytes, a web page, a foreign database,
/// damaged pages and garbage journals; then each column of table dropped.
inline void addGeneralBreaks(const QString &table, const QStringList &columns)
{
    for (const char *at : {"1", "15", "16", "99", "100", "101", "512", "1000", "1024", "2048", "4095", "4096",
                           "4097", "5000", "10%", "25%", "50%", "75%", "90%", "-512", "-1"})
        QTest::addRow("cut to %s", at) << "cut" << QString::fromLatin1(at);
    for (int seed = 1; seed <= 6; ++seed)
        QTest::addRow("random bytes %d", seed) << "random" << QString::number(seed);
    for (int seed = 1; seed <= 3; ++seed)
        QTest::addRow("header then random bytes %d", seed) << "header+random" << QString::number(seed);
    QTest::newRow("HTML page") << "html" << QString();
    QTest::newRow("foreign database") << "foreign" << QString();
    for (int page = 1; page <= 3; ++page)
        QTest::addRow("damaged page %d", page) << "damage" << QString::number(page);
    for (int seed = 1; seed <= 2; ++seed)
        QTest::addRow("garbage journal %d", seed) << "junk-journal" << QString::number(seed);
    QTest::newRow("folder in its place") << "folder" << QString();
    QTest::addRow("table %s missing", qPrintable(table)) << "drop-table" << table;
    for (const QString &c : columns)
        QTest::addRow("column %s missing", qPrintable(c)) << "drop-column" << table + u'.' + c;
}
