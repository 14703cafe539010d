/*
 * Builds small projects as plain value trees, stores them in SQLite project files and works out
 * from the same trees what the simple report should list. Expectations therefore come from the
 * structs and never from reading the database back. WriteProject walks floors, rooms and articles
 * from parent to child, because a child row needs the id its parent received on insertion.
 * SimpleRows applies the active flags that WriteProject merely stores, so inactive entries reach
 * the file and it is left to the report to drop them. RunProgram is independent of the projects
 * and collects the result of an external program.
 */
#include "tests/reports/tst_export_fixture.h"

#include "data/ProjectSchema.h"
#include "data/sqlite/Sqlite.h"

#include <QBuffer>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>

namespace exporttest {

namespace {

// Draws a coloured rectangle on white and returns it as PNG bytes. The hue is seed * 47 modulo
// 360, so seed 1 gives 47 and seed 8 gives 376 - 360 = 16; as 47 and 360 share no factor, hues
// repeat only after 360 seeds. Tests that look for pictures by size depend on the 120 x 90.
QByteArray picture(int seed)
{
    QImage img(120, 90, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(QRect(20, 15, 80, 60), QColor::fromHsv((seed * 47) % 360, 200, 200));
    // Painting must be finished before the image is encoded.
    p.end();
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

// The article number goes through Latin-1, so it must not hold Cyrillic; the name is a QString and
// may.
Article article(const char *sku, const QString &name, double power, double lumens, int color, int quantity,
                bool withPicture = true)
{
    return {QString::fromLatin1(sku), name, QStringLiteral("E27"), power, lumens, color, quantity, withPicture};
}

} // namespace

Project MixedProject(const QString &kind)
{
    Project p;
    p.kind = kind;
    p.name = QStringLiteral("Villa O'Neil – Вила");
    Floor ground{QStringLiteral("Ground floor"), QStringLiteral("Entrance level, O'Neil's hall"), true, {}};
    // A-100 stands here with 4 pieces and in the next room with 3, so the simple report has to
    // merge them into one row of 7, while the detailed one has it in both rooms.
    ground.rooms << Room{QStringLiteral("Living room"), QStringLiteral("South windows"), 24.5, 68.6, 150, 162.25,
                         true,
                         {article("A-100", QStringLiteral("Ceiling lamp"), 6.5, 806, 2700, 4),
                          article("B-200", QStringLiteral("Spot d'Arc"), 4, 350, 3000, 2, false)}};
    ground.rooms << Room{QStringLiteral("Кухня"), QStringLiteral("Плот и мивка"), 12, 33.6, 300, 310.5, true,
                         {article("A-100", QStringLiteral("Ceiling lamp"), 6.5, 806, 2700, 3),
                          article("C-300", QStringLiteral("Лента LED"), 12, 1200, 4000, 1)}};
    ground.rooms << Room{QStringLiteral("Storage"), QStringLiteral("No lights chosen"), 4, 10, 100, 0, true, {}};
    // The room inside is active, so nothing but the floor's flag can keep Z-999 out. Z-998 further
    // down is the opposite case, an inactive room on an active floor.
    Floor attic{QStringLiteral("Attic"), QStringLiteral("Not part of the report"), false, {}};
    attic.rooms << Room{QStringLiteral("Hidden room"), QString(), 9, 20, 100, 100, true,
                        {article("Z-999", QStringLiteral("Never listed"), 1, 10, 2700, 9)}};
    Floor first{QStringLiteral("Първи етаж"), QStringLiteral("Bedrooms"), true, {}};
    first.rooms << Room{QStringLiteral("Bedroom"), QStringLiteral("Quiet"), 16, 44.8, 100, 120.75, true,
                        {article("D-400", QStringLiteral("Bedside lamp"), 5, 470, 2700, 2)}};
    first.rooms << Room{QStringLiteral("Closed room"), QString(), 5, 12, 100, 100, false,
                        {article("Z-998", QStringLiteral("Never listed either"), 1, 10, 2700, 1)}};
    p.floors << ground << attic << first;
    return p;
}

// The values grow with the index so that no two rows look alike: article 1 is L-001 with 3.5 W,
// 300 lm, 1 piece and a picture, article 2 is L-002 with 4.5 W, 301 lm, 2 pieces and none. Zero
// padding to three digits makes text order equal numeric order up to 999, which the sorting in
// SimpleRows relies on.
Project LongProject(int articles)
{
    Project p;
    p.kind = QStringLiteral("NewOffice");
    p.name = QStringLiteral("Long list");
    Room room{QStringLiteral("Open space"), QStringLiteral("Many lights"), 200, 600, 500, 510, true, {}};
    for (int i = 0; i < articles; ++i)
        room.articles << Article{QStringLiteral("L-%1").arg(i + 1, 3, 10, QLatin1Char('0')),
                                 QStringLiteral("Panel %1").arg(i + 1), QStringLiteral("GU10"), 3.5 + i, 300.0 + i,
                                 3000, i + 1, i % 2 == 0};
    p.floors << Floor{QStringLiteral("Office floor"), QStringLiteral("One room"), true, {room}};
    return p;
}

// Values are bound and never pasted into the SQL, so names such as O'Neil need no escaping. The
// tables must exist before the first insert, hence the schema statements at the start.
void WriteProject(const Project &project, const QString &path)
{
    sql::Database db(path);
    for (const QString &s : ProjectCreateStatements())
        db.exec(s);
    sql::Statement info(db, ProjectInfoInsert());
    info.bindAll({project.kind, project.name, QStringLiteral("2026-12-01"), QStringLiteral("2026-12-20"),
                  QStringLiteral("Ann O'Lee"), QStringLiteral("+359 2 123 456"), QStringLiteral("ann@example.com")});
    info.run();
    // Has no WHERE clause, so it needs the Info row inserted just before.
    sql::Statement infoText(db, QStringLiteral("UPDATE Info SET ProjectInfo = ?"));
    infoText.bindAll({QStringLiteral("Fixture project")});
    infoText.run();
    // Counts pictures across the whole project, so A-100 gets a different image in each of its two
    // rooms.
    int seed = 0;
    for (const Floor &f : project.floors) {
        sql::Statement fs(db, QStringLiteral("INSERT INTO BuildingMaster (Floor, FloorInfo, FloorActive) VALUES (?, ?, ?)"));
        fs.bindAll({f.name, f.info, f.active ? QStringLiteral("True") : QStringLiteral("False")});
        fs.run();
        // Has to be read before the next insert replaces it; the same goes for the room and need
        // ids below.
        const qint64 floorId = db.lastInsertId();
        for (const Room &r : f.rooms) {
            sql::Statement rs(db, QStringLiteral("INSERT INTO BuildingSlave (FloorID, Floor, Room, RoomActive, RoomInfo, "
                                                 "AREA, VOL) VALUES (?, ?, ?, ?, ?, ?, ?)"));
            rs.bindAll({floorId, f.name, r.name, r.active ? QStringLiteral("True") : QStringLiteral("False"), r.info,
                        r.area, r.vol});
            rs.run();
            const qint64 roomId = db.lastInsertId();
            sql::Statement ns(db, QStringLiteral("INSERT INTO BuildingLEDmaster (RoomID, PowerNeed, LuxsNeed, LuxsSelect) "
                                                 "VALUES (?, ?, ?, ?)"));
            // The need is the lux level times the area: 150 x 24.5 = 3675 for the living room.
            ns.bindAll({roomId, r.lux * r.area, r.lux, r.luxSelect});
            ns.run();
            const qint64 needId = db.lastInsertId();
            for (const Article &a : r.articles) {
                sql::Statement as(db, QStringLiteral("INSERT INTO BuildingLEDslave (PowerLED_ID, SKU, Name, Socket, PowerLED, "
                                                     "Lumens, Quantity, Color, Picture, MoreInfo) "
                                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
                // The order follows the column list, where Quantity precedes Color, and not the
                // struct, which has them the other way round. An article without picture binds a
                // null byte array.
                as.bindAll({needId, a.sku, a.name, a.socket, a.power, a.lumens, a.quantity, a.color,
                            a.picture ? QVariant(picture(++seed)) : QVariant(QMetaType(QMetaType::QByteArray)),
                            QStringLiteral("More about %1").arg(a.sku)});
                as.run();
            }
        }
    }
}

// The map keeps the rows sorted by article number. The first occurrence supplies name, power and
// the other details, and later ones add just their quantity, so in the mixed project A-100 ends
// with 4 + 3 = 7 pieces.
QVector<Article> SimpleRows(const Project &project)
{
    QMap<QString, Article> bySku;
    for (const Floor &f : project.floors) {
        if (!f.active)
            continue;
        for (const Room &r : f.rooms) {
            if (!r.active)
                continue;
            for (const Article &a : r.articles) {
                auto it = bySku.find(a.sku);
                if (it == bySku.end())
                    bySku.insert(a.sku, a);
                else
                    it->quantity += a.quantity;
            }
        }
    }
    return QVector<Article>(bySku.cbegin(), bySku.cend());
}

// A program that does not start within ten seconds yields the default Run, with exit code -1 and
// empty output; a crash also gives -1, but with whatever was printed. The variables to remove are
// taken from a copy of the environment, so the test process keeps its own.
Run RunProgram(const QString &program, const QStringList &args, const QStringList &unsetEnv)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &name : unsetEnv)
        env.remove(name);
    p.setProcessEnvironment(env);
    p.start(program, args);
    Run r;
    if (!p.waitForStarted(10000))
        return r;
    p.waitForFinished(120000);
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

} // namespace exporttest
