// The preview's open of a saved prepared report. Every input is read twice:
// as the whole file, so the header and digest checks see it, and as a body
// wrapped in a sound header and its own SHA-256, so the pages behind the
// digest are parsed. A saved file given whole has its body taken out first,
// so mutations of real reports reach the parser too. Either read gives a
// report or a ReportFileError; nothing else may escape.
#include "reports/engine/ReportFile.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QTemporaryDir *folder = nullptr;

const QByteArray kMagic("ORBKPREP");
constexpr int kHeaderSize = 8 + 4 + 8;
constexpr int kHashSize = 32;

void read(const QByteArray &file)
{
    const QString path = QDir(folder->path()).filePath(QStringLiteral("input.orbeckrep"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(file) != file.size())
        std::abort();
    f.close();
    try {
        const report::PreparedReport r = report::LoadReportFile(path);
        // an accepted report only points its outline at pages it has
        for (const report::OutlineEntry &e : r.outline)
            if (e.page < 0 || (!r.pages.empty() && size_t(e.page) >= r.pages.size()))
                std::abort();
    } catch (const report::ReportFileError &e) {
        if (e.message().isEmpty())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // fonts and pictures of the items need the GUI side of Qt
    new QGuiApplication(*argc, *argv);
    folder = new QTemporaryDir;
    return folder->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    read(input);
    const QByteArray body = input.startsWith(kMagic) && input.size() >= kHeaderSize + kHashSize
                                ? input.mid(kHeaderSize, input.size() - kHeaderSize - kHashSize)
                                : input;
    QByteArray wrapped;
    {
        QDataStream s(&wrapped, QIODevice::WriteOnly);
        s.writeRawData(kMagic.constData(), int(kMagic.size()));
        s << quint32(1) << quint64(body.size());
    }
    wrapped += body;
    wrapped += QCryptographicHash::hash(body, QCryptographicHash::Sha256);
    read(wrapped);
    return 0;
}
