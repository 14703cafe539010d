#pragma once

// The bill of materials as CSV, read from the report tables the last data
// walk filled: UTF-8 with a byte-order mark, a header row with units, fields
// quoted as RFC 4180 asks, the user's decimal separator and ";" between
// fields where that separator is a comma. Text cells never start like a
// formula (see exporttext::CsvText); numbers are written as numbers.

#include "reports/ReportData.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

namespace report {

/// The field separator that goes with a decimal separator.
QChar CsvSeparator(QChar decimalPoint);

/// Simple report: one row per distinct article of the grouped query (article
/// number, name, socket, power, luminous flux, colour, pieces, total power,
/// total luminous flux). Detailed report: one row per floor, room and article,
/// with the room's area, norm and reached illuminance before the article.
QByteArray CsvBytes(ReportKind kind);

/// Writes CsvBytes(kind) through a temporary file renamed into place.
void WriteCsv(ReportKind kind, const QString &path);

} // namespace report
