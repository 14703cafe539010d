/*
 * Runs the sql wrapper classes against a real SQLite file: binding and reading values,
 * transactions, errors and protection of the schema. Before each test function and each data row,
 * init() builds a new database holding one known row, so cases cannot affect one another. The
 * tests open their own connections through m_path, and the expected ids, row counts and constraint
 * failures all rest on that first row.
 */
#include "data/sqlite/Sqlite.h"

#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

class TestSqlite : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void bindRoundTrip_data();
    void bindRoundTrip();
    void transaction_data();
    void transaction();
    void errorsCarryEngineMessage_data();
    void errorsCarryEngineMessage();
    void schemaIsProtected();

private:
    // Owns the folder of the current case; replacing it deletes the previous folder with its
    // database.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestSqlite::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("t.db"));
    sql::Database db(m_path);
    // V has no declared type, so SQLite stores a value as it was bound and typeof(V) reveals the
    // binding. ID 1 and the name 'first' are what later cases collide with.
    db.exec(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, V, Name TEXT UNIQUE);"
                           "INSERT INTO T (ID, V, Name) VALUES (1, 'one', 'first');"));
}

void TestSqlite::bindRoundTrip_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("storedType");
    QTest::newRow("null") << QVariant() << "null";
    // 2 to the power 40 does not fit in 32 bits, so a narrowed bind or read would show.
    QTest::newRow("integer") << QVariant(qint64(1) << 40) << "integer";
    QTest::newRow("bool") << QVariant(true) << "integer";
    QTest::newRow("double") << QVariant(2.5) << "real";
    // Pasted into the SQL text, this value would break the statement; as a bound parameter it must
    // come back unchanged.
    QTest::newRow("quotes") << QVariant(QStringLiteral("O'Brien \"Hall\"; DROP TABLE T")) << "text";
    QTest::newRow("cyrillic") << QVariant(QStringLiteral("Этаж 1")) << "text";
    // Empty text must stay text and not turn into NULL.
    QTest::newRow("empty text") << QVariant(QStringLiteral("")) << "text";
    // The length is given because the first byte is zero and would otherwise end the array at
    // once.
    QTest::newRow("blob with zeros") << QVariant(QByteArray("\0\1\2\xff", 4)) << "blob";
}

void TestSqlite::bindRoundTrip()
{
    QFETCH(QVariant, value);
    QFETCH(QString, storedType);
    sql::Database db(m_path);
    {
        sql::Statement ins(db, QStringLiteral("INSERT INTO T (V) VALUES (?)"));
        ins.bind(1, value).run();
    }
    sql::Statement sel(db, QStringLiteral("SELECT V, typeof(V) FROM T WHERE ID=?"));
    // The id belongs to this connection's last insert, so the select must use the same db; here it
    // is 2.
    sel.bind(1, db.lastInsertId());
    QVERIFY(sel.step());
    QCOMPARE(sel.text(1), storedType);
    // NULL is checked by its own test, and a bool comes back as the integer 1 because SQLite has
    // no boolean storage type; the other values must match as whole variants.
    if (storedType == QLatin1String("null"))
        QVERIFY(sel.isNull(0));
    else if (value.typeId() == QMetaType::Bool)
        QCOMPARE(sel.int64(0), 1);
    else
        QCOMPARE(sel.value(0), value);
}

void TestSqlite::transaction_data()
{
    QTest::addColumn<bool>("raise");
    QTest::addColumn<bool>("explicitCommit");
    QTest::addColumn<qint64>("rows");
    QTest::newRow("scope end commits") << false << false << qint64(2);
    QTest::newRow("explicit commit") << false << true << qint64(2);
    QTest::newRow("exception rolls back") << true << false << qint64(1);
}

void TestSqlite::transaction()
{
    QFETCH(bool, raise);
    QFETCH(bool, explicitCommit);
    QFETCH(qint64, rows);
    sql::Database db(m_path);
    try {
        // Leaving the try block ends the transaction: a normal exit commits, while an exception
        // rolls back during unwinding, before the catch body runs.
        sql::Transaction tr(db);
        db.exec(QStringLiteral("INSERT INTO T (V) VALUES ('two')"));
        if (raise)
            db.exec(QStringLiteral("INSERT INTO T (Name) VALUES ('first')")); // unique violation
        if (explicitCommit)
            tr.commit();
    } catch (const EDatabaseError &) {
        // An exception in a row that expects none fails here. If the duplicate name were accepted
        // instead, the count below would be 3 and not 1.
        QVERIFY(raise);
    }
    // A second connection sees only committed data, so the count shows what really reached the
    // database.
    sql::Database other(m_path);
    sql::Statement st(other, QStringLiteral("SELECT count(*) FROM T"));
    QVERIFY(st.step());
    QCOMPARE(st.int64(0), rows);
    // no transaction left open on the first connection
    db.exec(QStringLiteral("BEGIN; COMMIT;"));
}

void TestSqlite::errorsCarryEngineMessage_data()
{
    QTest::addColumn<QString>("sqlText");
    QTest::addColumn<bool>("prepared");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("code");
    QTest::newRow("missing table") << "SELECT * FROM Nope" << true << "no such table: Nope" << SQLITE_ERROR;
    QTest::newRow("missing column") << "SELECT Nope FROM T" << true << "no such column: Nope" << SQLITE_ERROR;
    QTest::newRow("syntax") << "SELEC 1" << false << "syntax error" << SQLITE_ERROR;
    // This row and the next share their message text; only the extended result code tells the
    // unique column from the primary key.
    QTest::newRow("unique") << "INSERT INTO T (Name) VALUES ('first')" << true << "UNIQUE constraint failed"
                            << SQLITE_CONSTRAINT_UNIQUE;
    QTest::newRow("primary key") << "INSERT INTO T (ID) VALUES (1)" << false << "UNIQUE constraint failed"
                                 << SQLITE_CONSTRAINT_PRIMARYKEY;
}

void TestSqlite::errorsCarryEngineMessage()
{
    QFETCH(QString, sqlText);
    QFETCH(bool, prepared);
    QFETCH(QString, message);
    QFETCH(int, code);
    sql::Database db(m_path);
    try {
        if (prepared) {
            sql::Statement st(db, sqlText);
            st.run();
        } else {
            db.exec(sqlText);
        }
        QFAIL("no error raised");
    } catch (const EDatabaseError &e) {
        // Only a part is compared, since SQLite adds details such as the table and column that
        // failed.
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        QCOMPARE(e.code(), code);
    }
}

void TestSqlite::schemaIsProtected()
{
    sql::Database db(m_path);
    db.exec(QStringLiteral("PRAGMA writable_schema=ON"));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, db.exec(QStringLiteral("UPDATE sqlite_schema SET sql='' WHERE name='T'")));
    sql::Statement st(db, QStringLiteral("SELECT count(*) FROM T"));
    QVERIFY(st.step());
}

QTEST_GUILESS_MAIN(TestSqlite)
#include "tst_sqlite.moc"
