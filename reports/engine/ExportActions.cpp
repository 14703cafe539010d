/*
 * Runs an export from the preview command to the finished file. RegisterReportExporters hands the
 * preview one callback per format; the callback leads to ExportReport, which asks for a path, and
 * then to ExportReportTo, which asks about overwriting, shows the progress window and calls the
 * writer. PDF and RTF are made from the prepared pages, whereas CSV reads the report tables again
 * and takes only the report's name from the prepared report. Errors thrown by the writers as
 * std::exception end here in a message box.
 */
#include "reports/engine/ExportActions.h"

#include "app/ReportEngineTexts.h"
#include "data/Globals.h"
#include "data/Platform.h"
#include "data/widgets/MessageBox.h"
#include "reports/engine/CsvWriter.h"
#include "reports/engine/PdfWriter.h"
#include "reports/engine/PreviewExport.h"
#include "reports/engine/RtfWriter.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>

#include <stdexcept>

namespace report {

namespace {

QString text(const char *key, const char *fallback)
{
    return ReportEngineTexts::instance().text(QLatin1String(key), QString::fromUtf8(fallback));
}

// The pointers refer to string literals, which live as long as the program, so the struct can be
// copied and returned freely. The suffix has no leading dot.
struct FormatInfo {
    const char *key, *fallback, *suffix, *typeKey, *typeName; // typeKey: the file type's text
};

// The one place that ties a format to its texts and file ending; a new format needs a case here
// and in the switch of ExportReportTo.
FormatInfo info(ExportFormat f)
{
    switch (f) {
    case ExportFormat::Pdf:
        return {"prvExportPdf", "Export to PDF", "pdf", "expPdf", "PDF file"};
    case ExportFormat::Rtf:
        return {"prvExportRtf", "Export to RTF", "rtf", "expRtf", "Rich Text file"};
    case ExportFormat::Csv:
        return {"prvExportCsv", "Export bill of materials to CSV", "csv", "expCsv", "CSV file"};
    }
    return {};
}

} // namespace

bool ExportReportTo(QWidget *window, const PreparedReport &report, ExportFormat format, const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    // The question is asked before anything is written, so answering no leaves the existing file
    // as it is.
    if (QFileInfo::exists(path)) {
        if (!msgbox::ask(window,
                         text("expOverwrite", "The file \"%1\" already exists. Do you want to replace it?").arg(shown),
                         {.title = window ? window->windowTitle() : QString(),
                          .objectName = QStringLiteral("OverwriteQuestion"),
                          .icon = msgbox::Icon::Warning,
                          .defaultNo = true}))
            return false;
    }
    // The empty button text leaves the dialog without a cancel button. The maximum is at least 1
    // because a range of 0 to 0 would turn the bar into a busy indicator.
    QProgressDialog progress(text(info(format).key, info(format).fallback) + QStringLiteral("…"), QString(),
                             0, std::max(1, int(report.pages.size())), window);
    progress.setObjectName(QStringLiteral("ExportProgress"));
    progress.setWindowModality(Qt::WindowModal);
    // Without this the dialog would wait for its default delay and might not appear for a short
    // export.
    progress.setMinimumDuration(0);
    progress.setValue(0);
    const ExportProgress step = [&progress](int done, int) { progress.setValue(done); };
    try {
        switch (format) {
        case ExportFormat::Pdf: WritePdf(report, path, step); break;
        case ExportFormat::Rtf: WriteRtf(report, path, step); break;
        case ExportFormat::Csv:
            // Only this exact name selects the detailed tables; a report of any other name is
            // exported as the simple one. No progress callback is passed, so the bar stays at 0
            // for CSV.
            WriteCsv(report.name == QLatin1String("FRDetailedReport") ? ReportKind::Detailed : ReportKind::Simple, path);
            break;
        }
    } catch (const std::exception &e) {
        // The window-modal progress dialog is closed first, so that it does not stand beside the
        // error box.
        progress.close();
        // the writer's own text names the file again; the reason alone follows the head line
        const auto *unwritten = dynamic_cast<const FileWriteError *>(&e);
        msgbox::error(window,
                      text("expFailed", "The file could not be written: %s").replace(QLatin1String("%s"), shown) +
                          u'\n' + (unwritten ? unwritten->reason() : QString::fromUtf8(e.what())),
                      {.title = window ? window->windowTitle() : QString(),
                       .objectName = QStringLiteral("ExportError")});
        return false;
    }
    progress.close();
    // The result of opening the viewer does not count: the file is written by then, and the export
    // returns true.
    if (format == ExportFormat::Pdf)
        ShellOpen(path);
    return true;
}

void ExportReport(QWidget *window, const PreparedReport &report, ExportFormat format)
{
    const FormatInfo fi = info(format);
    QFileDialog dialog(window, text(fi.key, fi.fallback));
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // our own question, so that it is asked the same way everywhere
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setNameFilter(text(fi.typeKey, fi.typeName) +
                         QStringLiteral(" (*.%1)").arg(QLatin1String(fi.suffix)));
    // A name typed without an ending gets the suffix here, so the overwrite check in
    // ExportReportTo sees the final path.
    dialog.setDefaultSuffix(QString::fromLatin1(fi.suffix));
    // beside the last project, not in the program's folder
    dialog.setDirectory(DocumentFolder());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    ExportReportTo(window, report, format, dialog.selectedFiles().constFirst());
}

void RegisterReportExporters()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The lambda copies f, because the loop variable is gone by the time the user picks the
    // command.
    for (ExportFormat f : {ExportFormat::Pdf, ExportFormat::Rtf, ExportFormat::Csv}) {
        const FormatInfo fi = info(f);
        RegisterExportFilter({QLatin1String(fi.key), QString::fromUtf8(fi.fallback), QIcon(),
                              [f](const PreparedReport &report, QWidget *parent) { ExportReport(parent, report, f); }});
    }
}

} // namespace report
