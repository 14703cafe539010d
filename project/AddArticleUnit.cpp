/*
 * Asks for a quantity and passes it to ProjectForm->AddArticles(). The Ok button and the Enter key
 * run the same Button1Click, which closes the dialog with mrOk once the text converts to a number.
 * Cancel closes with mrCancel, and Escape just closes.
 */
#include "project/AddArticleUnit.h"

#include "data/widgets/ErrorReport.h"
#include "data/widgets/MessageBox.h"
#include "project/ProjectUnit.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TAddArticleForm *AddArticleForm = nullptr;

TAddArticleForm::TAddArticleForm(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("AddArticleForm"));
    setWindowTitle(QStringLiteral(QT_TRANSLATE_NOOP("TAddArticleForm", "Add Article")));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setKeyPreview(true);
    setClientSize(240, 110);
    setFixedSize(240, 110);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(12, 12, 32, 32);
    Image1->setPixmap(QIcon(QStringLiteral(":/images/quantity32.svg")).pixmap(32, 32));
    Label1 = new QLabel(QStringLiteral(QT_TRANSLATE_NOOP("TAddArticleForm", "Enter quantity:")), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(56, 10, 170, 16);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(56, 30, 170, 22);
    // The pattern lets through digits of any length and also an empty box, so Button1Click still
    // has to check the value. The line edit does not own its validator, hence Edit1 as the parent.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit1));
    Button1 = new QPushButton(QStringLiteral(QT_TRANSLATE_NOOP("TAddArticleForm", "Ok")), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(56, 72, 80, 26);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral(QT_TRANSLATE_NOOP("TAddArticleForm", "Cancel")), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(146, 72, 80, 26);

    connect(Button1, &QPushButton::clicked, this, guarded(this, &TAddArticleForm::Button1Click));
    connect(Button2, &QPushButton::clicked, this, guarded(this, &TAddArticleForm::Button2Click));
    // Enter in the box presses the default button
    connect(Edit1, &QLineEdit::returnPressed, this, guarded(this, &TAddArticleForm::Button1Click));
}

// The box is emptied so that a quantity from an earlier use is not added again by mistake.
void TAddArticleForm::FormShow()
{
    centreOver(MainFormWidget());
    Edit1->clear();
    activateWindow();
    Edit1->setFocus();
}

void TAddArticleForm::FormKeyUp(int key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Escape)
        close();
}

void TAddArticleForm::Button1Click()
{
    // toInt() fails on an empty text and on numbers beyond the int range: 2147483647 is accepted,
    // 2147483648 is not. Zero passes. The two failures get different messages, because quoting an
    // empty entry would tell the user nothing.
    bool ok = false;
    const int n = Edit1->text().toInt(&ok);
    if (!ok) {
        // nothing is added and the dialog stays open for a new try
        const QString text = Edit1->text().isEmpty()
                                 ? tr("Please enter a quantity.")
                                 : tr("'%1' is not a valid quantity: enter a whole number from 0 to %2.")
                                       .arg(Edit1->text())
                                       .arg(std::numeric_limits<qint32>::max());
        msgbox::error(this, text, {.title = windowTitle()});
        Edit1->setFocus();
        return;
    }
    if (ProjectForm)
        ProjectForm->AddArticles(n);
    // Reached only with a valid number; the error branch returns earlier and leaves the modal
    // result alone.
    setModalResult(mrOk);
    close();
}

void TAddArticleForm::Button2Click()
{
    setModalResult(mrCancel);
    close();
}
