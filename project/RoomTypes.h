#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

/// One entry of a room-type list: the text stored in Type_Room and its lux norm.
struct RoomType {
    QString text;
    double norm;
};

/// One wall class: the text stored in WallColor and its coefficient (WallColorK).
struct WallClass {
    QString text;
    double coefficient;
};

/// The room types of each project kind, in the order the boxes list them.
const QVector<RoomType> &HomeRoomTypes();
const QVector<RoomType> &OfficeRoomTypes();
const QVector<RoomType> &IndustryRoomTypes();
/// The wall classes, the same for every kind.
const QVector<WallClass> &WallClasses();

/// The room-type list of a kind ("NewHome", "NewOffice", "NewIndustry"); empty for any other text.
const QVector<RoomType> &RoomTypesOfKind(const QString &kind);
/// The entry new rooms of a kind start with: the first of its list, "Production hall" for industry.
std::optional<RoomType> DefaultRoomType(const QString &kind);

/// The norm of the entry whose text equals text exactly (case and spaces included).
std::optional<double> NormOf(const QVector<RoomType> &list, const QString &text);
/// The coefficient of the wall class whose text equals text exactly.
std::optional<double> WallCoefficientOf(const QString &text);

/// Luminous flux per m² of floor a room needs: its type's factor (exact,
/// case-sensitive names; 2 for an unknown text), 10 % more per metre of height
/// above 3 m (home, office) or 10 m (industry).
double RequirementFactor(const QString &type, const QString &kind, double height);

QStringList RoomTypeTexts(const QVector<RoomType> &list);
QStringList WallClassTexts();
