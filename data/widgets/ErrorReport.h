#pragma once

#include <QDialog>
#include <QString>

#include <exception>
#include <utility>

class QLabel;
class QPlainTextEdit;

/// The data module's database error dialog: the engine's message and details.
class TDBErrorDialog : public QDialog {
    Q_OBJECT
public:
    TDBErrorDialog(const QString &message, const QString &details, QWidget *parent = nullptr);
};

/// Shows an error that escaped a handler: storage errors in the database error
/// dialog, every other error in a plain error box with its own text.
void ReportException(std::exception_ptr e);

/// Wraps a handler so that no exception crosses Qt's event loop.
template <class Obj, class... Args>
auto guarded(Obj *obj, void (Obj::*fn)(Args...))
{
    return [obj, fn](Args... args) {
        try {
            (obj->*fn)(std::forward<Args>(args)...);
        } catch (...) {
            ReportException(std::current_exception());
        }
    };
}

/// Runs fn, reporting what escapes it.
template <class Fn>
void guardedCall(Fn &&fn)
{
    try {
        fn();
    } catch (...) {
        ReportException(std::current_exception());
    }
}
