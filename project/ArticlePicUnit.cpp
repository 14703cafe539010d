#include "project/ArticlePicUnit.h"

TArticlePicForm *ArticlePicForm = nullptr;

TArticlePicForm::TArticlePicForm(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ArticlePicForm"));
    setWindowTitle(QStringLiteral("Picture"));
    setClientSize(320, 320);
}
