#pragma once

#include "data/widgets/Form.h"

class TSelectReportForm : public TForm {
    Q_OBJECT
public:
    explicit TSelectReportForm(QWidget *parent = nullptr);
};

extern TSelectReportForm *SelectReportForm;
