// Every window in every language: each label, button, check box, radio
// button, tab, menu and column title has room for its text (font metrics
// against the control's size), and each window keeps its size. Where the
// built-in English text already needs more room than its control gives, a
// translation may need as much, never more.
#include "tests/lang/LangSupport.h"
#include "tests/leddata/LedFixture.h"
#include "tests/support/GuiFixture.h"

#include "app/MainUnit.h"
#include "app/ReInit.h"
#include "app/SplashForm.h"
#include "app/WaitUnit.h"
#include "assets/OrbeckImages.h"
#include "catalog/FullScreenDBUnit.h"
#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/widgets/DBControls.h"
#include "data/widgets/DBGrid.h"
#include "project/AboutUnit.h"
#include "project/AddArticleUnit.h"
#include "project/ArticlePicUnit.h"
#include "project/CreateProjectUnit.h"
#include "project/ProjectUnit.h"
#include "reports/SelectReportUnit.h"
#include "settings/SettingsUnit.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTest>
#include <QToolButton>

using namespace testsupport;
using namespace langtest;

namespace {
// The search starts at the widget itself, so the file dialog counts as inside as well as its
// children.
bool insideFileDialog(const QWidget *w)
{
    for (const QObject *o = w; o; o = o->parent())
        if (qobject_cast<const QFileDialog *>(o))
            return true;
    return false;
}

// The panels of a control grid are painted from a template that is never shown.
bool inPanelTemplate(const QWidget *w)
{
    // Starts at the parent, unlike the file dialog test: the grid itself is an ordinary control,
    // and just what lies within it belongs to the template.
    for (const QObject *o = w->parent(); o; o = o->parent())
        if (qobject_cast<const TDBCtrlGrid *>(o))
            return true;
    return false;
}

// These controls show what the database holds. Their texts are no translations, and their length
// says nothing about the language.
bool showsData(const QObject *o)
{
    return qobject_cast<const TDBText *>(o) || qobject_cast<const TDBEdit *>(o) ||
           qobject_cast<const TDBMemo *>(o) || qobject_cast<const TDBComboBox *>(o) ||
           qobject_cast<const TDBLookupComboBox *>(o);
}

// One measurement: the text fits when need is not above given. The unit depends on the control and
// may be pixels or a number of lines. The place in where also serves as key for the English
// baseline, so it must not contain translated text.
struct Need {
    QString where, text;
    int need;  // room the text needs
    int given; // room the control gives
};

QList<Need> needs(QWidget *window)
{
    QList<Need> out;
    const QString top = QString::fromLatin1(window->metaObject()->className()) + u'/';
    // Covers children at every depth but not the window itself, whose size is judged in measure().
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Qt's own file dialogs size themselves; never-laid-out widgets show nothing
        if (insideFileDialog(w) || showsData(w) || !(w->isVisible() || (inPanelTemplate(w) && !w->isHidden())))
            continue;
        const QString at = top + w->objectName();
        if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->text().isEmpty() || l->textFormat() == Qt::RichText)
                continue;
            // The room for the text is the contents less the margin on both sides and the indent.
            // With a width of 100, a margin of 2 and an indent of 4 that leaves 92. Qt marks an
            // unset indent with a negative number, which must not add room, hence the qMax.
            const QRect r = l->contentsRect();
            const int room = r.width() - 2 * l->margin() - qMax(0, l->indent());
            // A wrapped label can't be too narrow in the same sense, so its height at the present
            // width is compared; any other label is judged by the width of one line.
            if (l->wordWrap())
                out << Need{at + QStringLiteral(" lines"), l->text(), l->heightForWidth(r.width()), r.height()};
            else
                out << Need{at, l->text(), l->fontMetrics().horizontalAdvance(l->text()), room};
            // a label sized to its text still has to stay inside what holds it
            if (!l->wordWrap() && l->parentWidget() && !l->parentWidget()->layout()) {
                // Where the text ends in the parent's coordinates: a label at x 10, 100 wide with
                // room for 96, and a text of 120 end at 10 + 4 + 120 = 134. Right-aligned text
                // ends at the label's own edge instead. The larger of the text's end and the
                // label's edge must lie within the parent.
                const int textEnd = l->x() + l->width() - room + l->fontMetrics().horizontalAdvance(l->text());
                const int shownEnd = (l->alignment() & Qt::AlignRight) ? l->x() + l->width() : textEnd;
                out << Need{at + QStringLiteral(" inside"), l->text(), qMax(shownEnd, l->x() + l->width()),
                            l->parentWidget()->width()};
            }
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (b->text().isEmpty())
                continue;
            // The size hint includes the style's frame, icon and padding, which the text's width
            // alone would miss.
            out << Need{at, b->text(), b->sizeHint().width(), b->width()};
        }
        if (auto *memo = qobject_cast<QTextEdit *>(w); memo && memo->isReadOnly()) {
            // a fixed note: each of its lines stays one line
            int i = 0;
            // Each paragraph is one block. A paragraph that wraps has a line count of 2 against
            // the 1 allowed, and so is reported like any other lack of room.
            for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next(), ++i)
                if (b.layout())
                    out << Need{at + QStringLiteral(" line %1").arg(i), b.text(), b.layout()->lineCount(), 1};
        }
        if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            // the bar's own width of all its shown tabs, without scroll buttons
            const int sum = tabs->tabBar()->sizeHint().width();
            QStringList texts;
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
            out << Need{at + QStringLiteral(" tabs"), texts.join(u'|'), sum, tabs->width()};
        }
        if (auto *grid = qobject_cast<TDBGrid *>(w)) {
            const auto &cols = grid->tableModel()->columns();
            // The title is measured in the weight it is painted in, as bold letters are wider, and
            // the header's margin is added for both sides.
            for (int i = 0; i < cols.size(); ++i) {
                QFont f = grid->horizontalHeader()->font();
                f.setBold(cols[i].titleBold);
                const int margin = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid);
                out << Need{at + QStringLiteral(" column %1").arg(i), cols[i].title,
                            QFontMetrics(f).horizontalAdvance(cols[i].title) + margin, grid->columnWidth(i)};
            }
        }
        if (auto *bar = qobject_cast<QMenuBar *>(w))
            out << Need{at, QStringLiteral("menu bar"), bar->sizeHint().width(), window->width()};
    }
    return out;
}

// The room each English text needs, by phase and control. It is static because the English row
// fills it and the later rows read it. When a language row runs alone it is empty, and the
// controls' own sizes are the limit.
QHash<QString, int> &englishNeeds()
{
    static QHash<QString, int> n;
    return n;
}
} // namespace

class TestTextFit : public QObject {
    Q_OBJECT
private:
    // Findings are collected over the whole row instead of stopping at the first, so one run shows
    // every text that lacks room.
    QStringList m_cut;
    int m_checked = 0;
    bool m_english = false;

    /// Checks the shown controls of a window in its current state.
    void measure(QWidget *window, const QString &phase, const QSize &contract)
    {
        // Lets pending layout and resize events finish; sizes read before that could be those of
        // the former state.
        QCoreApplication::processEvents();
        // The phase is part of the key because the same window is measured in several states, each
        // with its own baseline.
        const QString name = phase + u' ' + QString::fromLatin1(window->metaObject()->className());
        // the window keeps the size it is laid out for
        if (window->layout()) {
            const QSize least = window->layout()->totalMinimumSize();
            const QString key = name + QStringLiteral(" size");
            // English stores its width and is not judged. A translation may be as wide as the
            // larger of the window and the English need: with 400 given and 420 needed in English,
            // 415 passes and 430 is reported. The height has no such allowance.
            if (m_english)
                englishNeeds().insert(key, least.width());
            else if (least.width() > qMax(contract.width(), englishNeeds().value(key)) || least.height() > contract.height())
                m_cut << QStringLiteral("%1 needs %2x%3 instead of %4x%5")
                             .arg(name).arg(least.width()).arg(least.height()).arg(contract.width()).arg(contract.height());
        }
        for (const Need &n : needs(window)) {
            ++m_checked;
            const QString key = phase + u' ' + n.where;
            if (m_english) {
                englishNeeds().insert(key, n.need);
                continue;
            }
            // The limit is the control's room or the English need, whichever is larger. With 80
            // given and 90 needed in English, 88 passes and 95 is reported. A control that English
            // didn't show falls back to its own room.
            const int allowed = qMax(n.given, englishNeeds().value(key, n.given));
            if (n.need > allowed)
                m_cut << QStringLiteral("%1 \"%2\": needs %3, has %4").arg(key, n.text).arg(n.need).arg(allowed);
        }
    }
    void measureShown(QWidget *window, const QString &phase)
    {
        // Taken before show(), because a layout may enlarge the window while showing it, and that
        // growth is what the check has to notice.
        const QSize contract = window->size();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        measure(window, phase, contract);
        window->hide();
    }

private Q_SLOTS:
    void initTestCase()
    {
        orbeckInitImages();
        useTahoma();
        createWindowsOnce();
        MainForm->setCommandLineProject(QString());
    }
    void cleanupTestCase()
    {
        // The forms are put back to English first; the data module is released last, when they
        // have been re-read.
        UnloadResourceModule();
        ReinitializeForms();
        leddata::releaseDataModule();
    }

    void textsFit_data()
    {
        QTest::addColumn<qint64>("code");
        QTest::newRow("English") << qint64(2057); // first: the English room is the baseline
        for (const Language &l : languages())
            QTest::newRow(qPrintable(l.suffix)) << l.langCode;
    }
    void textsFit()
    {
        QFETCH(qint64, code);
        // The same test object serves all rows, so the findings and the count of the row before
        // must be cleared.
        m_cut.clear();
        m_checked = 0;
        m_english = code == 2057;
        for (const QString &kind : {KindHome, KindOffice, KindIndustry}) {
            // A new session for each kind of project, ending with the loop's turn, so no project
            // meets the changes made to another.
            leddata::LedSession session;
            UnloadResourceModule();
            // For English the loader must return 0, as there is no set for it; for the other codes
            // it must return something else. The windows are re-read right after, before the
            // project is opened.
            QCOMPARE(LoadNewResourceModule(code) != 0, !m_english);
            ReinitializeForms();
            session.open(session.project(kind, leddata::livingRoomScript()));
            // the editor maximised on a 1440 x 900 screen (its pages need more than its minimum size)
            ProjectForm->resize(1440, 860);
            const QSize editor = ProjectForm->size();
            measure(ProjectForm, kind + QStringLiteral(" no room"), editor);
            // Selecting a node brings up the room's controls, and the button below leads to the
            // building's. Each state shows controls that the others hide, and hidden ones aren't
            // measured.
            leddata::selectNode(1);
            measure(ProjectForm, kind + QStringLiteral(" room"), editor);
            ProjectForm->findChild<QToolButton *>(QStringLiteral("SpeedButton2"))->click();
            measure(ProjectForm, kind + QStringLiteral(" building"), editor);
            for (QWidget *w : {static_cast<QWidget *>(FullScreenDBForm), static_cast<QWidget *>(AddArticleForm),
                               static_cast<QWidget *>(ArticlePicForm), static_cast<QWidget *>(AboutForm)})
                measureShown(w, kind);
            ProjectForm->hide();
        }
        // The windows from here on work in a copy of the program folder, which lasts until the end
        // of the function.
        AppFolderCopy app;
        SetAsMainForm(MainForm);
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        measure(MainForm, QStringLiteral("start"), MainForm->size());
        for (QWidget *w : {static_cast<QWidget *>(SettingsForm), static_cast<QWidget *>(CreateProjectForm),
                           static_cast<QWidget *>(WaitForm), static_cast<QWidget *>(SelectReportForm)})
            measureShown(w, QStringLiteral("start"));
        MainForm->hide();
        SetAsMainForm(nullptr);
        // The connections are closed before the function ends, because the folder copy is let go
        // there and should have no open database in it.
        for (TConnection *c : {DM1->FDConnection1, DM1->FDConnection2, DM1->FDConnection3})
            c->close();
        // Makes sure that texts were really measured; with hidden windows the list of findings
        // would be empty and the row would pass.
        QVERIFY(m_checked > 150);
        // Each finding is written out as a warning, since the failure message below gives just
        // their number.
        for (const QString &c : std::as_const(m_cut))
            qWarning("%s", qPrintable(c));
        QVERIFY2(m_cut.isEmpty(), qPrintable(QStringLiteral("%1 texts lack room").arg(m_cut.size())));
    }
};

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
