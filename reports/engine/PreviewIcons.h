#pragma once

#include <QIcon>

namespace report {

/// The preview's toolbar pictures ("print", "open", "save", "export",
/// "quickexport", "zoomin", "zoomout", "zoomwidth", "zoomwhole", "zoom100",
/// "find", "outline", "pagesetup", "first", "prior", "next", "last", "close").
QIcon PreviewIcon(const char *name);

} // namespace report
