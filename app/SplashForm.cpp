/*
 * Shows a frameless picture and, when a one-shot timer fires, runs the start-up work: it registers
 * the project file type, opens and checks the settings database, applies the stored language to
 * the windows and the report texts, and hands over to MainForm. Showing the window is what starts
 * the timer. DM1 and MainForm must exist by the time it fires. An error while reading the settings
 * or applying the language goes to failStartUp(), which ends the program.
 */
#include "app/SplashForm.h"

#include "app/FileAssociation.h"
#include "app/MainUnit.h"
#include "app/ReInit.h"
#include "app/ReportEngineTexts.h"
#include "data/DBUnit.h"
#include "data/dataset/AppPaths.h"
#include "data/sqlite/Sqlite.h"
#include "data/widgets/ErrorReport.h"
#include "data/widgets/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QProgressBar>
#include <QTimer>

TSplash *Splash = nullptr;

namespace {
// Milliseconds between the construction of the splash and its start-up tasks.
constexpr int kStartDelay = 1000;
}

TSplash::TSplash(QWidget *parent) : TForm(parent)
{
    // Started first, so the time spent building the window counts towards the delay.
    m_created.start();
    setObjectName(QStringLiteral("Splash"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(640, 480);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(pal);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture is 634 by 474 pixels, which leaves a grey edge of 3 pixels around it.
    Image1->setGeometry(3, 3, 640 - 6, 480 - 6);
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap(QStringLiteral(":/images/splash.svg")).scaled(Image1->size()));

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(284, 408, 321, 17);
    ProgressBar1->setRange(0, 100);
    // The bar stands at its maximum from the start; the start-up steps do not move it.
    ProgressBar1->setValue(100);
    ProgressBar1->setTextVisible(false);

    // counts from creation; it is started when the splash is shown as the
    // first main window, so a program that never shows it runs no start-up
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(kStartDelay);
    connect(Timer1, &QTimer::timeout, this, guarded(this, &TSplash::Timer1Timer));

    centreOver(nullptr);
    Retranslate();
}

void TSplash::Retranslate() { setWindowTitle(tr("Orbeck Designer")); }

void TSplash::FormShow()
{
    centreOver(nullptr);
    // Waits only for what is left of the delay: shown 300 ms after creation the timer gets 700 ms,
    // shown after 1500 ms it gets 0 and fires at the next turn of the event loop. The two
    // conditions keep a repeated show from restarting the wait or running the tasks again.
    if (!m_ran && !Timer1->isActive())
        Timer1->start(int(qMax<qint64>(0, kStartDelay - m_created.elapsed())));
}

void TSplash::Timer1Timer()
{
    Timer1->stop();
    // Set before the work begins, so a show during or after the tasks cannot start the timer
    // again.
    m_ran = true;

    // the association is a convenience: a home folder that cannot take it is
    // reported, and the program starts all the same
    guardedCall([] {
        RegisterFileType(QStringLiteral(".orbeckprj"), QStringLiteral("Orbeck_Designer"),
                         QStringLiteral("Orbeck Designer project file"), QApplication::applicationFilePath(), 0,
                         false);
    });

    const QString settings = UserPath(QStringLiteral("Settings/ApplicationSettings.db"));
    try {
        // the program never makes this file: a missing one is an error
        DM1->FDConnection1->setCreateIfMissing(false);
        DM1->FDConnection1->setDatabase(settings);
        DM1->FDConnection1->open();
        // a file that opens may still be damaged or lack what the start window
        // reads: found here, it is named and the program ends cleanly
        {
            // SQLite answers a sound file with the single row "ok" and a damaged one with rows
            // describing problems. Only the first row is read, and no row at all gives an empty
            // verdict, which counts as damage too. The inner block ends the statement before the
            // tables are opened.
            sql::Statement check(DM1->FDConnection1->db(), QStringLiteral("PRAGMA quick_check"));
            const QString verdict = check.step() ? check.text(0) : QString();
            if (verdict != QLatin1String("ok"))
                throw EDatabaseError(tr("the file is damaged (%1)").arg(verdict));
        }
        DM1->FDTable2->setRequiredFields({QStringLiteral("ID"), QStringLiteral("UserName"), QStringLiteral("UserPhone"),
                                          QStringLiteral("UserMail"), QStringLiteral("DataBase"), QStringLiteral("WEB"),
                                          QStringLiteral("SHOP"), QStringLiteral("LangID"), QStringLiteral("LangCode"),
                                          QStringLiteral("DBDownload")});
        DM1->FDTable1->setRequiredFields({QStringLiteral("DocumentID"), QStringLiteral("DocumentName"),
                                          QStringLiteral("DocumentInfo"), QStringLiteral("DocumentPath"),
                                          QStringLiteral("DocumentDateCreate"), QStringLiteral("DocumentDateEdit"),
                                          QStringLiteral("DocumentType"), QStringLiteral("DocumentIcon")});
        // No row is used here; opening the table is itself the test, and a failure lands in the
        // catch below.
        DM1->FDTable1->open();
        DM1->FDTable1->close();
        DM1->FDTable2->open();
        DM1->FDTable2->first();

        // Copied into a local while the table is open, since both language steps need it.
        const qint64 langCode = DM1->FDTable2->fieldByName(QStringLiteral("LangCode"))->asInteger();
        // When no set was loaded the windows already show their built-in texts, so there is
        // nothing to re-apply.
        if (LoadNewResourceModule(langCode) != 0)
            ReinitializeForms();

        // Runs whether or not a window language set was found, as the report texts come from files
        // of their own.
        LoadReportLanguage(langCode);

        DM1->FDTable2->close();
        DM1->FDConnection1->close();
    } catch (...) {
        // The exception is handed over whole, so its type can be examined there. The return keeps
        // MainForm from becoming the main window.
        failStartUp(settings, std::current_exception());
        return;
    }

    // main() has switched off quitting on the last closed window, so hiding the splash does not
    // end the program before MainForm takes over.
    hide();
    SetAsMainForm(MainForm);
}

void TSplash::failStartUp(const QString &file, std::exception_ptr error)
{
    // nothing can go on without the settings: say why, then end the program
    QString why;
    try {
        // Thrown again only to sort it by type. The database error is caught first, so its own
        // message is used instead of what().
        std::rethrow_exception(error);
    } catch (const EDatabaseError &e) {
        why = e.message();
    } catch (const std::exception &e) {
        why = QString::fromUtf8(e.what());
    } catch (...) {
        why = tr("unknown error");
    }
    // The failure may have come at any step, so the table and the connection may or may not be
    // open here. The table is closed before the connection it reads from.
    guardedCall([] {
        DM1->FDTable2->close();
        DM1->FDConnection1->close();
    });
    hide();
    msgbox::error(nullptr,
                  tr("Orbeck Designer cannot start: \"%1\" cannot be read: %2").arg(QDir::toNativeSeparators(file), why),
                  {.objectName = QStringLiteral("StartUpError")});
    TerminateApplication(1);
}
