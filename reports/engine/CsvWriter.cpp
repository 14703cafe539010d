/*
 * Turns the filled report tables into the bytes of a CSV file, either one row per article or one
 * per article within its floor and room. CsvBytes moves the cursors of the DM1 tables, the small
 * helpers turn the current record into cells, and CsvRecord joins the cells into a line. The
 * helpers depend on where the walk has placed the cursor and never move it. The report data must
 * be connected before the call, while tables that are still closed are opened here.
 */
#include "reports/engine/CsvWriter.h"

#include "data/DBUnit.h"
#include "data/ExportText.h"
#include "data/dataset/FieldFormat.h"
#include "reports/engine/PdfWriter.h"

#include <QLocale>

#include <stdexcept>

namespace report {

namespace {

// Reads the decimal character once per file, so the number cells and the separator chosen from it
// cannot disagree.
struct Numbers {
    QChar point = FieldFormat::decimalPoint();

    QString plain(double v) const { return FieldFormat::general(v, point); }
    // QString::number writes a point in every locale, so it is swapped afterwards: 12.5 becomes
    // 12,50 where the decimal character is a comma.
    QString fixed2(double v) const { return QString::number(v, 'f', 2).replace(u'.', point); }
};

QString text(TTable *t, const char *field) { return t->fieldByName(QLatin1String(field))->asString(); }

/// A text cell: what a spreadsheet shows as text, never as a formula.
QString textCell(TTable *t, const char *field) { return exporttext::CsvText(text(t, field)); }

/// A stored number, or nothing when the field is empty or no number.
bool number(TTable *t, const char *field, double &out)
{
    const QString s = text(t, field).trimmed();
    if (s.isEmpty())
        return false;
    bool ok = false;
    // Stored numbers are parsed by the C locale, whatever decimal character the user has set for
    // output.
    out = QLocale::c().toDouble(s, &ok);
    return ok;
}

QString numberText(TTable *t, const char *field, const Numbers &n)
{
    double v = 0;
    // a number stays a number (a negative one too); whatever else is stored there is text
    return number(t, field, v) ? n.plain(v) : textCell(t, field);
}

// Multiplies the value of one piece by the number of pieces, 18.5 and 4 giving 74. If either is
// missing the cell stays empty, because a 0 would read as a real total.
QString total(TTable *t, const char *each, const char *pieces, const Numbers &n)
{
    double a = 0, b = 0;
    return number(t, each, a) && number(t, pieces, b) ? n.plain(a * b) : QString();
}

// The nine cells must stay in the order of articleTitles, as nothing but the position ties a cell
// to its heading.
QStringList articleFields(TTable *t, const char *piecesField, const Numbers &n)
{
    return {textCell(t, "SKU"),
            textCell(t, "Name"),
            textCell(t, "Socket"),
            numberText(t, "PowerLED", n),
            numberText(t, "Lumens", n),
            numberText(t, "Color", n),
            numberText(t, piecesField, n),
            total(t, "PowerLED", piecesField, n),
            total(t, "Lumens", piecesField, n)};
}

const QStringList &articleTitles()
{
    static const QStringList titles{
        QStringLiteral("Article number"), QStringLiteral("Name"),          QStringLiteral("Socket"),
        QStringLiteral("Power (W)"),      QStringLiteral("Luminous flux (lm)"), QStringLiteral("Colour (K)"),
        QStringLiteral("Pieces"),         QStringLiteral("Total power (W)"),    QStringLiteral("Total luminous flux (lm)")};
    return titles;
}

} // namespace

// If a comma also separated the fields, a cell such as 12,50 would fall apart into two.
QChar CsvSeparator(QChar decimalPoint) { return decimalPoint == u',' ? u';' : u','; }

QByteArray CsvBytes(ReportKind kind)
{
    if (!DM1 || !DM1->FDConnection4->connected())
        throw std::runtime_error("The bill of materials needs the report data: prepare the report again.");
    const Numbers n;
    const QChar sep = CsvSeparator(n.point);
    QString csv;
    const auto row = [&csv, sep](const QStringList &fields) { csv += exporttext::CsvRecord(fields, sep) + QStringLiteral("\r\n"); };

    if (kind == ReportKind::Simple) {
        TTable *q = DM1->SimpleReportQuery;
        if (!q->active())
            q->open();
        row(articleTitles());
        for (q->first(); !q->eof() && !q->isEmpty(); q->next())
            row(articleFields(q, "Qantiity", n));
        q->first();
    } else {
        TTable *floors = DM1->Detailed1Report, *rooms = DM1->Detailed2Report, *articles = DM1->Detailed3Report;
        for (TTable *t : {floors, rooms, articles})
            if (!t->active())
                t->open();
        row(QStringList{QStringLiteral("Floor"), QStringLiteral("Room"), QStringLiteral("Area (m²)"),
                        QStringLiteral("Norm (lx)"), QStringLiteral("Reached (lx)")} +
            articleTitles());
        // No filter is set here: the walk relies on the rooms and articles tables following the
        // current record of the table above them.
        for (floors->first(); !floors->eof() && !floors->isEmpty(); floors->next()) {
            for (rooms->first(); !rooms->eof() && !rooms->isEmpty(); rooms->next()) {
                // An empty or unreadable room value leaves its variable at 0 and is written as
                // zero with two decimals, unlike the article cells, which stay empty or keep their
                // text.
                double area = 0, lux = 0, reached = 0;
                number(rooms, "Area", area);
                number(rooms, "Luxes", lux);
                number(rooms, "LuxesSelect", reached);
                const QStringList roomFields{textCell(floors, "Floor"), textCell(rooms, "Room"), n.fixed2(area),
                                             n.fixed2(lux), n.fixed2(reached)};
                // a room without articles is not printed, so it has no row either
                for (articles->first(); !articles->eof() && !articles->isEmpty(); articles->next())
                    row(roomFields + articleFields(articles, "Quantiity", n));
            }
        }
        floors->first();
    }
    // The three leading bytes are the UTF-8 byte-order mark, by which spreadsheets recognise the
    // encoding of characters such as the ² in the header.
    return QByteArrayLiteral("\xEF\xBB\xBF") + csv.toUtf8();
}

void WriteCsv(ReportKind kind, const QString &path) { WriteFileAtomically(path, CsvBytes(kind)); }

} // namespace report
