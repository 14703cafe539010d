#include "data/Globals.h"

#include <QDate>

QString ProjectFileName;
QString ProjectState;
QString UserName;
QString UserPhone;
QString UserMail;

QString TodayText() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
