#include "catalog/FullScreenDBUnit.h"

TFullScreenDBForm *FullScreenDBForm = nullptr;

TFullScreenDBForm::TFullScreenDBForm(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FullScreenDBForm"));
    setWindowTitle(QStringLiteral("DataBase - full screen"));
    setClientSize(984, 711);
}
