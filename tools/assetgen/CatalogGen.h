#pragma once

#include <QString>

namespace orbeck
{

// Writes a complete catalogue database (table Products) to dbPath, replacing
// any file already there. articleCount 0 writes the sample catalogue that
// ships with the program; a larger count writes that many synthetic articles
// cycling through the product families, for load tests. largePictures pads
// every picture to about 5 KB (still a valid PNG) so the file size resembles
// a real catalogue. listIndex adds the index the catalogue list is read
// from, as the program's catalogue check does. Throws std::runtime_error on
// failure.
void writeCatalog(const QString &dbPath, int articleCount, bool largePictures, bool listIndex = true);

} // namespace orbeck
