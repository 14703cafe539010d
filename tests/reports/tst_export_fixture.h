#pragma once

// Fixture projects for the export tests, written straight into project files
// of the program's own schema: two active floors and an inactive one, a room
// without articles, an article without picture, Cyrillic and apostrophes in
// names; or one room with a list long enough for three pages.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace exporttest {

struct Article {
    QString sku, name, socket;
    double power = 0, lumens = 0;
    int color = 0, quantity = 0;
    bool picture = true;
};

struct Room {
    QString name, info;
    double area = 0, vol = 0, lux = 0, luxSelect = 0;
    bool active = true;
    QVector<Article> articles;
};

struct Floor {
    QString name, info;
    bool active = true;
    QVector<Room> rooms;
};

struct Project {
    QString kind; ///< "NewHome", "NewOffice", "NewIndustry"
    QString name;
    QVector<Floor> floors;
};

/// The mixed project of a kind (see above).
Project MixedProject(const QString &kind);
/// One floor, one room, `articles` distinct articles.
Project LongProject(int articles);

/// Writes the project file.
void WriteProject(const Project &project, const QString &path);

/// What the simple report lists: distinct articles of the active rooms of
/// active floors, ascending article number, pieces summed.
QVector<Article> SimpleRows(const Project &project);

/// Runs a program; its exit code, with its output and error output.
struct Run {
    int exitCode = -1;
    QByteArray out, err;
};
Run RunProgram(const QString &program, const QStringList &args, const QStringList &unsetEnv = {});

} // namespace exporttest
