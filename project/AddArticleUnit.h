#pragma once

#include "data/widgets/Form.h"

class TAddArticleForm : public TForm {
    Q_OBJECT
public:
    explicit TAddArticleForm(QWidget *parent = nullptr);
};

extern TAddArticleForm *AddArticleForm;
