#pragma once

#include <QFile>
#include <QString>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace orbeck::assetgen
{

// Generated files are written beside their final name and moved into place
// only when complete, so an interrupted build never leaves a half file that
// make would then consider up to date.
inline QString partialPathFor(const QString &finalPath)
{
    const QString tmp = finalPath + QStringLiteral(".part");
    QFile::remove(tmp);
    QFile::remove(tmp + QStringLiteral("-journal"));
    return tmp;
}

inline void commitPartial(const QString &tmp, const QString &finalPath)
{
    std::error_code ec;
    std::filesystem::rename(tmp.toStdString(), finalPath.toStdString(), ec);
    if (ec)
        throw std::runtime_error("cannot move " + tmp.toStdString() + " to " + finalPath.toStdString() +
                                 ": " + ec.message());
}

} // namespace orbeck::assetgen
