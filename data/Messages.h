#pragma once

#include <QCoreApplication>
#include <QString>

/// The message table: texts a language set may translate (context "Messages").
namespace Messages {

inline QString SelectedFileMissing()
{
    return QCoreApplication::translate("Messages", "Selected file missing.\rConfirm Remove Shortcut !")
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}
inline QString ConfirmDeleteAllShortcuts() { return QCoreApplication::translate("Messages", "Confirm Delete All Shortcuts !"); }
inline QString ConfirmRemoveShortcut() { return QCoreApplication::translate("Messages", "Confirm Remove Shortcut !"); }
inline QString ConfirmExitApplication() { return QCoreApplication::translate("Messages", "Please confirm you exit the application !"); }
inline QString ConfirmExitProject()
{
    return QCoreApplication::translate("Messages", "Please confirm you exit the Orbeck Designer Project File !");
}
inline QString DeleteLastPrefix() { return QCoreApplication::translate("Messages", "Are you sure you want to delete the last "); }
inline QString DeleteFloorsSuffix() { return QCoreApplication::translate("Messages", " floors ?"); }
inline QString DeleteRoomsSuffix() { return QCoreApplication::translate("Messages", " rooms ?"); }
inline QString SelectRoom() { return QCoreApplication::translate("Messages", "Please Select Room..."); }
inline QString SelectOfficeRoom() { return QCoreApplication::translate("Messages", "Please Select Office Room..."); }
inline QString SelectIndustryHall() { return QCoreApplication::translate("Messages", "Please Select Industry Workshop Hall..."); }
inline QString LuxesHigherPrefix() { return QCoreApplication::translate("Messages", "The luxes of selected items are "); }
inline QString LuxesHigherSuffix() { return QCoreApplication::translate("Messages", "% higher than recomended"); }
inline QString HelpFileName() { return QCoreApplication::translate("Messages", "\\Orbeck_DesignerHelp_ENG.pdf"); }

} // namespace Messages
