#pragma once

#include <QString>
#include <QtGlobal>

/// Language sets of the interface. A set is a compiled Qt translation file
/// next to the program, named after it with the language's suffix
/// ("Orbeck_Designer.BGR", or the two-letter "Orbeck_Designer.BG").

/// Three-letter suffix of a language code (2057 ENG, 1026 BGR, 1034 ESP,
/// 1040 ITA); empty for any other code.
QString LanguageSuffix(qint64 locale);

/// Loads and installs the language set of a code, replacing one installed
/// before. Returns a non-zero handle when a set was loaded, 0 otherwise (the
/// built-in English texts stay).
quintptr LoadNewResourceModule(qint64 locale);

/// The file of the installed set, empty when none is installed.
QString LoadedResourceModule();

/// Removes an installed set (the built-in texts come back at the next
/// re-initialisation).
void UnloadResourceModule();

/// Re-applies the texts of every existing window: each top-level window that
/// has an invokable Retranslate() (or retranslateUi()) gets it called.
void ReinitializeForms();
