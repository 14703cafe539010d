/*
 * Generates a product catalogue as an SQLite database, with a rendered PNG picture in each row. A
 * fixed table of product families is expanded into articles, either each variant in each colour
 * temperature or a requested number of synthetic variations. For each article writeCatalog() takes
 * the family drawing, tinted for the colour temperature, from a cache, pads it on request and
 * inserts the row. The work goes to a partial file that replaces the target once the database has
 * been closed without error. Failures are thrown as std::runtime_error.
 */
#include "CatalogGen.h"
#include "data/dataset/CatalogIndex.h"

#include "FileCommit.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <sqlite3.h>

#include <cmath>
#include <stdexcept>
#include <vector>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initCatalogSvgs()
{
    // Registers the drawings built into the program, so that renderPicture() can open them under
    // ":/catalog/".
    Q_INIT_RESOURCE(orbeck_catalog_svg);
}

namespace orbeck
{
namespace
{

// One row of a family: power and efficacy, plus an optional size label that
// becomes part of SKU and name (tube length, panel format, ...).
struct Variant {
    double watts;
    int lmPerW;
    const char *size = nullptr;     // e.g. "1200" -> "1200 mm" in names
    const char *building = nullptr; // overrides the family's building
};

// Articles refer to a family by its index in families(), so the order there decides the order of
// the rows. The text pointers are string literals and are not freed.
struct Family {
    const char *picture; // catalog/svg/<picture>.svg
    const char *socket;
    const char *skuStem;   // SKU = stem[-size]-<W>W-<K>[-suffix]
    // Must point to a string even when there is no suffix, as makeArticle() reads its first
    // character; use "" and not nullptr.
    const char *skuSuffix; // beam angle or IP class, may be empty
    const char *nameStem;  // readable name, power and CCT are appended
    const char *sizeUnit;  // appended to size in names (" mm", "")
    const char *building;
    double maintenance; // LumensCalc = Lumens * maintenance
    int beam;           // degrees
    int cri;
    const char *dimming; // nullptr: not dimmable
    const char *ip;
    int lifetimeH;
    // Neither this list nor ccts may be empty: syntheticArticle() divides by both sizes.
    std::vector<Variant> variants;
    std::vector<int> ccts;
};

constexpr const char *kPhaseCut = "Dimmable with trailing-edge dimmers.";
constexpr const char *kDaliOrPhaseCut = "Dimmable via DALI or trailing-edge dimmers.";
constexpr const char *k1to10V = "Dimmable 1-10 V.";

// The sample catalogue: every family expands to variants x colour temperatures.
// Efficacies follow the maker's datasheets (80..210 lm/W).
// clang-format off
const std::vector<Family> &families()
{
    // picture, socket, SKU stem, SKU suffix, name, size unit, building, maintenance factor, beam, CRI,
    // dimming, IP, lifetime h; then {W, lm/W[, size[, building]]} and the colour temperatures.
    static const std::vector<Family> list = {
        {"bulb_a60", "E27", "E27-A60", "", "LED bulb E27 A60", "", "Home", 0.90, 220, 80, nullptr, "IP20", 15000,
         {{5, 95}, {7, 100}, {9, 106}, {11, 109}, {13, 115}, {15, 120}}, {2700, 4000, 6500}},
        {"bulb_globe", "E27", "E27-G95", "", "LED globe E27 G95", "", "Home", 0.90, 260, 80, kPhaseCut, "IP20", 20000,
         {{10, 100}, {13, 110}, {18, 115}}, {2700, 4000}},
        {"bulb_globe", "E14", "E14-P45", "", "LED mini globe E14 P45", "", "Home", 0.88, 240, 80, nullptr, "IP20", 15000,
         {{4, 90}, {6, 100}}, {2700, 4000}},
        {"candle", "E14", "E14-C37", "", "LED candle E14 C37", "", "Home", 0.88, 200, 80, kPhaseCut, "IP20", 15000,
         {{3.5, 90}, {5, 95}, {6, 100}}, {2700, 3000, 4000}},
        {"spot_gu10", "GU10", "GU10", "36", "LED spot GU10", "", "Home, Office", 0.85, 36, 90, kPhaseCut, "IP20", 25000,
         {{3, 80}, {5, 90}, {7, 95}}, {2700, 3000, 4000}},
        {"spot_gu10", "GU10", "GU10", "60", "LED spot GU10 wide", "", "Office", 0.85, 60, 80, nullptr, "IP20", 25000,
         {{5, 92}, {7, 96}}, {3000, 4000}},
        {"spot_mr16", "GU5.3", "MR16", "38", "LED spot MR16 GU5.3 12V", "", "Home", 0.85, 38, 80, nullptr, "IP20", 25000,
         {{3, 85}, {5, 90}, {7, 95}}, {2700, 3000, 4000}},
        {"capsule_g9", "G9", "G9", "", "LED capsule G9", "", "Home", 0.85, 300, 80, nullptr, "IP20", 15000,
         {{2, 90}, {3, 95}, {4, 100}}, {2700, 3000, 4000}},
        {"tube_t8", "G13", "T8", "", "LED tube T8 G13", " mm", "Office", 0.92, 160, 80, nullptr, "IP20", 40000,
         {{9, 120, "600"}, {14, 160, "1200"}, {18, 130, "1200"}, {24, 140, "1500", "Industry"}}, {4000, 5000, 6500}},
        {"r7s", "R7s", "R7S", "", "LED linear lamp R7s", " mm", "Home", 0.88, 360, 80, nullptr, "IP20", 20000,
         {{5, 100, "78"}, {10, 110, "118"}, {15, 115, "118"}}, {3000, 4000}},
        {"panel", "Built-in", "PNL", "", "LED panel", "", "Office", 0.90, 110, 80, nullptr, "IP40", 50000,
         {{30, 140, "600x600"}, {36, 100, "600x600"}, {40, 110, "600x600"}, {36, 105, "300x1200"}},
         {3000, 4000, 6500}},
        {"downlight", "Built-in", "DL", "", "LED downlight round", "", "Home, Office", 0.88, 90, 90, kDaliOrPhaseCut, "IP44", 35000,
         {{6, 90}, {12, 95}, {18, 100}, {24, 105}}, {3000, 4000}},
        {"linear", "Surface", "LIN", "", "LED linear light", " mm", "Office", 0.90, 120, 80, nullptr, "IP40", 50000,
         {{20, 120, "1200"}, {40, 125, "1500"}, {50, 135, "1500", "Industry"}}, {3000, 4000, 5000}},
        {"highbay", "Hook", "HB", "", "LED high-bay UFO", "", "Industry", 0.95, 90, 80, k1to10V, "IP65", 60000,
         {{100, 150}, {150, 160}, {200, 170}, {240, 210}}, {4000, 5000, 6500}},
        {"flood", "Bracket", "FL", "IP65", "LED floodlight", "", "Industry", 0.93, 120, 70, nullptr, "IP65", 40000,
         {{20, 90}, {30, 95}, {50, 100}, {100, 110}, {150, 120}, {200, 130}}, {4000, 6500}},
        {"worklamp", "E27", "E27-WL", "", "Worker's lamp E27", "", "Industry", 0.80, 270, 70, nullptr, "IP54", 15000,
         {{20, 100}, {30, 105}}, {6500}},
    };
    // Built on the first call and constant from then on, so references and indexes into it stay
    // valid.
    return list;
}
// clang-format on

struct Article {
    // Index into families(); computeFlux() and the picture cache look the family up through it.
    int family;
    QString building, sku, socket, name, moreInfo;
    double watts;
    int lmPerW;
    double lumens, lumensCalc;
    int cct;
};

QString wattsText(double w)
{
    // Four significant digits without trailing zeros: 3.5 gives "3.5" and 100 gives "100".
    return QString::number(w, 'g', 4);
}

QString cctCode(int k)
{
    // 3000 -> 3K, 2700 -> 2.7K
    return QString::number(k / 1000.0, 'g', 3) + QLatin1Char('K');
}

QString thousands(int v)
{
    // Works from the right, so a comma does not shift the places still to come: 15000 has 5
    // digits, a comma goes in at 2, giving "15,000". Expects v >= 0, as a minus sign would count
    // as a digit.
    QString s = QString::number(v);
    for (int i = s.size() - 3; i > 0; i -= 3)
        s.insert(i, QLatin1Char(','));
    return s;
}

// Needs family, watts and lmPerW to be set. The maintained value is taken from the rounded flux:
// 3.5 W at 90 lm/W gives 315 lm, and 315 * 0.88 = 277.2 is stored as 277.
void computeFlux(Article &a)
{
    const Family &f = families()[a.family];
    a.lumens = std::round(a.watts * a.lmPerW);
    a.lumensCalc = std::round(a.lumens * f.maintenance);
}

// Builds the texts and figures of one article. The 14 W tube at 4000 K becomes "T8-1200-14W-4K"
// with the name "LED tube T8 G13 1200 mm 14W 4000K".
Article makeArticle(int fi, const Variant &v, int cct)
{
    const Family &f = families()[fi];
    const QString deg = QString(QChar(0x00B0));
    Article a;
    a.family = fi;
    // A building given by the variant wins: the 24 W tube is for "Industry" although its family
    // says "Office".
    a.building = QString::fromUtf8(v.building ? v.building : f.building);
    a.socket = QString::fromUtf8(f.socket);
    a.watts = v.watts;
    a.lmPerW = v.lmPerW;
    a.cct = cct;

    a.sku = QString::fromUtf8(f.skuStem);
    if (v.size) a.sku += QLatin1Char('-') + QString::fromUtf8(v.size);
    a.sku += QLatin1Char('-') + wattsText(v.watts) + QLatin1Char('W') + QLatin1Char('-') + cctCode(cct);
    if (*f.skuSuffix) a.sku += QLatin1Char('-') + QString::fromUtf8(f.skuSuffix);

    a.name = QString::fromUtf8(f.nameStem);
    // The name gets a real multiplication sign, while the SKU above keeps the plain letter:
    // "600x600" stays as it is there.
    if (v.size)
        a.name += QLatin1Char(' ') + QString::fromUtf8(v.size).replace(QLatin1Char('x'), QChar(0x00D7)) +
                  QString::fromUtf8(f.sizeUnit);
    a.name += QLatin1Char(' ') + wattsText(v.watts) + QStringLiteral("W ") + QString::number(cct) +
              QLatin1Char('K');
    // Names mention the beam angle just for narrow beams: 36, 38 and 60 degrees are shown, the
    // downlight's 90 is not.
    if (f.beam <= 60) a.name += QLatin1Char(' ') + QString::number(f.beam) + deg;

    // Comes after family, watts and lmPerW have been filled in, since the flux is worked out from
    // them.
    computeFlux(a);
    a.moreInfo =
        QStringLiteral("Beam angle %1%2, CRI >%3, %4 lm/W.").arg(f.beam).arg(deg).arg(f.cri).arg(v.lmPerW);
    a.moreInfo +=
        f.dimming ? QLatin1Char(' ') + QString::fromUtf8(f.dimming) : QStringLiteral(" Not dimmable.");
    a.moreInfo +=
        QStringLiteral(" %1, rated lifetime %2 h.").arg(QString::fromUtf8(f.ip), thousands(f.lifetimeH));
    return a;
}

// Goes family by family, then variant, then colour temperature. The 16 families give 141 articles;
// the first has 6 variants in 3 temperatures, which makes 18.
std::vector<Article> sampleArticles()
{
    std::vector<Article> out;
    const auto &fams = families();
    for (int fi = 0; fi < int(fams.size()); ++fi)
        for (const Variant &v : fams[fi].variants)
            for (int cct : fams[fi].ccts)
                out.push_back(makeArticle(fi, v, cct));
    return out;
}

// Light-emitting surfaces in the family drawings use this colour; it is
// swapped for the colour temperature's tint before rendering.
constexpr char kLightColour[] = "#ffe9a8";

// The limits are inclusive and tested in rising order, so 4000 gets the third tint and 6500 falls
// through to the last.
const char *tintFor(int cct)
{
    if (cct <= 2700) return "#ffc766";
    if (cct <= 3000) return "#ffd98c";
    if (cct <= 4000) return "#fff3d1";
    if (cct <= 5000) return "#f1f6ff";
    return "#d4e4ff";
}

QByteArray renderPicture(const char *family, int cct)
{
    QFile f(QStringLiteral(":/catalog/%1.svg").arg(QString::fromUtf8(family)));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("missing family drawing ") + family);
    QByteArray svg = f.readAll();
    // Replaces the colour in the SVG text before it is parsed. The match is exact, including case,
    // so a drawing that spells the colour differently keeps it.
    svg.replace(kLightColour, tintFor(cct));
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) throw std::runtime_error(std::string("invalid family drawing ") + family);

    QImage img(96, 96, QImage::Format_ARGB32_Premultiplied);
    // Gives the drawing a white background, since the alpha channel is dropped when the PNG is
    // written.
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the image is converted and saved.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p, QRectF(0, 0, 96, 96));
    }
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.convertToFormat(QImage::Format_RGB32).save(&buf, "PNG");
    return png;
}

// Computes the CRC-32 that PNG uses, but returns the register without the final inversion; the
// caller XORs the result with 0xffffffff. Passing an earlier result as crc continues a running
// sum.
quint32 crc32(const char *data, qsizetype len, quint32 crc = 0xffffffffu)
{
    static quint32 table[256] = {};
    // Entry 0 is zero even in a finished table, so entry 1 serves as the sign that the table has
    // been built.
    if (!table[1]) {
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
    }
    for (qsizetype i = 0; i < len; ++i)
        crc = table[(crc ^ quint8(data[i])) & 0xff] ^ (crc >> 8);
    return crc;
}

void appendBE32(QByteArray &b, quint32 v)
{
    // PNG stores its numbers with the high byte first: 5120 becomes 00 00 14 00.
    b.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}

// Pads a PNG to targetSize bytes with a private ancillary chunk ("noIz") that
// decoders skip, so the picture stays valid while weighing like a photo.
QByteArray padPng(const QByteArray &png, qsizetype targetSize, quint64 seed)
{
    const qsizetype iend = png.size() - 12; // IEND is always the last 12 bytes
    // A chunk costs 12 bytes besides its payload: length, type and checksum, 4 each. A 1000-byte
    // PNG with a target of 5120 gets 4108 bytes of payload, and 1000 + 4108 + 12 is 5120 again.
    qsizetype payload = targetSize - png.size() - 12;
    // Keeps the payload positive when the picture is already near or above the target; the result
    // is then larger than targetSize.
    if (payload < 64) payload = 64;
    QByteArray chunk;
    chunk.reserve(payload + 12);
    appendBE32(chunk, quint32(payload));
    chunk.append("noIz", 4);
    // The filler comes from a xorshift generator, so the same seed gives the same bytes. Adding 1
    // keeps seed 0 from starting at state 0, which would yield nothing but zeros.
    quint64 x = seed * 0x9E3779B97F4A7C15ull + 1;
    for (qsizetype i = 0; i < payload; i += 8) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        // Takes 8 bytes from each state, and fewer in the last round when the payload is not a
        // multiple of 8.
        for (int k = 0; k < 8 && i + k < payload; ++k)
            chunk.append(char(x >> (8 * k)));
    }
    // The checksum covers type and payload but not the length field, hence the start at byte 4 and
    // the length payload + 4.
    appendBE32(chunk, crc32(chunk.constData() + 4, payload + 4) ^ 0xffffffffu);

    QByteArray out;
    out.reserve(png.size() + chunk.size());
    // The new chunk goes in front of IEND, which has to stay the last chunk of the file.
    out.append(png.constData(), iend).append(chunk).append(png.constData() + iend, 12);
    return out;
}

// Holds one connection and one prepared statement. The order of use is exec(), prepare() once,
// then the binds and step() for each row, and close() at the end. Errors in exec(), prepare(),
// step() and close() are thrown.
class Db
{
  public:
    explicit Db(const QString &path)
    {
        if (sqlite3_open(path.toUtf8().constData(), &m_db) != SQLITE_OK) fail("open");
    }
    ~Db()
    {
        // Also runs after close(), where both pointers are null and SQLite ignores the calls.
        // After an exception it releases what is still open.
        sqlite3_finalize(m_stmt);
        sqlite3_close(m_db);
    }
    void exec(const char *sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
    }
    void prepare(const char *sql)
    {
        if (sqlite3_prepare_v2(m_db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) fail(sql);
    }
    void bindText(int i, const QString &s)
    {
        const QByteArray u = s.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because u is gone when
        // this method returns. Parameter numbers start at 1.
        sqlite3_bind_text(m_stmt, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    void bindBlob(int i, const QByteArray &b)
    {
        sqlite3_bind_blob(m_stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    void bindDouble(int i, double v) { sqlite3_bind_double(m_stmt, i, v); }
    void bindInt(int i, int v) { sqlite3_bind_int(m_stmt, i, v); }
    void step()
    {
        // An INSERT returns no rows, so anything other than SQLITE_DONE is an error.
        if (sqlite3_step(m_stmt) != SQLITE_DONE) fail("insert");
        // Makes the statement ready for the next row. The bound values survive a reset, so each
        // row has to bind every parameter again.
        sqlite3_reset(m_stmt);
    }
    void close()
    {
        // The statement goes first, as sqlite3_close() refuses to close a connection that still
        // has one.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        if (sqlite3_close(m_db) != SQLITE_OK) fail("close");
        m_db = nullptr;
    }

  private:
    [[noreturn]] void fail(const char *what)
    {
        // The message is read from the connection, so this must run while m_db is still open.
        throw std::runtime_error(std::string("catalogue database: ") + what + ": " + sqlite3_errmsg(m_db));
    }
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};

// ID is left out of the INSERT, so SQLite numbers the rows in the order they are written. Color
// holds the colour temperature.
constexpr char kSchema[] =
    "CREATE TABLE Products (ID INTEGER PRIMARY KEY AUTOINCREMENT, Building TEXT, SKU TEXT, Socket TEXT, "
    "Name TEXT, MoreInfo TEXT, Picture BLOB, PowerLED REAL, Lumens REAL, LumensCalc REAL, Color INTEGER);";

// Synthetic article i of a load-test catalogue: walks the families in turn and
// varies power, building, SKU and name so that no two rows are alike.
Article syntheticArticle(int i)
{
    static const char *const buildings[] = {"Home", "Office", "Industry", "Home, Office"};
    const auto &fams = families();
    const int nf = int(fams.size());
    // The family changes with each article and round counts the full turns through the list. With
    // 16 families, i = 100 gives family 4 in round 6.
    const int fi = i % nf, round = i / nf;
    const Family &f = fams[fi];
    // A copy, so the changes below do not touch the shared family table.
    Variant v = f.variants[round % f.variants.size()];
    // Moves on after each full pass through the variants, so the turns pair each variant with each
    // temperature: with 3 variants, round 6 gives index 2.
    const int cct = f.ccts[(round / f.variants.size()) % f.ccts.size()];
    const int step = (i * 37) % 21 - 10; // -10 .. +10 %
    // Varies the power and rounds it to a tenth of a watt. For i = 100, step is 3700 % 21 - 10 =
    // -6, and 3 W becomes 2.82, stored as 2.8.
    v.watts = std::round(v.watts * (100 + step) / 10.0) / 10.0;
    v.building = buildings[(round / 3) % 4];
    Article a = makeArticle(fi, v, cct);
    // The running number is what makes each SKU unique: i = 100 gives "GU10-2.8W-4K-36-S000101".
    // Numbers above six digits are not cut off.
    a.sku += QStringLiteral("-S%1").arg(i + 1, 6, 10, QLatin1Char('0'));
    a.name += QStringLiteral(" series %1").arg(round + 1);
    return a;
}

} // namespace

// An articleCount of 0 or less writes the sample catalogue, a positive one that many synthetic
// articles. largePictures pads the pictures towards 5120 bytes, and listIndex adds the list index.
void writeCatalog(const QString &dbPath, int articleCount, bool largePictures, bool listIndex)
{
    initCatalogSvgs();

    const QString tmp = assetgen::partialPathFor(dbPath);
    {
        Db db(tmp);
        // Set before BEGIN, as SQLite does not change these modes inside a transaction. Without a
        // journal nothing can be rolled back, so a failed run leaves an unusable partial file,
        // which is not committed because the exception skips that step.
        db.exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
        db.exec(kSchema);
        // One transaction for all rows; otherwise every INSERT would be committed on its own,
        // which is far slower.
        db.exec("BEGIN");
        db.prepare("INSERT INTO Products (Building, SKU, Socket, Name, MoreInfo, Picture, PowerLED, Lumens, "
                   "LumensCalc, Color) VALUES (?,?,?,?,?,?,?,?,?,?)");

        // Keyed by drawing and not by family, so the two globe families share their pictures. Each
        // drawing is rendered once per colour temperature.
        QHash<QString, QByteArray> pictures; // family/cct -> PNG
        // The reference points into the hash and may become invalid with the next insertion, so
        // use it before asking for another picture.
        auto pictureFor = [&](const Article &a) -> const QByteArray & {
            const char *fam = families()[a.family].picture;
            const QString key = QString::fromLatin1(fam) + QLatin1Char('/') + QString::number(a.cct);
            auto it = pictures.find(key);
            if (it == pictures.end()) it = pictures.insert(key, renderPicture(fam, a.cct));
            return *it;
        };

        // The numbers follow the column list of the INSERT above; a new column has to be added in
        // both places and in the schema.
        auto insert = [&](const Article &a, const QByteArray &picture) {
            db.bindText(1, a.building);
            db.bindText(2, a.sku);
            db.bindText(3, a.socket);
            db.bindText(4, a.name);
            db.bindText(5, a.moreInfo);
            db.bindBlob(6, picture);
            db.bindDouble(7, a.watts);
            db.bindDouble(8, a.lumens);
            db.bindDouble(9, a.lumensCalc);
            db.bindInt(10, a.cct);
            db.step();
        };

        if (articleCount <= 0) {
            // Seed 0 is used throughout, so sample articles with the same picture also get the
            // same padding.
            for (const Article &a : sampleArticles())
                insert(a, largePictures ? padPng(pictureFor(a), 5120, 0) : pictureFor(a));
        } else {
            for (int i = 0; i < articleCount; ++i) {
                const Article a = syntheticArticle(i);
                const QByteArray &png = pictureFor(a);
                // A seed per article makes the stored blobs differ even where the visible picture
                // is shared.
                insert(a, largePictures ? padPng(png, 5120, quint64(i) + 1) : png);
            }
        }
        db.exec("COMMIT");
        // The index is built after the rows are in, which is cheaper than updating it with every
        // insert.
        if (listIndex)
            db.exec(kCatalogListIndexSql);
        // Called explicitly because it throws if closing fails, while the destructor would ignore
        // that; the file must not be committed in such a case.
        db.close();
    }
    // Runs after the block, when the database is closed and the partial file is complete.
    assetgen::commitPartial(tmp, dbPath);
}

} // namespace orbeck
