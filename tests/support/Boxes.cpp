/*
 * Lets a test answer message boxes and act on windows that open while its own code is blocked in a
 * click. Box answers are passed on to the msgbox seam, which is armed as the application object
 * starts. Windows are found by polling: each watch has a timer that looks for a visible top-level
 * window, runs the handler once and ends. Both are tied to the running test function and data row,
 * so a leftover from one case doesn't act in the next.
 */
#include "tests/support/Boxes.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

namespace testsupport {

namespace {

// Gives "function/row"; either part is empty when Qt Test has none, so outside a test the result
// is just "/".
QString currentCase()
{
    const char *fn = QTest::currentTestFunction();
    const char *tag = QTest::currentDataTag();
    return QString::fromUtf8(fn ? fn : "") + u'/' + QString::fromUtf8(tag ? tag : "");
}

// Holds only while the case name beside it matches, so the flag needs no reset between cases.
bool g_answerEvery = false;
QString g_answerEveryCase;

// Every test program arms the seam before its first case.
void armBoxSeam()
{
    // currentCase is passed as a function, not a value, so the seam can ask for the case anew.
    // qFail() only records the failure; the code that raised it runs on.
    msgbox::seam::arm({currentCase, [](const QString &what) {
                           if (g_answerEvery && g_answerEveryCase == currentCase())
                               return;
                           QTest::qFail(qPrintable(what), __FILE__, __LINE__);
                       }});

}

struct Watch {
    QTimer timer;
    QString caseName;
    QByteArray className;
    QString objectName;
    std::function<void(QWidget *)> fn;
    // Shared with the caller's handle, which can thus still be asked after the watch is freed.
    std::shared_ptr<WindowWatch::State> state;
    int elapsed = 0;
    int timeoutMs = 0;
};

QList<Watch *> &watches()
{
    static QList<Watch *> w;
    return w;
}

// Ended watches wait here: one may end inside its own timer's slot, so it is
// freed at the next watch or when the program ends, never under that slot.
QList<Watch *> &ended()
{
    static QList<Watch *> w;
    return w;
}

void freeEnded()
{
    qDeleteAll(ended());
    ended().clear();
}

// Takes the watch out of the live list, so loops over that list run on a copy.
void endWatch(Watch *w)
{
    w->state->ended = true;
    w->timer.stop();
    watches().removeOne(w);
    ended().append(w);
}

} // namespace

void answerBoxes(const QList<Reply> &answers) { msgbox::seam::setNextAnswers(answers); }
void alsoAnswerBoxes(const QList<Reply> &answers) { msgbox::seam::addAnswers(answers); }

void answerEveryBox()
{
    g_answerEvery = true;
    g_answerEveryCase = currentCase();
}

QList<msgbox::Shown> boxesShown() { return msgbox::seam::shown(); }

QStringList boxTexts()
{
    QStringList texts;
    for (const msgbox::Shown &s : msgbox::seam::shown())
        texts << s.text;
    return texts;
}

int boxesPending() { return msgbox::seam::pendingAnswers(); }

QWidget *shownWindow(const char *className, const QString &objectName)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits(className) && w->objectName() == objectName)
            return w;
    return nullptr;
}

WindowWatch whenWindowShown(const char *className, const QString &objectName, std::function<void(QWidget *)> fn,
                            int timeoutMs)
{
    // Registered once, at the first watch. The routine runs as the application object is
    // destroyed, so no timer outlives it.
    static const bool freedAtExit = [] {
        qAddPostRoutine([] {
            for (Watch *w : QList<Watch *>(watches()))
                endWatch(w);
            freeEnded();
        });
        return true;
    }();
    Q_UNUSED(freedAtExit);
    freeEnded();
    auto *w = new Watch;
    w->caseName = currentCase();
    w->className = className;
    w->objectName = objectName;
    w->fn = std::move(fn);
    w->state = std::make_shared<WindowWatch::State>();
    w->timeoutMs = timeoutMs;
    w->timer.setInterval(5);
    QObject::connect(&w->timer, &QTimer::timeout, [w] {
        // The case that set this watch is over: it ends without a failure.
        if (w->caseName != currentCase()) {
            endWatch(w);
            return;
        }
        // Counts ticks, not clock time, so a busy event loop stretches the limit. With a limit of
        // 20 the failure comes at the fifth tick, when 25 exceeds it.
        w->elapsed += 5;
        QWidget *found = shownWindow(w->className.constData(), w->objectName);
        // a modal window is acted on once it is the one the user would see
        const bool ready = found && (!found->isModal() || QApplication::activeModalWidget() == found);
        if (ready) {
            w->state->fired = true;
            // The handler is moved out and the watch ended before the call, so an event loop
            // started by the handler can't fire this watch again.
            auto fn = std::move(w->fn);
            endWatch(w);
            fn(found);
            return;
        }
        if (w->elapsed > w->timeoutMs) {
            // the case waits for a window that never came: said, not left to a time-out
            const QString what = QStringLiteral("the window %1 \"%2\" was not shown within %3 ms")
                                     .arg(QLatin1String(w->className), w->objectName)
                                     .arg(w->timeoutMs);
            endWatch(w);
            QTest::qFail(qPrintable(what), __FILE__, __LINE__);
        }
    });
    watches().append(w);
    w->timer.start();
    WindowWatch handle;
    handle.m_state = w->state;
    return handle;
}

void disarmWindows()
{
    for (Watch *w : QList<Watch *>(watches()))
        endWatch(w);
}

} // namespace testsupport

namespace {
void armBoxSeamAtStart() { testsupport::armBoxSeam(); }
} // namespace
Q_COREAPP_STARTUP_FUNCTION(armBoxSeamAtStart)
