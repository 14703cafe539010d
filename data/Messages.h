/*
 * Supplies the program's message texts, each looked up in the installed translations at the moment
 * of the call, so a change of language shows at the next call. The English source text is the
 * lookup key: rewording it here detaches its existing translations. File names and fault texts are
 * filled in after the lookup, so the key keeps its placeholders and a translation may move them
 * within the sentence.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

/// The message table: texts a language set may translate (context "Messages").
namespace Messages {

inline QString SelectedFileMissing()
{
    // The \r is part of the lookup key and is turned into a line feed only after the lookup, which
    // also covers a \r inside a translation.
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
// The space at the end here and the one at the start of each suffix leave room for a number
// between them: with 3 and the floors suffix it reads "delete the last 3 floors ?".
inline QString DeleteLastPrefix() { return QCoreApplication::translate("Messages", "Are you sure you want to delete the last "); }
inline QString DeleteFloorsSuffix() { return QCoreApplication::translate("Messages", " floors ?"); }
inline QString DeleteRoomsSuffix() { return QCoreApplication::translate("Messages", " rooms ?"); }
inline QString SelectRoom() { return QCoreApplication::translate("Messages", "Please Select Room..."); }
inline QString SelectOfficeRoom() { return QCoreApplication::translate("Messages", "Please Select Office Room..."); }
inline QString SelectIndustryHall() { return QCoreApplication::translate("Messages", "Please Select Industry Workshop Hall..."); }
inline QString LuxesHigherPrefix() { return QCoreApplication::translate("Messages", "The luxes of selected items are "); }
// Starts with the percent sign and no space, so the figure joins it directly: 15 gives "are 15%
// higher".
inline QString LuxesHigherSuffix() { return QCoreApplication::translate("Messages", "% higher than recomended"); }
// The name is a table entry like the others, so a language set can name a help file of its own. It
// begins with one backslash, which a translation has to keep if the name is appended to a folder.
inline QString HelpFileName() { return QCoreApplication::translate("Messages", "\\Orbeck_DesignerHelp_ENG.pdf"); }

// Why a project file is refused at open; %1 is the file.
inline QString ProjectPathTooLong(const QString &file)
{
    return QCoreApplication::translate("Messages", "The path of the project file \"%1\" is too long to open. "
                                                   "Move the file to a folder with a shorter path.")
        .arg(file);
}
// A file that opens can still have too long a name to save: SQLite appends "-journal" to it for
// the rollback journal. Where names may have 255 characters, one of 250 grows to 258.
inline QString ProjectJournalNameTooLong(const QString &file)
{
    return QCoreApplication::translate("Messages", "The name of the project file \"%1\" is too long: changes to it "
                                                   "could not be saved. Give the file a shorter name.")
        .arg(file);
}
// Ends in a question, so it needs a box that offers a choice; the refusal to overwrite below only
// informs.
inline QString ProjectOpenElsewhere(const QString &file)
{
    return QCoreApplication::translate("Messages", "The project \"%1\" is open in another window. Changes made in two "
                                                   "windows overwrite each other.\n\nOpen it read-only?")
        .arg(file);
}
inline QString ProjectNotOverwritten(const QString &file)
{
    return QCoreApplication::translate("Messages", "The project \"%1\" is open in another window: it is not "
                                                   "overwritten. Close it there first, or choose another name.")
        .arg(file);
}
inline QString ProjectFileDamaged(const QString &file, const QString &fault)
{
    // Both values go in with one arg call, which replaces the placeholders in a single pass. With
    // two chained calls, a file named a%2 would have the fault text put into its name. The fault
    // also ends the sentence, as no full stop follows it.
    return QCoreApplication::translate("Messages", "The project file \"%1\" is damaged: %2").arg(file, fault);
}
inline QString ProjectFileNoAccess(const QString &file, const QString &fault)
{
    // Filled in one pass for the same reason; here the fault stands in brackets, so a short phrase
    // reads best.
    return QCoreApplication::translate("Messages", "The project file \"%1\" cannot be opened: no access to the "
                                                   "file or its folder (%2).")
        .arg(file, fault);
}

} // namespace Messages
