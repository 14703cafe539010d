#pragma once

#include "data/widgets/Form.h"

class QFileDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QWidget;
class TCatalogDownload;
class TDBEdit;
class TDBLookupComboBox;
class TDBNavigator;

/// The settings window: edits the one row of AppSettings through bound edits
/// and downloads a new product catalogue.
class TSettingsForm : public TForm {
    Q_OBJECT
public:
    explicit TSettingsForm(QWidget *parent = nullptr);

    void FormCreate() override;
    void FormShow() override;
    void FormClose(bool &canClose) override;

    void Button1Click();
    void Button2Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void DBLookupComboBox1Click();
    /// Progress of the download: received body bytes against the declared length.
    void IdHTTP1Work(qint64 received, qint64 declaredLength, const QByteArray &transferEncoding);
    /// End of a download attempt.
    void IdHTTP1Done(bool ok, const QString &error);

    /// Re-applies the window's texts (after a language set is installed).
    Q_INVOKABLE void retranslateUi();

    QWidget *Panel1, *Panel2;
    QLabel *Image1, *Label1;
    QPushButton *Button1;
    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2;
    QLabel *Image2, *Image3, *Image4, *Image5, *Image6, *Image7;
    QLabel *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11, *Label12,
        *Label13, *Label14, *Label15, *Label16, *Label17, *Label18, *LangLabel;
    TDBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7;
    QPushButton *Button2, *BitBtn1, *BitBtn2, *BitBtn3;
    TDBLookupComboBox *DBLookupComboBox1;
    TDBNavigator *DBNavigator1, *DBNavigator2;
    QProgressBar *ProgressBar1;
    QFileDialog *OpenDialog1 = nullptr; ///< built by openDialog() when first used
    TCatalogDownload *IdHTTP1;

private:
    QFileDialog *openDialog();
    void retranslateOpenDialog();
    void buildControls();
    void bindData();
    void placeWindow();
    /// Label18 from the date of Settings/DataBase.db; false when there is no file.
    bool showCatalogDate();
    bool m_bound = false;
};

extern TSettingsForm *SettingsForm;
