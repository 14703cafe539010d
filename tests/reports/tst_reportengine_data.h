#pragma once

// Report data for the engine tests and benchmark: a copy of the application
// folder, the data module with its report tables and the project's Info row,
// filled through the table objects as the report dialog fills them.

#include "tests/support/TestSupport.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

namespace report {
class Report;
}

namespace reporttest {

struct Article {
    QString sku, name, socket, moreInfo;
    QVariant power, lumens, color, quantity;
    QByteArray picture;
};

struct Room {
    QString name, info;
    double area = 0, vol = 0, lux = 0, luxSelect = 0;
    QVector<Article> articles;
};

struct Floor {
    QString name, info;
    QVector<Room> rooms;
};

/// A small PNG picture.
QByteArray picturePng(int w = 96, int h = 96);

class ReportData {
public:
    ReportData();
    ~ReportData();

    /// SimpleReport rows (one per article of a room), then the grouped query opened.
    void fillSimple(const QVector<Article> &rows);
    /// Floor, room and article rows through the linked detailed tables.
    void fillDetailed(const QVector<Floor> &floors);

    /// A report of that layout bound to the data module's tables.
    std::unique_ptr<report::Report> makeReport(const QString &layoutName);

private:
    std::unique_ptr<testsupport::AppFolderCopy> m_folder;
};

/// The Info row every fixture project carries.
extern const char *const kProjectName, *const kProjectInfo, *const kDateCreate, *const kDateEdit,
    *const kUserName, *const kUserPhone, *const kUserMail;

} // namespace reporttest
