/*
 * Checks FieldFormat in both directions: numbers to text, with and without a mask, and text back
 * to numbers. Each slot ending in _data builds a table, and Qt Test runs the slot it belongs to
 * once per row, which reads its columns with QFETCH. A new case is therefore usually just a new
 * row.
 */
#include "data/dataset/FieldFormat.h"

#include <QTest>

class TestFieldFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void format_data();
    void format();
    void general_data();
    void general();
    void parse_data();
    void parse();
};

void TestFieldFormat::format_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<double>("value");
    QTest::addColumn<QChar>("point");
    QTest::addColumn<QString>("expected");
    const QChar dot(u'.');
    QTest::newRow("metres") << "0.00 m" << 4.0 << dot << "4.00 m";
    QTest::newRow("square metres") << "0.00 m2" << 20.0 << dot << "20.00 m2";
    // A # place shows nothing when it has nothing to show: 0.5 loses its leading zero, 4.0 loses
    // the point as well, and 0.0 becomes an empty string.
    QTest::newRow("optional half") << "#.##" << 0.5 << dot << ".5";
    QTest::newRow("optional whole") << "#.##" << 4.0 << dot << "4";
    QTest::newRow("optional rounds") << "#.##" << 4.256 << dot << "4.26";
    QTest::newRow("optional zero") << "#.##" << 0.0 << dot << "";
    QTest::newRow("one optional") << "#.#" << 2.5 << dot << "2.5";
    QTest::newRow("lux") << "0.00 lx" << 750.0 << dot << "750.00 lx";
    QTest::newRow("lux optional") << "#.## lx" << 303.0303 << dot << "303.03 lx";
    // 353.535 is a tie in decimal that a double cannot hold exactly; the row demands 353.54
    // whichever side the stored value falls on.
    QTest::newRow("lux half up") << "#.## lx" << 353.535 << dot << "353.54 lx";
    QTest::newRow("watts") << "0.00 W" << 5.0 << dot << "5.00 W";
    QTest::newRow("kelvin") << "# k" << 3000.0 << dot << "3000 k";
    QTest::newRow("negative") << "0.00 m" << -4.5 << dot << "-4.50 m";
    // The sign has to be decided after rounding, or this would read "-0.00".
    QTest::newRow("negative rounds to zero") << "0.00" << -0.001 << dot << "0.00";
    // The mask is written with a point even here; only the output takes the comma.
    QTest::newRow("comma") << "0.00 m" << 4.25 << QChar(u',') << "4,25 m";
}

void TestFieldFormat::format()
{
    QFETCH(QString, mask);
    QFETCH(double, value);
    QFETCH(QChar, point);
    QFETCH(QString, expected);
    QCOMPARE(FieldFormat(mask).format(value, point), expected);
}

void TestFieldFormat::general_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("integer") << 5940.0 << "5940";
    QTest::newRow("decimal") << 1.1 << "1.1";
    // The sum is 0.30000000000000004 as a double, so printing all 17 significant digits would fail
    // this row.
    QTest::newRow("binary noise") << 0.1 + 0.2 << "0.3";
    QTest::newRow("negative") << -2.75 << "-2.75";
}

void TestFieldFormat::general()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(FieldFormat::general(value, u'.'), expected);
    // A format built without a mask must give the same text as general().
    QCOMPARE(FieldFormat().format(value, u'.'), expected);
}

void TestFieldFormat::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("point");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("point") << "2.5" << QChar(u'.') << true << 2.5;
    QTest::newRow("comma locale") << "2,5" << QChar(u',') << true << 2.5;
    QTest::newRow("point in comma locale") << "2.5" << QChar(u',') << true << 2.5;
    QTest::newRow("spaces") << " 7 " << QChar(u'.') << true << 7.0;
    QTest::newRow("letters") << "abc" << QChar(u'.') << false << 0.0;
}

void TestFieldFormat::parse()
{
    QFETCH(QString, text);
    QFETCH(QChar, point);
    QFETCH(bool, ok);
    QFETCH(double, value);
    double out = 0;
    QCOMPARE(FieldFormat::parse(text, &out, point), ok);
    // A rejected text is checked by the return value alone, so the 0.0 in the "letters" row is
    // never compared.
    if (ok)
        QCOMPARE(out, value);
}

QTEST_GUILESS_MAIN(TestFieldFormat)
#include "tst_fieldformat.moc"
