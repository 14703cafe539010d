#pragma once

#include <QWidget>

#include <functional>

class QEventLoop;

/// Base of the program's windows. Maps Qt's events onto the handlers the
/// windows implement and keeps the main-window rule: a window whose close goes
/// through ends the program when it is the main window, otherwise it hides.
class TForm : public QWidget {
    Q_OBJECT
public:
    enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    /// Shows the window modally and returns when it is hidden.
    int ShowModal();
    bool isModalShowing() const { return m_loop != nullptr; }
    void setModalResult(int r) { m_modalResult = r; }
    int modalResult() const { return m_modalResult; }
    /// Keys reach FormKeyUp before the focused control (the window previews keys).
    void setKeyPreview(bool on) { m_keyPreview = on; }
    /// Centres the window over another window (or the screen when null).
    void centreOver(QWidget *other);
    /// Sets the client size, as the windows' layouts give it.
    void setClientSize(int w, int h) { resize(w, h); }

    // handlers
    virtual void FormCreate() {}
    virtual void FormShow() {}
    /// canClose false keeps the window open.
    virtual void FormClose(bool &canClose) { Q_UNUSED(canClose); }
    virtual void FormKeyUp(int key, Qt::KeyboardModifiers mods) { Q_UNUSED(key); Q_UNUSED(mods); }
    virtual void FormResize() {}
    /// delta > 0: turned away from the user. handled true consumes the event.
    virtual void FormMouseWheel(int delta, const QPoint &globalPos, bool &handled)
    {
        Q_UNUSED(delta); Q_UNUSED(globalPos); Q_UNUSED(handled);
    }

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QEventLoop *m_loop = nullptr;
    int m_modalResult = mrNone;
    bool m_keyPreview = false;
};

/// Makes aForm the application's main window and shows it; its show handler
/// runs before this returns.
void SetAsMainForm(QWidget *aForm);
QWidget *MainFormWidget();
/// Ends the program with exitCode. Tests replace the action to observe it.
void TerminateApplication(int exitCode = 0);
/// The exit code of the last TerminateApplication call.
int TerminationExitCode();
void SetTerminateAction(std::function<void()> action);
