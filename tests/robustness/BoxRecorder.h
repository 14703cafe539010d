/*
 * Polls for the active modal widget every 10 ms and dismisses it, so code that blocks in a modal
 * dialog can run unattended. The timer fires from the dialog's own event loop, on the same thread.
 */
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

/// Answers every message box and database error dialog shown while it lives
/// and keeps their texts in order.
class BoxRecorder {
public:
    BoxRecorder()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                texts << box->text();
                box->buttons().first()->click();
            } else if (auto *dlg = qobject_cast<QDialog *>(w); dlg && dlg->objectName() == QLatin1String("DBErrorDialog")) {
                auto *msg = dlg->findChild<QLabel *>(QStringLiteral("Message"));
                // A dialog without that label still adds an empty string, keeping one entry per
                // dismissal.
                texts << (msg ? msg->text() : QString());
                dlg->accept();
            }
        });
        m_timer.start();
    }
    QStringList texts;

private:
    QTimer m_timer;
};
