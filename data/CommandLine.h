#pragma once

#include <QString>
#include <QStringList>

// Checks shared by the commands that run without a window (--report, --summary).

/// An option that takes a value but is followed by an option instead
/// ("--summary --report p", "--pdf -- p"): the error text, empty when every
/// such option has a value. Arguments after "--" are never options; a value
/// that starts with "-" is given as --option=VALUE.
QString OptionValueProblem(const QStringList &arguments, const QStringList &valueOptions);

/// The files a command must never write over: the files it reads, the
/// program's own stores (settings, report database, catalogue, the summary
/// settings) with the journals SQLite keeps beside them, project locks and the
/// program itself.
QStringList ProtectedFiles(const QStringList &inputs);
/// Why a command may not write `target`: it is, through links and relative
/// paths, one of ProtectedFiles(inputs). Empty when it may.
QString OverwriteProblem(const QString &target, const QStringList &inputs);
