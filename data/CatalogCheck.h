#pragma once

#include <QString>
#include <QStringList>

class QWidget;

/// What is wrong with the catalogue at path before it is opened. fault: it
/// cannot serve (missing, a folder, not a catalogue, damaged), one text;
/// doubts: it opens, but its articles cannot be trusted as they are (no rows,
/// figures that are NULL or not numbers), one text each.
struct CatalogProblems {
    QString fault;
    QStringList doubts;
};

/// fileCheck is the download's own check (header, size, Products columns);
/// empty when the file passes it.
CatalogProblems CatalogOpenProblems(const QString &path, QString (*fileCheck)(const QString &));

/// Runs the check once per version of the file: a fault is raised as an
/// EDatabaseError naming the file, doubts are shown in one warning over parent.
void CheckCatalogAtOpen(const QString &path, QString (*fileCheck)(const QString &), QWidget *parent);
