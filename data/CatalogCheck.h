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

/// What can be told without reading the whole file: missing, a folder, and
/// the download's own check (header, size, Products columns).
CatalogProblems CatalogQuickProblems(const QString &path, QString (*fileCheck)(const QString &));

/// Before a project opens its catalogue: the quick check only. A fault is
/// raised as an EDatabaseError naming the file.
void CheckCatalogAtOpen(const QString &path, QString (*fileCheck)(const QString &), QWidget *parent);

/// When the user chooses a catalogue: the whole check (every page, every
/// figure). A fault is raised naming the file; doubts are shown in one warning.
void CheckChosenCatalog(const QString &path, QString (*fileCheck)(const QString &), QWidget *parent);
