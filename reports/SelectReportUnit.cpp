#include "reports/SelectReportUnit.h"

TSelectReportForm *SelectReportForm = nullptr;

TSelectReportForm::TSelectReportForm(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("SelectReportForm"));
    setWindowTitle(QStringLiteral("Reports"));
    setClientSize(420, 260);
}
