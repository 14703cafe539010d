/*
 * Builds the About window in code: a picture above a fixed strip that holds one button. The button
 * and the Escape key both end in close(), while FormShow places the window and sets the focus.
 */
#include "project/AboutUnit.h"

#include "data/widgets/ErrorReport.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAboutForm *AboutForm = nullptr;

TAboutForm::TAboutForm(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral(QT_TRANSLATE_NOOP("TAboutForm", "About")));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The fixed size is shared out by hand: the strip takes 37 of the 516 pixels in height, which
    // leaves 634x479 for the picture. A change to one of these numbers has to be carried into the
    // others.
    setFixedSize(634, 516);
    setKeyPreview(true);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(QIcon(QStringLiteral(":/images/about.svg")).pixmap(QSize(634, 516 - 37)));
    image->setAlignment(Qt::AlignCenter);
    lay->addWidget(image, 1);

    auto *strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Panel1"));
    strip->setFixedHeight(37);
    auto *sl = new QHBoxLayout(strip);
    sl->setContentsMargins(8, 4, 8, 4);
    sl->addStretch(1);
    Button1 = new QPushButton(QStringLiteral(QT_TRANSLATE_NOOP("TAboutForm", "Close")), strip);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setToolTip(QStringLiteral(QT_TRANSLATE_NOOP("TAboutForm", "Close window")));
    Button1->setDefault(true);
    Button1->setAutoDefault(true);
    sl->addWidget(Button1);
    lay->addWidget(strip);
    connect(Button1, &QPushButton::clicked, this, guarded(this, &TAboutForm::Button1Click));
}

// Centring is done here rather than in the constructor, so it uses the main window's place at the
// time of showing.
void TAboutForm::FormShow()
{
    centreOver(MainFormWidget());
    Button1->setFocus();
}

void TAboutForm::FormKeyUp(int key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Escape)
        close();
}

void TAboutForm::Button1Click() { close(); }
