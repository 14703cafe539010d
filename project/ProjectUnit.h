#pragma once

#include "data/widgets/Form.h"
#include "project/RoomTypes.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenuBar;
class QStatusBar;
class QTabWidget;
class QTextEdit;
class QToolBar;
class QToolButton;
class TDBComboBox;
class TDBEdit;
class TDBGrid;
class TLedDataPage;

/// The controls of one building-data page (house, office, industry) that the
/// handlers work on; the page is built from a table of component names.
struct TBuildingPage {
    QString kind;
    const QVector<RoomType> *roomTypes = nullptr;
    QList<double> heights;
    QWidget *tab = nullptr;
    QComboBox *floorCount = nullptr;
    QComboBox *roomCount = nullptr;
    TDBGrid *floorsGrid = nullptr;
    TDBGrid *roomsGrid = nullptr;
    TDBEdit *width = nullptr;
    TDBEdit *length = nullptr;
    TDBComboBox *height = nullptr;
    TDBEdit *area = nullptr;
    TDBEdit *volume = nullptr;
    QCheckBox *manualArea = nullptr;
    TDBComboBox *roomType = nullptr;
    TDBEdit *norm = nullptr;
    TDBComboBox *wall = nullptr;
    /// Everything that edits a room (grid, flag, notes, navigator, room panel):
    /// usable only while there is a floor for the room to belong to.
    QList<QWidget *> roomControls;
};

/// The project editor: the main window while a project is open.
class TProjectForm : public TForm {
    Q_OBJECT
public:
    explicit TProjectForm(QWidget *parent = nullptr);
    ~TProjectForm() override;

    void FormCreate() override;
    void FormShow() override;
    void FormClose(bool &canClose) override;
    void FormMouseWheel(int delta, const QPoint &globalPos, bool &handled) override;

    /// Forwarded to the LED-data page.
    void AddArticles(int n);
    void TabSheet5Show();

    // commands
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton5Click();
    void ToolButton6Click();
    void ToolButton8Click();
    void ToolButton9Click();
    void ToolButton11Click();
    void ToolButton12Click();
    void ToolButton14Click();
    void ToolButton15Click();
    void Exit1Click();
    void Yes1Click();
    void About1Click();
    void ProjectSummary1Click();
    void BuildData1Click();
    void PrintPreviw1Click();
    void PrintDirectly1Click();
    void TabSheet2Show();
    void TabSheet3Show();
    void TabSheet4Show();

    // floors and rooms
    void ComboBox2Change();
    void ComboBox4Change();
    void ComboBox6Change();
    void ComboBox3Change();
    void ComboBox5Change();
    void ComboBox7Change();
    void DBGrid2Enter();
    void DBEdit5Exit();
    void DBEdit7Exit();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();

    // room types and wall classes
    void DBComboBox2Change();
    void DBComboBox5Change();
    void DBComboBox8Change();
    void DBComboBox3Change();
    void DBComboBox6Change();
    void DBComboBox9Change();

    const TBuildingPage &buildingPage(int i) const { return m_pages[i]; }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildToolBar();
    void buildMenu();
    QWidget *buildProjectSheet();
    void buildDataPage(int i);
    void setFirstColumnWidths();
    void applyKind(int i);
    void pageChanged(int index);
    void postPendingEdits();
    void abandonShow();
    /// The project closed: its lock let go, the next one opens writable again.
    void releaseProject();
    void updateRecentRow();

    void floorCountChange(QComboBox *box);
    void roomCountChange(QComboBox *box, const QString &kind);
    void manualAreaClick(const TBuildingPage &p);
    void roomTypeChange(const TBuildingPage &p);
    void wallClassChange(const TBuildingPage &p);
    void rememberDimensions();
    void updateRoomControls();
    void postPendingFloor();

    QMenuBar *MainMenu1 = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QHash<QString, QAction *> m_toolActions;
    QTabWidget *PageControl1 = nullptr;
    QTabWidget *PageControl2 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet5 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label3 = nullptr;
    QFrame *Panel1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    TLedDataPage *m_ledPage = nullptr;
    TBuildingPage m_pages[3];
    QSet<QObject *> m_focusReturn;
    QSet<QObject *> m_dimensionControls;
    QHash<QString, QVariant> m_enteredDimensions;
};

extern TProjectForm *ProjectForm;
