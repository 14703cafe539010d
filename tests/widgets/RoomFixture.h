#pragma once

#include "data/dataset/Connection.h"
#include "data/dataset/Table.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QWidget>

/// A real SQLite file with five rooms and two lamps, opened through table objects.
struct RoomFixture {
    RoomFixture();

    /// The value the file holds now, read through a separate connection.
    QVariant stored(const QString &sqlText) const;
    QVariant storedRoom(int id, const QString &column) const;

    QTemporaryDir dir;
    QString path;
    TConnection conn{QStringLiteral("Conn")};
    TTable rooms{QStringLiteral("Rooms")};
    TTable lamps{QStringLiteral("Lamps")};
    TDataSource dsRooms{QStringLiteral("dsRooms")};
    TDataSource dsLamps{QStringLiteral("dsLamps")};
};

/// A shown, active top-level window for focus-driven tests.
bool showActive(QWidget *w);
