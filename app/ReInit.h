#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

/// Language sets of the interface. A set is a compiled Qt translation file
/// next to the program, named after it with the language's suffix
/// ("Orbeck_Designer.BGR", or the two-letter "Orbeck_Designer.BG").

/// Three-letter suffix of a language code (2057 ENG, 1026 BGR, 1034 ESP,
/// 1040 ITA); empty for any other code.
QString LanguageSuffix(qint64 locale);

/// The files a code's set is looked for under, in the order they are tried:
/// the three-letter suffix, then its first two letters. Empty for an unknown code.
QStringList LanguageModuleCandidates(qint64 locale);

/// Loads and installs the language set of a code, replacing one installed
/// before. Returns a non-zero handle when a set was loaded, 0 otherwise (the
/// built-in English texts stay).
quintptr LoadNewResourceModule(qint64 locale);

/// The file of the installed set, empty when none is installed.
QString LoadedResourceModule();

/// Removes an installed set (the built-in texts come back at the next
/// re-initialisation).
void UnloadResourceModule();

/// Re-applies the texts of every existing window from the installed set:
/// captions, hints, tab and menu texts, grid column titles and window titles
/// are looked up by their built-in English text in the window's context; then
/// a window's own Retranslate() (or retranslateUi()) runs for the texts it
/// composes itself.
void ReinitializeForms();
