#include "project/LedDataPage.h"

TLedDataPage::TLedDataPage(QWidget *parent) : QWidget(parent) {}
TLedDataPage::~TLedDataPage() = default;
void TLedDataPage::TabSheet5Show() {}
void TLedDataPage::AddArticles(int) {}
