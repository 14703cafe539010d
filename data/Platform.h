#pragma once

#include <QString>
#include <QStringList>

/// Hands a document path or a web address to the desktop's default handler.
/// Returns false when nothing could take it (callers stay silent).
bool ShellOpen(const QString &target);
/// Starts the desktop's calculator (found on the PATH; calc.exe on Windows).
bool StartCalculator();
/// The calculator programs looked for on the PATH, in order.
QStringList CalculatorCandidates();
