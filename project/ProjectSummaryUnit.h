#pragma once

#include "data/widgets/Form.h"
#include "project/SummaryCalc.h"

#include <QAbstractTableModel>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QTableView;
class TSummaryPlan;

/// The summary table: the active rooms floor by floor, a total after each
/// floor and one for the project.
class TSummaryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ColFloor, ColRoom, ColType, ColArea, ColNorm, ColPowerNeed, ColChosen, ColReached, ColStatus,
                  ColPower, ColDensity, ColHours, ColEnergy, ColEnergyDensity, ColCost, ColK, ColUF, ColLumenFlux, ColLumenLux,
                  ColumnCount };
    explicit TSummaryModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    void setSummary(const summary::ProjectSummary &s);
    const summary::ProjectSummary &summary() const { return m_summary; }
    /// The room shown on a row, or -1 for a totals row.
    int roomAt(int row) const;
    int rowOfRoom(int room) const;
    QStringList rowTexts(int row) const;
    bool isTotalsRow(int row) const { return roomAt(row) < 0; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    struct Row {
        int room;  ///< index into the rooms, or -1
        int floor; ///< index into the floors, or -1 for the project total
    };
    summary::ProjectSummary m_summary;
    QVector<Row> m_rows;
    QLocale m_locale = summary::figureLocale();
    mutable QVector<QStringList> m_texts; ///< a row's texts, made when first shown
};

/// "Project summary": energy and running cost, the lumen-method check and the
/// plan of the chosen room, over the open project's tables (read only).
class TProjectSummaryForm : public TForm {
    Q_OBJECT
public:
    explicit TProjectSummaryForm(QWidget *parent = nullptr);
    ~TProjectSummaryForm() override;

    void FormShow() override;

    /// Reads the open project again and recomputes.
    void reload();
    /// Recomputes from the rows already read, with the settings as they stand.
    void recalculate();

    void ExportCsvClick();
    void PrintClick();
    void PdfClick();
    void exportCsv(const QString &path);
    /// Writes the table and the plan as PDF, whole or not at all (FileWriteError).
    void savePdf(const QString &path);
    /// The table and the chosen room's plan on A4 pages.
    /// On A4 landscape, the summary's own page.
    void printTo(QPagedPaintDevice &printer);
    /// On the page the device is set to.
    void paintSummary(QPagedPaintDevice &printer);
    static void setSummaryPage(QPagedPaintDevice &printer);

    TSummaryModel *model() const { return m_model; }
    const summary::Settings &settings() const { return m_settings; }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QString askTarget(const QString &caption, const QString &filter, const QString &suffix);
    void settingChanged();
    void showSettings();
    void currentRowChanged();
    void selectRoom(int room);

    summary::ProjectInput m_input;
    summary::Settings m_settings;
    TSummaryModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    TSummaryPlan *m_plan = nullptr;
    QLabel *m_title = nullptr;
    QDoubleSpinBox *m_mf = nullptr, *m_workPlane = nullptr, *m_tariff = nullptr, *m_hours = nullptr;
    QLineEdit *m_currency = nullptr;
    QLabel *m_kindNote = nullptr;
    int m_room = -1;
    bool m_showing = false;
};

/// The editor's summary window, made on first use and kept until the program ends.
TProjectSummaryForm *ProjectSummaryWindow(QWidget *editor);
