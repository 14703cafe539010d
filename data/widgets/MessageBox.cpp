/*
 * Shows the program's message boxes and can answer them by itself for automated runs. The public
 * functions go through showBox, or build the database dialog, and end in run, which executes the
 * dialog modally. Once the seam is armed, run first records the box and starts a timer that
 * answers it from the queue while exec is blocking. The queue and the record live in one shared
 * SeamState and belong to the current case, so the functions that use them call followCase first.
 */
#include "data/widgets/MessageBox.h"

#include "data/widgets/ErrorReport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace msgbox {

QString titleProgram() { return QCoreApplication::translate("MessageBox", "Orbeck Designer"); }
QString titleWarning() { return QCoreApplication::translate("MessageBox", "Warning"); }
QString titleConfirm() { return QCoreApplication::translate("MessageBox", "Confirm"); }
QString titleInformation() { return QCoreApplication::translate("MessageBox", "Information"); }
QString titleDatabaseError() { return QCoreApplication::translate("MessageBox", "Database Error"); }

namespace {

// While armed is false, run ignores the rest and the user answers the boxes.
struct SeamState {
    bool armed = false;
    seam::Hooks hooks;
    QString caseName;
    QList<Reply> queue;
    QList<Shown> record;
};

SeamState &state()
{
    // A local static is built on first use, so the order in which other statics are initialised
    // does not matter.
    static SeamState s;
    return s;
}

// A new case starts with nothing queued and nothing recorded.
void followCase()
{
    SeamState &s = state();
    if (!s.armed || !s.hooks.currentCase)
        return;
    const QString now = s.hooks.currentCase();
    if (now != s.caseName) {
        s.caseName = now;
        s.queue.clear();
        s.record.clear();
    }
}

// An explicit icon wins; only Icon::Default falls through to the one that suits the kind.
QMessageBox::Icon boxIcon(Icon icon, Kind kind)
{
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Default: break;
    }
    switch (kind) {
    case Kind::Ask: return QMessageBox::Question;
    case Kind::Warn: return QMessageBox::Warning;
    case Kind::Tell: return QMessageBox::Information;
    case Kind::Error:
    case Kind::DatabaseError: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// Gives nullptr for a dialog that is not a QMessageBox, such as the database error dialog, and for
// a box that lacks the button.
QAbstractButton *buttonFor(QDialog *dlg, Answer a)
{
    auto *box = qobject_cast<QMessageBox *>(dlg);
    if (!box)
        return nullptr;
    switch (a) {
    case Answer::Ok: return box->button(QMessageBox::Ok);
    case Answer::Yes: return box->button(QMessageBox::Yes);
    case Answer::No: return box->button(QMessageBox::No);
    case Answer::None: break;
    }
    return nullptr;
}

QString answerName(Answer a)
{
    switch (a) {
    case Answer::Ok: return QStringLiteral("OK");
    case Answer::Yes: return QStringLiteral("Yes");
    case Answer::No: return QStringLiteral("No");
    case Answer::None: break;
    }
    return QStringLiteral("none");
}

// Under the seam: answers this very box, once it is the window the user
// would be looking at, and never any other window.
void answerWhenShown(QDialog *dlg, Kind kind, int recordIndex)
{
    SeamState &s = state();
    // With nothing queued, a question gets No and other boxes get Ok, so the run goes on instead
    // of hanging.
    Reply reply(kind == Kind::Ask ? Answer::No : Answer::Ok);
    bool queued = !s.queue.isEmpty();
    // Taken out at once, so a second box opened while this one is up gets the next answer.
    if (queued)
        reply = s.queue.takeFirst();
    const QString caseName = s.caseName;
    // The dialog owns the timer, so no tick can come after the dialog is gone.
    auto *timer = new QTimer(dlg);
    timer->setInterval(5);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, dlg, [dlg, timer, ticks, reply, queued, kind, recordIndex, caseName] {
        const bool onTop = dlg->isVisible() && QApplication::activeModalWidget() == dlg;
        // Ticks count only while the box is not the active modal window. After 400 of them at 5
        // ms, about 2 seconds, it is answered anyway.
        if (!onTop && ++*ticks < 400)
            return;
        // Stopped before inspect runs, because an inspection that processes events could otherwise
        // set off another tick.
        timer->stop();
        SeamState &s = state();
        // The case may have changed or the record been cleared while the box was open, and the
        // index would then point at nothing or at another box's entry.
        const bool sameCase = s.caseName == caseName && recordIndex < s.record.size();
        QString problem;
        if (!queued)
            problem = QStringLiteral("a message box came with no answer queued: ");
        if (queued && reply.inspect)
            reply.inspect(dlg);
        QAbstractButton *button = buttonFor(dlg, reply.answer);
        Answer given = reply.answer;
        // Reached when the box lacks the wanted button. A queued Yes for a warning, for instance,
        // is replaced by Ok, and the entry is marked unanswered.
        if (!button && qobject_cast<QMessageBox *>(dlg)) {
            if (problem.isEmpty())
                problem = QStringLiteral("the queued answer %1 is not a button of the box: ").arg(answerName(reply.answer));
            given = kind == Kind::Ask ? Answer::No : Answer::Ok;
            button = buttonFor(dlg, given);
        }
        if (sameCase) {
            s.record[recordIndex].answer = given;
            s.record[recordIndex].unanswered = !problem.isEmpty();
        }
        if (!problem.isEmpty() && s.hooks.unanswered)
            s.hooks.unanswered(problem + (sameCase ? s.record[recordIndex].text : QString()));
        // Clicking a real button makes exec return that button, just as for a user. A dialog
        // without one is simply accepted.
        if (button)
            button->click();
        else
            dlg->accept();
    });
    timer->start();
}

int run(QDialog &dlg, Kind kind, const QString &title, const QString &text)
{
    SeamState &s = state();
    if (!s.armed)
        return dlg.exec();
    // Must come before the append, since a change of case empties the record and the index passed
    // on would be wrong.
    followCase();
    s.record.append(Shown{kind, dlg.objectName(), title, text});
    // Has to be set up before exec, which does not return until the dialog is closed; the timer
    // fires inside its event loop.
    answerWhenShown(&dlg, kind, int(s.record.size()) - 1);
    return dlg.exec();
}

QString defaultName(Kind kind)
{
    switch (kind) {
    case Kind::Ask: return QStringLiteral("QuestionBox");
    case Kind::Warn: return QStringLiteral("WarningBox");
    case Kind::Tell: return QStringLiteral("InformationBox");
    case Kind::Error: return QStringLiteral("ErrorBox");
    case Kind::DatabaseError: break;
    }
    return QStringLiteral("DBErrorDialog");
}

int showBox(QWidget *parent, Kind kind, const QString &text, const Options &o, QMessageBox::StandardButtons buttons)
{
    const QString title = o.title.isEmpty() ? titleProgram() : o.title;
    QMessageBox box(boxIcon(o.icon, kind), title, text, buttons, parent);
    box.setObjectName(o.objectName.isEmpty() ? defaultName(kind) : o.objectName);
    // Only questions have two buttons to choose a default from.
    if (kind == Kind::Ask)
        box.setDefaultButton(o.defaultNo ? QMessageBox::No : QMessageBox::Yes);
    if (o.at)
        box.move(*o.at);
    return run(box, kind, title, text);
}

} // namespace

bool ask(QWidget *parent, const QString &text, const Options &o)
{
    // Whatever comes back other than Yes counts as a no.
    return showBox(parent, Kind::Ask, text, o, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void warn(QWidget *parent, const QString &text, const Options &o)
{
    showBox(parent, Kind::Warn, text, o, QMessageBox::Ok);
}

void tell(QWidget *parent, const QString &text, const Options &o)
{
    showBox(parent, Kind::Tell, text, o, QMessageBox::Ok);
}

void error(QWidget *parent, const QString &text, const Options &o)
{
    showBox(parent, Kind::Error, text, o, QMessageBox::Ok);
}

// Does not use showBox, because this is a dialog of its own class, but it still goes through run
// and so can be recorded and answered in the same way.
void databaseError(QWidget *parent, const QString &message, const QString &details)
{
    TDBErrorDialog dlg(message, details, parent);
    run(dlg, Kind::DatabaseError, dlg.windowTitle(), message);
}

namespace seam {

void arm(Hooks hooks)
{
    SeamState &s = state();
    s.armed = true;
    s.hooks = std::move(hooks);
    // With the name emptied, the next followCase takes on the name of the running case.
    s.caseName.clear();
    s.queue.clear();
    s.record.clear();
}

bool armed() { return state().armed; }

// Clears answers and record within a case; the seam stays armed and its hooks stay in place.
// Taking the case name here spares the next followCase a second clearing.
void reset()
{
    SeamState &s = state();
    s.queue.clear();
    s.record.clear();
    if (s.hooks.currentCase)
        s.caseName = s.hooks.currentCase();
}

void setNextAnswers(const QList<Reply> &answers)
{
    // Without this, the next box of a new case would clear the answers that are just being queued.
    followCase();
    state().queue = answers;
}

void addAnswers(const QList<Reply> &answers)
{
    followCase();
    state().queue << answers;
}

int pendingAnswers()
{
    // Answers left over from an earlier case are dropped first and so are not counted.
    followCase();
    return int(state().queue.size());
}

QList<Shown> shown()
{
    followCase();
    return state().record;
}

} // namespace seam

} // namespace msgbox
