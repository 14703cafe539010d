#pragma once

#include <QString>

namespace orbeck::assetgen
{

// Each throws std::runtime_error with a readable message on failure.
void runSqlScript(const QString &sqlPath, const QString &dbPath);
void writeKindPictures(const QString &srcDir, const QString &outDir);
void writeCatalogPdf(const QString &dbPath, const QString &pdfPath, const QString &logoSvg);
void writeHelpPdf(const QString &htmlPath, const QString &pdfPath);

} // namespace orbeck::assetgen
