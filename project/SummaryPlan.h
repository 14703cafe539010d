#pragma once

#include "project/SummaryCalc.h"

#include <QLocale>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QPainter;
class QRectF;

/// One line told under a room's plan; warnings are drawn to stand out.
struct PlanLine {
    QString text;
    bool warning = false;
};
/// The lines told under a room's plan: layout, spacing, evenness and their warnings.
QVector<PlanLine> PlanLines(const summary::RoomPlan &plan, const QLocale &loc);
QStringList PlanTexts(const summary::RoomPlan &plan, const QLocale &loc);

/// Paints a room's plan into rect: the room to scale with metres on the axes,
/// the isolux map with its legend, the luminaires and the lines of PlanTexts.
/// Sizes follow rect, so the window and the printed page share it.
void PaintPlan(QPainter &p, const QRectF &rect, const summary::RoomPlan &plan, const QLocale &loc);

/// The plan of the room chosen in the summary table.
class TSummaryPlan : public QWidget {
    Q_OBJECT
public:
    explicit TSummaryPlan(QWidget *parent = nullptr);
    void setPlan(const summary::RoomPlan &plan);
    void clearPlan();
    bool hasPlan() const { return m_has; }
    const summary::RoomPlan &plan() const { return m_plan; }
    QStringList texts() const;
    QSize sizeHint() const override { return QSize(480, 480); }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    summary::RoomPlan m_plan;
    bool m_has = false;
};
