#pragma once

#include "data/widgets/Form.h"
#include "reports/ReportData.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

/// The report dialog: copies the open project into the report database and
/// shows the chosen report in the preview.
class TSelectReportForm : public TForm {
    Q_OBJECT
public:
    explicit TSelectReportForm(QWidget *parent = nullptr);

    void FormShow() override;
    void FormClose(bool &canClose) override;
    void BitBtn1Click();
    void Button1Click();

    /// The editor's menu commands: show the dialog (not modally), choose the
    /// report, set the bar to 0 and run Preview at once.
    void PreviewFromMenu(ReportKind kind);

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *Button1 = nullptr;

private:
    void switchToBuildingPage();
    void showReport(ReportKind kind);
};

extern TSelectReportForm *SelectReportForm;
