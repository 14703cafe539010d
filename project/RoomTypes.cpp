/*
 * Keeps the fixed tables of room types for each building kind and of wall classes, and answers
 * lookups on them by display text. Each table is a function-local static built on first use and
 * returned by const reference, so callers may keep the reference while the program runs.
 * RequirementFactor does not read the norms in these lists: it takes a base value from a second
 * table keyed by the same names, then raises it for tall rooms. A room type added or renamed in a
 * list therefore needs the same change in that second table.
 */
#include "project/RoomTypes.h"

#include "data/Globals.h"

#include <QHash>

const QVector<RoomType> &HomeRoomTypes()
{
    // Order matters: DefaultRoomType takes the entry at index 0, and RoomTypeTexts hands the names
    // out in this order.
    static const QVector<RoomType> list{
        {QStringLiteral("Living room"), 300}, {QStringLiteral("Kitchen"), 300}, {QStringLiteral("Bedroom"), 200},
        {QStringLiteral("Cabinet"), 400},     {QStringLiteral("Children"), 300}, {QStringLiteral("Bathroom"), 200},
        {QStringLiteral("Toilet"), 200},      {QStringLiteral("Antre"), 200},    {QStringLiteral("Other room"), 300},
    };
    return list;
}

const QVector<RoomType> &OfficeRoomTypes()
{
    static const QVector<RoomType> list{
        {QStringLiteral("Standart office room"), 500},
        {QStringLiteral("Reception room"), 300},
        {QStringLiteral("Room for copying and printing"), 300},
        {QStringLiteral("Room for CAD Drawing"), 750},
        {QStringLiteral("Room for conferences"), 500},
        {QStringLiteral("Archive room"), 200},
        {QStringLiteral("Other room"), 500},
    };
    return list;
}

const QVector<RoomType> &IndustryRoomTypes()
{
    // The default for this kind is the entry at index 1, so inserting a row above it changes the
    // default.
    static const QVector<RoomType> list{
        {QStringLiteral("Warehouses"), 100},
        {QStringLiteral("Production hall"), 300},
        {QStringLiteral("Welding hall"), 300},
        {QStringLiteral("Electrical hall"), 300},
        {QStringLiteral("Areas for packaging and dispatch"), 300},
        {QStringLiteral("General Machining hall"), 300},
        {QStringLiteral("Metallurgical industry"), 300},
        {QStringLiteral("Control panels hall"), 400},
        {QStringLiteral("Fine Machining hall"), 500},
        {QStringLiteral("Painting, varnishing hall"), 500},
        {QStringLiteral("Weaving workshop"), 500},
    };
    return list;
}

const QVector<WallClass> &WallClasses()
{
    static const QVector<WallClass> list{
        {QStringLiteral("Wall - Light"), 1.0},
        {QStringLiteral("Wall - Medium"), 1.1},
        {QStringLiteral("Wall - Dark"), 1.2},
    };
    return list;
}

const QVector<RoomType> &RoomTypesOfKind(const QString &kind)
{
    // Static because the function returns a reference; a local empty list would be destroyed on
    // return. An unknown kind thus yields a valid list with no entries.
    static const QVector<RoomType> none;
    if (kind == KindHome)
        return HomeRoomTypes();
    if (kind == KindOffice)
        return OfficeRoomTypes();
    if (kind == KindIndustry)
        return IndustryRoomTypes();
    return none;
}

std::optional<RoomType> DefaultRoomType(const QString &kind)
{
    if (kind == KindHome)
        return HomeRoomTypes().at(0);
    if (kind == KindOffice)
        return OfficeRoomTypes().at(0);
    // Production hall with norm 300, not the first entry, Warehouses with 100.
    if (kind == KindIndustry)
        return IndustryRoomTypes().at(1);
    return std::nullopt;
}

// Exact, case-sensitive match. The list must fit the building kind, because "Other room" has norm
// 300 for home and 500 for office. No match gives nullopt, which callers can tell apart from a
// number.
std::optional<double> NormOf(const QVector<RoomType> &list, const QString &text)
{
    for (const RoomType &t : list)
        if (t.text == text)
            return t.norm;
    return std::nullopt;
}

std::optional<double> WallCoefficientOf(const QString &text)
{
    for (const WallClass &w : WallClasses())
        if (w.text == text)
            return w.coefficient;
    return std::nullopt;
}

// Keeps the list's order, so a position in the result is also the index of the room type in the
// list.
QStringList RoomTypeTexts(const QVector<RoomType> &list)
{
    QStringList out;
    for (const RoomType &t : list)
        out << t.text;
    return out;
}

QStringList WallClassTexts()
{
    QStringList out;
    for (const WallClass &w : WallClasses())
        out << w.text;
    return out;
}

/// Luminous flux per m² of floor by room type; exact, case-sensitive names.
static double typeFactor(const QString &type, const QString &kind)
{
    static const QHash<QString, double> factors{
        {QStringLiteral("Living room"), 270},
        {QStringLiteral("Kitchen"), 270},
        {QStringLiteral("Bedroom"), 180},
        {QStringLiteral("Cabinet"), 360},
        {QStringLiteral("Children"), 270},
        {QStringLiteral("Bathroom"), 180},
        {QStringLiteral("Toilet"), 180},
        {QStringLiteral("Antre"), 180},
        {QStringLiteral("Standart office room"), 450},
        {QStringLiteral("Reception room"), 270},
        {QStringLiteral("Room for copying and printing"), 270},
        {QStringLiteral("Room for CAD Drawing"), 675},
        {QStringLiteral("Room for conferences"), 450},
        {QStringLiteral("Archive room"), 180},
        {QStringLiteral("Warehouses"), 90},
        {QStringLiteral("Production hall"), 270},
        {QStringLiteral("Welding hall"), 270},
        {QStringLiteral("Electrical hall"), 270},
        {QStringLiteral("Areas for packaging and dispatch"), 270},
        {QStringLiteral("General Machining hall"), 270},
        {QStringLiteral("Metallurgical industry"), 270},
        {QStringLiteral("Control panels hall"), 450},
        {QStringLiteral("Fine Machining hall"), 450},
        {QStringLiteral("Painting, varnishing hall"), 450},
        {QStringLiteral("Weaving workshop"), 450},
    };
    // Home and office share this name, so the text alone cannot select a value and the kind
    // decides before the table is consulted. Any kind other than home gets 450.
    if (type == QLatin1String("Other room"))
        return kind == KindHome ? 270 : 450;
    // A name missing from the table, including an empty one or one in different case, gets 2
    // without any error.
    return factors.value(type, 2);
}

/// 10 % more per metre above 3 m (home, office) or 10 m (industry).
static double raisedFactor(double factor, double height, const QString &kind)
{
    // Stays negative for an unknown kind, which fails the test below and leaves the factor
    // unchanged at every height.
    double threshold = -1;
    if (kind == KindHome || kind == KindOffice)
        threshold = 3;
    else if (kind == KindIndustry)
        threshold = 10;
    // The rise is linear on the base factor, not compounded, and part metres count. A home kitchen
    // 4.5 m high gives 270 + 1.5 * 0.1 * 270 = 310.5; at exactly 3 m it stays 270.
    if (threshold > 0 && height > threshold)
        return factor + (height - threshold) * 0.1 * factor;
    return factor;
}

// The kind is used twice: to settle "Other room" and to choose the height threshold. The wall
// coefficient is not included in the result.
double RequirementFactor(const QString &type, const QString &kind, double height)
{
    return raisedFactor(typeFactor(type, kind), height, kind);
}
