#include "app/MainUnit.h"

TMainForm *MainForm = nullptr;

TMainForm::TMainForm(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Orbeck Designer"));
    setClientSize(1000, 590);
}
