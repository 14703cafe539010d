/*
 * Shows the Picture field of a data source in a small tool window that stays on top. The image
 * control is bound once, in the constructor, and no code here loads or refreshes a picture by
 * hand. Closing by button or by Escape goes through Button1Click, which hides the window.
 */
#include "project/ArticlePicUnit.h"

#include "data/DBUnit.h"
#include "data/widgets/DBControls.h"
#include "data/widgets/ErrorReport.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TArticlePicForm *ArticlePicForm = nullptr;

TArticlePicForm::TArticlePicForm(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ArticlePicForm"));
    setWindowTitle(QStringLiteral(QT_TRANSLATE_NOOP("TArticlePicForm", "Picture")));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setKeyPreview(true);
    setClientSize(320, 320);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(10, 10, 10, 10);
    DBImage1 = new TDBImage(this);
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    DBImage1->setStretch(true);
    // DM1 has to exist before this window is built: with a null DM1 the control is left without a
    // source, and nothing later in this class binds it.
    DBImage1->setDataSource(DM1 ? DM1->DataSourceBuildingLEDslave : nullptr);
    DBImage1->setDataField(QStringLiteral("Picture"));
    v->addWidget(DBImage1, 1);
    auto *buttons = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral(QT_TRANSLATE_NOOP("TArticlePicForm", "Close")), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    v->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, guarded(this, &TArticlePicForm::Button1Click));
}

void TArticlePicForm::FormShow() { centreOver(MainFormWidget()); }

void TArticlePicForm::FormKeyUp(int key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Escape)
        Button1Click();
}

// Hiding keeps the window and its data binding, so it can be shown again without being rebuilt.
void TArticlePicForm::Button1Click() { hide(); }
