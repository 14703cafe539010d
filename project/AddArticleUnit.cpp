#include "project/AddArticleUnit.h"

TAddArticleForm *AddArticleForm = nullptr;

TAddArticleForm::TAddArticleForm(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("AddArticleForm"));
    setWindowTitle(QStringLiteral("Add Article"));
    setClientSize(240, 110);
}
