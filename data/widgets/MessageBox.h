#pragma once

#include <QList>
#include <QString>

#include <functional>

class QDialog;
class QPoint;
class QWidget;

/// Every message box of the program: questions, warnings, notes, errors and
/// the database error dialog. Titles follow one rule: "Orbeck Designer"
/// unless the caller names another, always through the language set.
namespace msgbox {

enum class Kind { Ask, Warn, Tell, Error, DatabaseError };
enum class Icon { Default, None, Question, Information, Warning, Critical };
enum class Answer { None, Ok, Yes, No };

struct Options {
    QString title = {};       ///< empty: "Orbeck Designer"
    QString objectName = {};  ///< what tests and styles find the box by
    Icon icon = Icon::Default; ///< Default: the kind's own
    bool defaultNo = false;   ///< ask: No is the default button
    const QPoint *at = nullptr; ///< screen position; centred on the parent otherwise
};

/// Yes/No question; true on Yes only.
bool ask(QWidget *parent, const QString &text, const Options &o = {});
/// OK box with a warning icon.
void warn(QWidget *parent, const QString &text, const Options &o = {});
/// OK box with an information icon.
void tell(QWidget *parent, const QString &text, const Options &o = {});
/// OK box with an error icon.
void error(QWidget *parent, const QString &text, const Options &o = {});
/// The database error dialog: the engine's message and its details.
void databaseError(QWidget *parent, const QString &message, const QString &details);

/// The fixed titles, translated.
QString titleProgram();
QString titleWarning();
QString titleConfirm();
QString titleInformation();
QString titleDatabaseError();

/// What a box showed and how it was answered.
struct Shown {
    Kind kind;
    QString objectName;
    QString title;
    QString text;
    Answer answer = Answer::None;
    bool unanswered = false; ///< shown under the seam with no answer queued
};

/// A queued answer; `inspect` runs while the box is on screen, before it is answered.
struct Reply {
    Answer answer = Answer::Ok;
    std::function<void(QDialog *box)> inspect;
    Reply(Answer a = Answer::Ok) : answer(a) {}
    Reply(Answer a, std::function<void(QDialog *)> f) : answer(a), inspect(std::move(f)) {}
};

/// The test seam. Armed, every box is still shown for real, then answered from
/// the queue once it is the active modal window; a box with nothing queued is
/// answered with its safe button (No, OK), recorded as unanswered and handed
/// to the failure hook. The queue and the record belong to one case: they are
/// emptied whenever the case hook names another case.
namespace seam {
struct Hooks {
    std::function<QString()> currentCase;            ///< which test case runs now
    std::function<void(const QString &)> unanswered; ///< a box came with no answer
};
void arm(Hooks hooks);
bool armed();
void reset();
void setNextAnswers(const QList<Reply> &answers); ///< replaces what is queued
void addAnswers(const QList<Reply> &answers);     ///< queues behind what is there
int pendingAnswers();
QList<Shown> shown();
} // namespace seam

} // namespace msgbox
