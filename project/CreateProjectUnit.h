#pragma once

#include "data/widgets/Form.h"

class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

/// The new-project dialog: creates a project file of the kind chosen on the
/// start window, records it in the recent list and hands over to the editor.
class TCreateProjectForm : public TForm {
    Q_OBJECT
public:
    explicit TCreateProjectForm(QWidget *parent = nullptr);

    void FormShow() override;
    void FormClose(bool &canClose) override;
    void FormKeyUp(int key, Qt::KeyboardModifiers mods) override;
    void BitBtn1Click();
    void Button1Click();
    void Button2Click();
    Q_INVOKABLE virtual void Retranslate();

    QFrame *Panel1, *Bevel1, *Bevel2;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    QLabel *Image1, *Image2, *Image3;
    QLineEdit *Edit1;
    QPushButton *BitBtn1, *Button1, *Button2;
    QProgressBar *ProgressBar1;
    QFileDialog *SaveDialog1 = nullptr; ///< built by saveDialog() when first used

private:
    QFileDialog *saveDialog();
    void retranslateSaveDialog();
    /// Steps 6 to 14: the file with its five tables and its Info row.
    void buildProjectFile();
};

extern TCreateProjectForm *CreateProjectForm;
