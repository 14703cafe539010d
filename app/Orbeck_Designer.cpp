#include "app/Orbeck_Designer.h"

#include "app/MainUnit.h"
#include "app/SplashForm.h"
#include "app/WaitUnit.h"
#include "catalog/FullScreenDBUnit.h"
#include "data/DBUnit.h"
#include "project/AboutUnit.h"
#include "project/AddArticleUnit.h"
#include "project/ArticlePicUnit.h"
#include "project/CreateProjectUnit.h"
#include "project/ProjectUnit.h"
#include "reports/SelectReportUnit.h"
#include "settings/SettingsUnit.h"

#include <QApplication>

namespace {
template <class T>
T *create(T *&instance)
{
    if (!instance) {
        instance = new T();
        instance->FormCreate();
    }
    return instance;
}
} // namespace

void CreateInstances()
{
    create(Splash);
    create(MainForm);
    create(SettingsForm);
    if (!DM1)
        new TDM1(qApp);
    create(ProjectForm);
    create(CreateProjectForm);
    create(AddArticleForm);
    create(ArticlePicForm);
    create(AboutForm);
    create(SelectReportForm);
    create(WaitForm);
    create(FullScreenDBForm);
}
