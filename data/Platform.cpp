/*
 * Opens documents, web addresses and a calculator through the desktop, reporting failure by
 * returning false.
 */
#include "data/Platform.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

bool ShellOpen(const QString &target)
{
    if (target.trimmed().isEmpty())
        return false;
    QUrl url;
    if (QFileInfo::exists(target))
        url = QUrl::fromLocalFile(target);
    else
        url = QUrl::fromUserInput(target.trimmed());
    if (!url.isValid())
        return false;
    return QDesktopServices::openUrl(url);
}

QStringList CalculatorCandidates()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("calc.exe")};
#else
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
            QStringLiteral("mate-calc"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
#endif
}

bool StartCalculator()
{
    for (const QString &name : CalculatorCandidates()) {
        const QString exe = QStandardPaths::findExecutable(name);
        // The first program found decides the result; if it fails to start, later names aren't
        // tried.
        if (!exe.isEmpty())
            return QProcess::startDetached(exe, {});
    }
    return false;
}
