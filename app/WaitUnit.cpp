/*
 * Shows a small fixed-size window with a text and an animated indicator that stays above other
 * windows. Showing it centres it over the main window and starts the animation; the program hiding
 * it stops the animation.
 */
#include "app/WaitUnit.h"

#include "app/ActivityIndicator.h"

#include <QFont>
#include <QHideEvent>
#include <QLabel>

TWaitForm *WaitForm = nullptr;

TWaitForm::TWaitForm(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("WaitForm"));
    // With CustomizeWindowHint only the named parts of the frame are asked for: a title, but no
    // close button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFixedSize(244, 61);

    ActivityIndicator1 = new TActivityIndicator(this);
    ActivityIndicator1->setObjectName(QStringLiteral("ActivityIndicator1"));
    ActivityIndicator1->move(8, 8);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    Label1->setFont(f);
    Label1->move(77, 24);
    Retranslate();
}

void TWaitForm::Retranslate()
{
    setWindowTitle(tr("Wait"));
    Label1->setText(tr("Wait application works..."));
    // The label has no layout, so it is resized whenever a translation changes its text.
    Label1->adjustSize();
}

void TWaitForm::FormShow()
{
    centreOver(MainFormWidget());
    ActivityIndicator1->setAnimate(true);
}

void TWaitForm::FormClose(bool &canClose)
{
    // no way for the user to close it: the program hides it when the work is done
    canClose = false;
}

void TWaitForm::hideEvent(QHideEvent *e)
{
    TForm::hideEvent(e);
    // A spontaneous hide comes from the window system, such as on minimising, and leaves the
    // animation running.
    if (!e->spontaneous())
        ActivityIndicator1->setAnimate(false);
}
