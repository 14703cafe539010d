#pragma once

// Answers one of the program's file dialogs with a path, as the user types it.

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace reporttest {

/// Opens the path's folder, types its name into the name box and accepts.
/// The name box is typed into directly: QFileDialog::selectFile leaves it
/// alone once it has the focus, so the answer would depend on whether the
/// window manager had activated the dialog yet.
inline void acceptFile(QFileDialog *dialog, const QString &path)
{
    const QFileInfo info(path);
    dialog->setDirectory(info.absolutePath());
    dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(info.fileName());
    // not QFileDialog::accept, which would ask its own questions about the name
    static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
}

} // namespace reporttest
