#include "settings/SettingsUnit.h"

TSettingsForm *SettingsForm = nullptr;

TSettingsForm::TSettingsForm(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("SettingsForm"));
    setWindowTitle(QStringLiteral("Application settings"));
    setClientSize(694, 471);
}
