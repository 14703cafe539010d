#include "project/ProjectUnit.h"

TProjectForm *ProjectForm = nullptr;

TProjectForm::TProjectForm(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ProjectForm"));
    setWindowTitle(QStringLiteral("Orbeck Designer | Project"));
    setClientSize(1000, 600);
}
