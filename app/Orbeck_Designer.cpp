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

template <class T>
void destroy(T *&instance)
{
    delete instance;
    instance = nullptr;
}

// Runs first in the application's destructor, while styles and screens still
// exist: the windows go before the data module whose tables they show.
void DestroyInstances()
{
    destroy(FullScreenDBForm);
    destroy(WaitForm);
    destroy(SelectReportForm);
    destroy(AboutForm);
    destroy(ArticlePicForm);
    destroy(AddArticleForm);
    destroy(CreateProjectForm);
    destroy(ProjectForm);
    destroy(SettingsForm);
    destroy(MainForm);
    destroy(Splash);
    delete DM1;
}
} // namespace

void CreateInstances()
{
    // the caption of every box that gives none of its own
    QCoreApplication::setApplicationName(QStringLiteral("Orbeck Designer"));
    static bool cleanupRegistered = false;
    if (!cleanupRegistered) {
        cleanupRegistered = true;
        qAddPostRoutine(DestroyInstances);
    }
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
