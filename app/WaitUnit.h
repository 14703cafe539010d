#pragma once

#include "data/widgets/Form.h"

class QLabel;
class TActivityIndicator;

/// The small window shown while a project opens. The user cannot close it;
/// the program hides it.
class TWaitForm : public TForm {
    Q_OBJECT
public:
    explicit TWaitForm(QWidget *parent = nullptr);

    void FormShow() override;
    void FormClose(bool &canClose) override;
    Q_INVOKABLE virtual void Retranslate();

    QLabel *Label1;
    TActivityIndicator *ActivityIndicator1;

protected:
    void hideEvent(QHideEvent *e) override;
};

extern TWaitForm *WaitForm;
