/*
 * Checks how a form runs modally, how closing the main form ends the program, and when a form sees
 * the keys of its controls. ProbeForm overrides the form's event methods to record calls and to
 * refuse a close on request. The main form and the terminate action are set through free functions
 * and outlive a single test, so cleanup() clears both. Anything that must happen during
 * ShowModal() is started beforehand with a timer, because that call blocks.
 */
#include "data/widgets/Form.h"
#include "tests/widgets/RoomFixture.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

class ProbeForm : public TForm {
public:
    void FormShow() override { ++shows; }
    // A false canClose vetoes the close; allowClose lets each test row choose.
    void FormClose(bool &canClose) override { canClose = allowClose; }
    void FormKeyUp(int key, Qt::KeyboardModifiers) override { keys << key; }
    int shows = 0;
    bool allowClose = true;
    QList<int> keys;
};

} // namespace

class TestForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // a case that failed half-way leaves no main window or end action behind
    void cleanup()
    {
        SetAsMainForm(nullptr);
        SetTerminateAction({});
    }

    void showModalReturnsWhenHidden()
    {
        ProbeForm form;
        // A zero timer fires once ShowModal() runs its event loop. Called directly, the hide would
        // come before the form is shown.
        QTimer::singleShot(0, &form, [&] {
            form.setModalResult(TForm::mrOk);
            form.hide();
        });
        // Hiding ends the modal loop and keeps the result that was set.
        QCOMPARE(form.ShowModal(), int(TForm::mrOk));
        QCOMPARE(form.shows, 1);
        QVERIFY(!form.isModalShowing());
        QTimer::singleShot(0, &form, [&] { form.close(); });
        // Closing without setting a result gives mrCancel; the mrOk of the first run must not
        // carry over.
        QCOMPARE(form.ShowModal(), int(TForm::mrCancel));
    }

    void closingTheMainFormEndsTheProgram_data()
    {
        QTest::addColumn<bool>("isMain");
        QTest::addColumn<bool>("allow");
        QTest::addColumn<bool>("terminated");
        QTest::addColumn<bool>("visible");
        QTest::newRow("main window") << true << true << true << false;
        // A refused close must leave the main window visible and the program running.
        QTest::newRow("main window refusing") << true << false << false << true;
        QTest::newRow("other window") << false << true << false << false;
    }
    void closingTheMainFormEndsTheProgram()
    {
        QFETCH(bool, isMain);
        QFETCH(bool, allow);
        QFETCH(bool, terminated);
        QFETCH(bool, visible);
        // Shared with the action by value, so the flag stays valid even if the queued action runs
        // after this function has returned.
        const auto ended = std::make_shared<bool>(false);
        SetTerminateAction([ended] { *ended = true; });
        ProbeForm form;
        form.allowClose = allow;
        // The main form gets no show() call; the refusing case expects it visible, so
        // SetAsMainForm() has to show it.
        if (isMain)
            SetAsMainForm(&form);
        else
            form.show();
        form.close();
        QCOMPARE(*ended, false); // queued
        // Delivers the queued action, if closing the form has posted one.
        QCoreApplication::processEvents();
        QCOMPARE(*ended, terminated);
        QCOMPARE(form.isVisible(), visible);
    }

    void keyPreviewSeesKeysOfControls_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<int>("seen");
        QTest::newRow("preview") << true << 1;
        QTest::newRow("no preview") << false << 0;
    }
    void keyPreviewSeesKeysOfControls()
    {
        QFETCH(bool, preview);
        QFETCH(int, seen);
        ProbeForm form;
        form.setKeyPreview(preview);
        auto *edit = new QLineEdit(&form);
        QVERIFY(showActive(&form));
        edit->setFocus();
        // The key is sent to the line edit, not to the form. With preview on the form must record
        // it exactly once, with preview off not at all.
        QTest::keyClick(edit, Qt::Key_F5);
        QCOMPARE(form.keys.count(Qt::Key_F5), seen);
    }
};

QTEST_MAIN(TestForm)
#include "tst_form.moc"
