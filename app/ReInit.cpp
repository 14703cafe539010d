#include "app/ReInit.h"

#include "data/dataset/AppPaths.h"
#include "data/widgets/Form.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaMethod>
#include <QMetaObject>
#include <QTranslator>

#include <memory>

namespace {
std::unique_ptr<QTranslator> &installed()
{
    static std::unique_ptr<QTranslator> t;
    return t;
}

// The program's own name, also when a test program runs the code.
const QString kProgramName = QStringLiteral("Orbeck_Designer");
} // namespace

QString LanguageSuffix(qint64 locale)
{
    switch (locale) {
    case 2057: return QStringLiteral("ENG");
    case 1026: return QStringLiteral("BGR");
    case 1034: return QStringLiteral("ESP");
    case 1040: return QStringLiteral("ITA");
    default: return QString();
    }
}

QString LoadedResourceModule()
{
    return installed() ? installed()->filePath() : QString();
}

void UnloadResourceModule()
{
    if (installed()) {
        QCoreApplication::removeTranslator(installed().get());
        installed().reset();
    }
}

quintptr LoadNewResourceModule(qint64 locale)
{
    const QString suffix = LanguageSuffix(locale);
    if (suffix.isEmpty())
        return 0;
    const QString base = QDir(AppFolder()).filePath(kProgramName) + u'.';
    auto translator = std::make_unique<QTranslator>();
    bool loaded = false;
    for (const QString &s : {suffix, suffix.left(2)}) {
        const QString file = base + s;
        // QTranslator::load tries added suffixes too; only the exact file counts
        if (QFileInfo(file).isFile() && translator->load(file)) {
            loaded = true;
            break;
        }
    }
    if (!loaded)
        return 0;
    UnloadResourceModule();
    QCoreApplication::installTranslator(translator.get());
    installed() = std::move(translator);
    return reinterpret_cast<quintptr>(installed().get());
}

void ReinitializeForms()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!qobject_cast<TForm *>(w))
            continue;
        const QMetaObject *mo = w->metaObject();
        for (const char *name : {"Retranslate()", "retranslateUi()"}) {
            const int index = mo->indexOfMethod(name);
            if (index >= 0) {
                mo->method(index).invoke(w, Qt::DirectConnection);
                break;
            }
        }
    }
}
