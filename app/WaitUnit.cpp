#include "app/WaitUnit.h"

TWaitForm *WaitForm = nullptr;

TWaitForm::TWaitForm(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("WaitForm"));
    setWindowTitle(QStringLiteral("Wait"));
    setClientSize(244, 61);
}
