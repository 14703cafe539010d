#pragma once

// What every writer of texts to a file (PDF, RTF, CSV) does to a text before
// it writes it: one rule for all of them, so a name that comes from a project,
// a catalogue or a saved report reads the same in every format.

#include <QChar>
#include <QString>
#include <QStringList>

namespace exporttext {

/// The text without NUL and the other control characters (C0, DEL, C1); tab
/// and line feed stay, they are the text's own layout. A carriage return goes
/// too: a CR LF pair becomes the line feed the layout breaks at.
QString CleanText(const QString &text);

/// A text cell of a CSV file: cleaned, and with a leading ' when it starts
/// like a formula (=, +, -, @, tab or CR), so that a spreadsheet shows it as
/// the text it is and never evaluates it. Numbers do not go through here.
QString CsvText(const QString &text);

/// One CSV record (without its line end): fields quoted as RFC 4180 asks.
/// The fields are written as given: text cells come from CsvText().
QString CsvRecord(const QStringList &fields, QChar separator);

} // namespace exporttext
