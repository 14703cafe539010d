#pragma once

#include "data/widgets/MessageBox.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

/// Answers for the program's message boxes and its real windows, for the
/// GUI tests. Message boxes are answered through the program's own seam
/// (armed in every test program at start-up); everything here belongs to the
/// case that set it up and is dropped when the next case starts.
namespace testsupport {

using msgbox::Answer;
using msgbox::Reply;

/// Queues the answers of the next message boxes, in order (replacing any
/// still queued). A box that comes with nothing queued fails the case.
void answerBoxes(const QList<Reply> &answers);
/// Queues behind what is already queued.
void alsoAnswerBoxes(const QList<Reply> &answers);
/// Every box of this case that has nothing queued is answered with its safe
/// button (No, OK) without failing the case: for cases that only count boxes.
void answerEveryBox();
/// The boxes shown in this case so far, in order.
QList<msgbox::Shown> boxesShown();
/// Their texts.
QStringList boxTexts();
/// Answers still queued (a box that was expected and did not come).
int boxesPending();

/// One watch for one window: a widget of class W with this objectName,
/// shown (and, when modal, on top of every other modal window). It never
/// acts on any other window; it ends when it has run, when the case ends or
/// after timeoutMs.
class WindowWatch {
public:
    bool fired() const { return m_state && m_state->fired; }
    bool running() const { return m_state && !m_state->fired && !m_state->ended; }
    struct State {
        bool fired = false;
        bool ended = false;
    };
    std::shared_ptr<State> m_state;
};

WindowWatch whenWindowShown(const char *className, const QString &objectName, std::function<void(QWidget *)> fn,
                            int timeoutMs = 20000);

template <class W>
WindowWatch whenShown(const QString &objectName, std::function<void(W *)> fn, int timeoutMs = 20000)
{
    return whenWindowShown(W::staticMetaObject.className(), objectName,
                           [fn = std::move(fn)](QWidget *w) { fn(static_cast<W *>(w)); }, timeoutMs);
}

/// Ends every watch still waiting.
void disarmWindows();

/// The shown window of class W named objectName, or null.
QWidget *shownWindow(const char *className, const QString &objectName);
template <class W>
W *shownWindow(const QString &objectName)
{
    return static_cast<W *>(shownWindow(W::staticMetaObject.className(), objectName));
}

} // namespace testsupport
