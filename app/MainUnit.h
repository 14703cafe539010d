#pragma once

#include "data/widgets/Form.h"

#include <QString>

class QAction;
class QFileDialog;
class QFrame;
class QLabel;
class QMenu;
class QStatusBar;
class QTimer;
class QToolButton;
class TDBCtrlGrid;
class TDBImage;
class TDBNavigator;
class TDBText;

/// The start window: the main window whenever no project is open. Lists the
/// recent projects, starts new ones, opens existing ones and ends the program.
class TMainForm : public TForm {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);

    void FormCreate() override;
    void FormShow() override;
    void FormResize() override;
    void FormMouseWheel(int delta, const QPoint &globalPos, bool &handled) override;
    void FormClose(bool &canClose) override;
    void Timer1Timer();
    void DBCtrlGrid1DblClick();
    void SpeedButton2Click();
    void DeleteAllshortcuts1Click();
    void SBHomeClick();
    void SBOfficeClick();
    void SBIndustryClick();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();

    /// Opens the project file at prj_file, records it in the recent list and
    /// hands over to the editor (the command-line path).
    void OpenProject(const QString &prj_file);

    /// The project named on the command line (main() sets it, tests too).
    void setCommandLineProject(const QString &path) { m_commandLine = path; }

    Q_INVOKABLE virtual void Retranslate();

    // left column
    QFrame *Panel2;
    QLabel *Label1, *Label2, *Label3;
    TDBCtrlGrid *DBCtrlGrid1;
    TDBImage *DBImage1;
    TDBText *DBText1, *DBText2, *DBText3, *DBText4;
    QLabel *Label4, *Image2;
    QFrame *Panel3;
    TDBNavigator *DBNavigator1;
    QToolButton *SpeedButton1, *SpeedButton2;
    // centre
    QLabel *BackgroundImage;
    QFrame *Panel1;
    QLabel *Image1, *Image3;
    QToolButton *SBHome, *SBOffice, *SBIndustry, *SpeedButton4, *SpeedButton5, *SpeedButton6, *SpeedButton7,
        *SpeedButton8;
    QFrame *Bevel2;
    QStatusBar *StatusBar1;
    QLabel *StatusPanel1, *StatusPanel2;
    QMenu *PopupMenu1;
    QAction *OpenProject1, *Deleteshortcut1, *DeleteAllshortcuts1;
    QFileDialog *OpenDialog1 = nullptr; ///< built by openDialog() when first used
    QTimer *Timer1;

private:
    QFileDialog *openDialog();
    void retranslateOpenDialog();
    void buildControls();
    /// Binds the list once the data module exists (it is created after this window).
    void bindData();
    void alignControls();
    void showStartPanel();
    void newProject(const QString &kind);
    /// Shows the wait window and lets it paint for about a second.
    void waitForWaitWindow();
    /// Records the project open in ProjectINFO in the recent list.
    void recordInRecentList(const QString &path);
    /// Opens a project file from the dialog or the command line.
    void openProjectFile(const QString &path, bool touchProjectDate);
    /// False (after telling the user) when path is not a project file.
    bool checkProjectFile(const QString &path);
    /// Takes the project for this window; when another window holds it, asks
    /// whether to open it read-only (ProjectReadOnly) and is false on No.
    bool claimProject(const QString &path);
    /// After a failure past the wait: wait window hidden, pending edits
    /// cancelled, the project file released.
    void abandonOpening();
    class OpeningScope;

    QString m_commandLine;
    bool m_commandLineDone = false;
    bool m_timerDue = false;
    bool m_bound = false;
    bool m_opening = false;
};

extern TMainForm *MainForm;

/// Why a file cannot be opened as a project (missing, not a database, no
/// single Info row), or an empty text when it can.
QString ProjectFileProblem(const QString &path);
/// The recent-list icon of a project kind (empty for any other text).
QByteArray KindIconBytes(const QString &kind);
