/*
 * Runs the preview as a stack object whose exec() blocks, so the window is destroyed before the
 * call returns.
 */
#include "reports/engine/Preview.h"

#include "reports/engine/PreviewWindow.h"

namespace report {

void ShowPreparedReport(const PreparedReport &report, QWidget *parent)
{
    TPreviewWindow window(report, parent);
    window.setWindowState(Qt::WindowMaximized);
    window.setModal(true);
    window.exec();
}

} // namespace report
