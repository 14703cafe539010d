#pragma once

#include "reports/engine/PreparedReport.h"

#include <QDialog>
#include <QPrinter>

#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSpinBox;
class QToolBar;
class QTreeWidget;
class QWidget;

namespace report {

class TPreviewPages;
class TPreviewScroll;

/// The report preview: the prepared pages with print, open and save, export,
/// zoom, find, outline, page setup and page navigation.
class TPreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit TPreviewWindow(const PreparedReport &report, QWidget *parent = nullptr);
    ~TPreviewWindow() override;

    const PreparedReport &report() const { return m_report; }
    /// The shared printer: page setup and print dialog work on it.
    QPrinter &printer() { return m_printer; }

    // zoom: 1.0 is 100 %
    double zoom() const;
    void setZoom(double zoom);
    void zoomToPageWidth();
    void zoomToWholePage();

    // pages, 0-based
    int pageCount() const { return int(m_report.pages.size()); }
    int currentPage() const { return m_current; }
    void goToPage(int page, double top = 0);

    /// Finds the next (or previous) text item holding the text, from the
    /// current hit; wraps around. False, with a message, when nothing holds it.
    bool find(const QString &text, bool forward = true);
    /// The marked hit: page and item index, -1 when there is none.
    int hitPage() const { return m_hitPage; }
    int hitItem() const { return m_hitItem; }

    /// Replaces the shown report by a saved one; an unreadable file shows
    /// its error and changes nothing. True when opened.
    bool openReport(const QString &path);
    /// Saves the shown report; false (after its message) when it cannot.
    bool saveReport(const QString &path);
    /// Prints every page on its own sheet, one layout unit per 1/96 inch.
    void printReport(QPrinter &printer) const;

    /// The Export menu: the registered export filters (PreviewExport.h).
    QMenu *exportMenu() const { return m_exportMenu; }

    // commands
    void PrintClick();
    void OpenClick();
    void SaveClick();
    void PageSetupClick();
    void QuickExportClick();
    void FindClick();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    QString text(const char *key, const char *fallback) const;
    void buildActions();
    void buildOutline();
    void reportChanged();
    void zoomChanged();
    void updatePageControls();
    void scrolled();
    void zoomBoxEdited();
    void outlineClicked();
    void stepZoom(int steps);

    PreparedReport m_report;
    QPrinter m_printer;
    TPreviewPages *m_pages = nullptr;
    TPreviewScroll *m_scroll = nullptr;
    QToolBar *m_toolBar = nullptr;
    QTreeWidget *m_outline = nullptr;
    QWidget *m_findBar = nullptr;
    QLineEdit *m_findEdit = nullptr;
    QCheckBox *m_findCase = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageCount = nullptr;
    QMenu *m_exportMenu = nullptr;
    QAction *m_first = nullptr, *m_prior = nullptr, *m_next = nullptr, *m_last = nullptr;
    QAction *m_outlineAction = nullptr;
    enum class Fit { None, Width, Whole } m_fit = Fit::None;
    int m_current = 0;
    int m_hitPage = -1, m_hitItem = -1;
    bool m_navigating = false;
};

} // namespace report
