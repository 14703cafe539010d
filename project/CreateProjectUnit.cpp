#include "project/CreateProjectUnit.h"

TCreateProjectForm *CreateProjectForm = nullptr;

TCreateProjectForm::TCreateProjectForm(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("CreateProjectForm"));
    setWindowTitle(QStringLiteral("Create New Project"));
    setClientSize(594, 291);
}
