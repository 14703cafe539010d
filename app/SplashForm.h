#pragma once

#include "data/widgets/Form.h"

#include <QElapsedTimer>

#include <exception>

class QLabel;
class QProgressBar;
class QTimer;

/// The first main window: shown while the program starts, it runs the
/// start-up tasks once and hands the main-window role to the start window.
class TSplash : public TForm {
    Q_OBJECT
public:
    explicit TSplash(QWidget *parent = nullptr);

    void FormShow() override;
    /// The start-up tasks, once.
    void Timer1Timer();
    Q_INVOKABLE virtual void Retranslate();

    QLabel *Image1;
    QProgressBar *ProgressBar1;
    QTimer *Timer1;

private:
    /// A start-up step failed: the error naming file, then the program ends
    /// with a non-zero exit code.
    void failStartUp(const QString &file, std::exception_ptr error);

    QElapsedTimer m_created;
    bool m_ran = false;
};

extern TSplash *Splash;
