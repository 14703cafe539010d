/*
 * Turns a caught exception into a message for the user. ReportException picks the kind of box by
 * the exception's type, and msgbox::databaseError builds the TDBErrorDialog defined here, which
 * has room for a details text.
 */
#include "data/widgets/ErrorReport.h"

#include "data/widgets/MessageBox.h"

#include "data/dataset/Table.h"
#include "data/sqlite/Sqlite.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TDBErrorDialog::TDBErrorDialog(const QString &message, const QString &details, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DBErrorDialog"));
    setWindowTitle(msgbox::titleDatabaseError());
    auto *lay = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    auto *msg = new QLabel(message, this);
    msg->setObjectName(QStringLiteral("Message"));
    msg->setWordWrap(true);
    msg->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(msg, 1);
    lay->addLayout(top);
    auto *det = new QPlainTextEdit(details, this);
    det->setObjectName(QStringLiteral("Details"));
    det->setReadOnly(true);
    // Without details the pane is hidden, and the dialog starts 140 high instead of 260.
    det->setVisible(!details.isEmpty());
    det->setMaximumHeight(120);
    lay->addWidget(det);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    lay->addWidget(box);
    resize(460, details.isEmpty() ? 140 : 260);
}

// Needs a non-null pointer, since rethrowing a null exception_ptr is undefined. Callers pass
// std::current_exception() from inside a catch block.
void ReportException(std::exception_ptr e)
{
    QWidget *parent = QApplication::activeWindow();
    try {
        // Rethrowing is how the stored exception gets its type back. The first matching handler
        // wins, so the specific types must stay ahead of std::exception.
        std::rethrow_exception(e);
    } catch (const EDatabaseError &err) {
        msgbox::databaseError(parent, err.message(), err.details());
    } catch (const EConvertError &err) {
        msgbox::error(parent, err.message());
    } catch (const std::exception &err) {
        msgbox::error(parent, QString::fromUtf8(err.what()));
    } catch (...) {
        msgbox::error(parent, QCoreApplication::translate("MessageBox", "Unknown error"));
    }
}
