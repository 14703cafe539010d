#pragma once

#include "data/dataset/Connection.h"
#include "data/dataset/Table.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <QWidget>

/// The data module: owner of the four connections, every table object, query
/// and data source, the field formats and its own handlers.
class TDM1 : public QObject {
    Q_OBJECT
public:
    explicit TDM1(QObject *parent = nullptr);
    ~TDM1() override;

    // application database
    TConnection *FDConnection1;
    TTable *FDTable1, *FDTable2, *FDTable3;
    TDataSource *DataSource1, *DataSource2, *DataSource3;
    TQuery *FDQueryConnection1;

    // the open project file
    TConnection *FDConnection2;
    TTable *ProjectINFO, *BuildingMaster, *BuildingSlave, *BuildingLEDmaster, *BuildingLEDslave;
    TDataSource *DataSourcePrjINFO, *DataSourceBuildingMaster, *DataSourceBuildingSlave,
        *DataSourceBuildingLEDmaster, *DataSourceBuildingLEDslave;
    TQuery *ProjectCreate, *FDQueryConnection2;

    // the product catalogue
    TConnection *FDConnection3;
    TTable *DataBase;
    TDataSource *DataBaseSource;

    // the report working database
    TConnection *FDConnection4;
    TTable *SimpleReport, *Detailed1Report, *Detailed2Report, *Detailed3Report;
    TQuery *SimpleReportQuery, *FDQueryConnection4;
    TDataSource *SimpleReportSource, *DataSourceDR1, *DataSourceDR2, *DataSourceDR3;

    // handlers
    void FDTable2BeforePost(TTable *DataSet);
    void BuildingMasterAfterInsert(TTable *DataSet);
    void BuildingSlaveAfterInsert(TTable *DataSet);
    void BuildingLEDslaveAfterPost(TTable *DataSet);

    /// The project editor window, whose count boxes and status controls the
    /// handlers write.
    void setEditorWindow(QWidget *w) { m_editor = w; }
    QWidget *editorWindow() const { return m_editor; }

    /// A text of the settings row ("WEB", "SHOP", "DataBase"...); FDTable2 is
    /// left open or closed as it was.
    QString SettingsText(const QString &field);

    /// The project's kind, from the open Info row ("" when it is closed).
    QString projectKind() const;

private:
    void setBoxText(const char *name, int value);
    void reportBadFigures(const QStringList &badRows, bool roomBad, double powerNeed, double luxsNeed);
    QPointer<QWidget> m_editor;
    QSet<QString> m_reportedFigures; // bad figures already named, per file and row
};

extern TDM1 *DM1;

/// Columns every catalogue must have.
const QStringList &CatalogColumns();
