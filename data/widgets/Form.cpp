/*
 * Gives windows overridable handlers for show, close, resize, key and wheel events, and runs them
 * so that their exceptions are reported and do not enter Qt's event loop. ShowModal waits in a
 * local event loop that hideEvent ends through m_loop. Closing the window held in g_mainForm
 * queues the end of the program, which goes through TerminateApplication and its replaceable
 * action.
 */
#include "data/widgets/Form.h"
#include "data/widgets/ErrorReport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QWheelEvent>

namespace {
// A QPointer, so it turns null by itself when the main window is deleted.
QPointer<QWidget> g_mainForm;
std::function<void()> g_terminate;

// Climbs the parent chain, w itself included. An object that is not a widget gives false, which
// matters because the application filter sees those too.
bool isInside(QObject *o, QWidget *w)
{
    for (auto *x = qobject_cast<QWidget *>(o); x; x = x->parentWidget())
        if (x == w)
            return true;
    return false;
}
} // namespace

TForm::TForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    // The filter sits on the application, so it sees events sent to child controls as well;
    // eventFilter narrows them down to this window.
    qApp->installEventFilter(this);
}

TForm::~TForm()
{
    if (m_loop)
        m_loop->quit();
}

void TForm::centreOver(QWidget *other)
{
    QRect area;
    if (other && other->isVisible())
        area = other->frameGeometry();
    else if (QScreen *s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
}

// Blocks until the window is hidden. An old result is cleared first, and a window closed without
// setting one returns mrCancel.
int TForm::ShowModal()
{
    m_modalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    m_loop = &loop;
    // The show handler runs inside show() and may already have hidden the window. Entering the
    // loop then would wait for a hide that has already happened.
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;
    setWindowModality(Qt::NonModal);
    return m_modalResult == mrNone ? mrCancel : m_modalResult;
}

void TForm::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!e->spontaneous())
        guardedCall([this] { FormShow(); });
}

void TForm::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // Spontaneous hides come from the window system, such as minimising, and must not end the
    // modal loop.
    if (!e->spontaneous() && m_loop)
        m_loop->quit();
}

void TForm::closeEvent(QCloseEvent *e)
{
    bool canClose = true;
    try {
        FormClose(canClose);
    } catch (...) {
        // a close handler that fails leaves the window open, as a refusal does
        canClose = false;
        ReportException(std::current_exception());
    }
    if (!canClose) {
        e->ignore();
        return;
    }
    e->accept();
    // Termination is queued so that it runs after this close has been completed, not in the middle
    // of it.
    const bool wasMain = g_mainForm == this;
    // hide() happens after this handler returns; the loop ends in hideEvent
    if (wasMain)
        QMetaObject::invokeMethod(qApp, [] { TerminateApplication(); }, Qt::QueuedConnection);
}

void TForm::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    guardedCall([this] { FormResize(); });
}

bool TForm::eventFilter(QObject *watched, QEvent *e)
{
    if (!isVisible())
        return false;
    if (e->type() == QEvent::Wheel && isInside(watched, this)) {
        auto *we = static_cast<QWheelEvent *>(e);
        bool handled = false;
        guardedCall([&] { FormMouseWheel(we->angleDelta().y(), we->globalPosition().toPoint(), handled); });
        if (handled) {
            we->accept();
            return true;
        }
    } else if (e->type() == QEvent::KeyRelease && isInside(watched, this)) {
        auto *ke = static_cast<QKeyEvent *>(e);
        // a key release reaches the window once: the receiver's first delivery
        if (m_keyPreview ? watched == QApplication::focusWidget() || (!QApplication::focusWidget() && watched == this)
                         : watched == this)
            guardedCall([&] { FormKeyUp(ke->key(), ke->modifiers()); });
    }
    return false;
}

void SetAsMainForm(QWidget *aForm)
{
    g_mainForm = aForm;
    if (aForm) {
        aForm->show();
        aForm->raise();
        aForm->activateWindow();
    }
}

QWidget *MainFormWidget() { return g_mainForm; }

namespace {
int g_exitCode = 0;
}

void TerminateApplication(int exitCode)
{
    // Stored before the action runs, so a replacement action can already read it.
    g_exitCode = exitCode;
    if (g_terminate)
        g_terminate();
    else if (exitCode != 0)
        QCoreApplication::exit(exitCode);
    else
        QCoreApplication::quit();
}

int TerminationExitCode() { return g_exitCode; }

// An empty function brings back the normal exit through QCoreApplication.
void SetTerminateAction(std::function<void()> action) { g_terminate = std::move(action); }
