#include "settings/CatalogDownload.h"
#include "data/dataset/CatalogIndex.h"

#include "data/DBUnit.h"
#include "data/dataset/AtomicFile.h"
#include "data/sqlite/Sqlite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QUrl>
#include <QtEndian>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

QString trText(const char *text) { return QCoreApplication::translate("TCatalogDownload", text); }

std::filesystem::path fsPath(const QString &p) { return std::filesystem::path(p.toStdU16String()); }

// reading a WAL-mode file leaves its -wal and -shm beside it
void removeSideFiles(const QString &path)
{
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
}

bool isSuccess(int status) { return status >= 200 && status <= 299; }

// the folder named, then the system's reason
QString cannotWrite(const QString &target, const QString &why)
{
    return trText(QT_TRANSLATE_NOOP("TCatalogDownload", "Cannot write the catalogue in %1: %2"))
        .arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath()), why);
}

} // namespace

int DownloadPercent(qint64 received, qint64 declaredLength, const QByteArray &transferEncoding)
{
    if (transferEncoding.toLower().contains("chunked") || declaredLength <= 0)
        return -1;
    const qint64 percent = qint64(100) * received / declaredLength;
    return int(std::clamp<qint64>(percent, 0, 100));
}

QString HttpStatusLine(const QNetworkReply *reply)
{
    const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    // the reply tells the protocol only when it was HTTP/2; a 1.x version
    // is not known, so it is left out rather than guessed
    const bool h2 = reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool();
    QString line = (h2 ? QStringLiteral("HTTP/2 ") : QString()) + QString::number(code);
    if (!reason.isEmpty())
        line += u' ' + reason;
    return line;
}

QString CatalogFileProblem(const QString &path)
{
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return f.errorString();
        const QByteArray head = f.read(100);
        if (head.size() < 100 || !head.startsWith(QByteArray("SQLite format 3\0", 16)))
            return trText(QT_TRANSLATE_NOOP("TCatalogDownload", "it is not an SQLite database"));
        const auto *h = reinterpret_cast<const uchar *>(head.constData());
        qint64 pageSize = qFromBigEndian<quint16>(h + 16);
        if (pageSize == 1)
            pageSize = 65536;
        const quint32 changeCounter = qFromBigEndian<quint32>(h + 24);
        const quint32 pages = qFromBigEndian<quint32>(h + 28);
        const quint32 validFor = qFromBigEndian<quint32>(h + 92);
        const qint64 size = f.size();
        // a cut-off file still opens and even answers its first rows: compare
        // it with the size its header promises
        if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0 || size % pageSize != 0
            || (pages != 0 && validFor == changeCounter && size < qint64(pages) * pageSize))
            return trText(QT_TRANSLATE_NOOP("TCatalogDownload", "the file is incomplete"));
    }
    try {
        sql::Database db(path, sql::Database::ReadWrite);
        QStringList cols;
        // qualified: a bare quoted name that matches no column reads as a string literal
        for (const QString &c : CatalogColumns())
            cols << QStringLiteral("Products.") + sql::quoteIdent(c);
        {
            sql::Statement st(db, QStringLiteral("SELECT %1 FROM Products LIMIT 1").arg(cols.join(QStringLiteral(", "))));
            st.step();
        }
    } catch (const EDatabaseError &e) {
        removeSideFiles(path);
        return e.message();
    }
    removeSideFiles(path);
    return QString();
}

void AddCatalogListIndex(const QString &path)
{
    // the list's index makes the catalogue open fast; without it, it still opens
    try {
        sql::Database db(path, sql::Database::ReadWrite);
        db.exec(QString::fromLatin1(kCatalogListIndexSql));
    } catch (const EDatabaseError &) {
    }
    removeSideFiles(path);
}

TCatalogDownload::TCatalogDownload(QObject *parent) : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    // cookies the server sets are kept for the rest of the run
    m_manager->setCookieJar(new QNetworkCookieJar(m_manager));
    m_manager->setProxy(QNetworkProxy::NoProxy);
    connect(&m_rateTimer, &QTimer::timeout, this, &TCatalogDownload::checkRate);
}

TCatalogDownload::~TCatalogDownload()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

bool TCatalogDownload::start(const QString &address, const QString &target)
{
    if (m_busy)
        return false;
    m_busy = true;
    m_cancelled = false;
    m_clock.start();
    m_rateTimer.start(std::clamp(m_graceMs / 4, 50, 1000));
    m_failure.clear();
    m_declared = -1;
    m_received = 0;
    m_encoding.clear();
    m_target = target;

    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        finish(trText(QT_TRANSLATE_NOOP("TCatalogDownload", "The download address \"%1\" is not an http or https address.")).arg(address));
        return true;
    }

    // the answer goes beside the target, so that replacing it is one rename
    const QFileInfo targetInfo(target);
    m_file = std::make_unique<QTemporaryFile>(targetInfo.absolutePath() + QStringLiteral("/DataBase.XXXXXX.download"));
    if (!QDir().mkpath(targetInfo.absolutePath()) || !m_file->open()) {
        const QString why = m_file->errorString();
        m_file.reset();
        finish(cannotWrite(target, why));
        return true;
    }

    QNetworkRequest req(url);
    req.setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    // an uncompressed body, so that received bytes count against the declared length
    req.setRawHeader("Accept-Encoding", "identity");
    req.setHeader(QNetworkRequest::UserAgentHeader, QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // covers the connect as well: the timer runs from the moment the request is sent
    req.setTransferTimeout(m_timeoutMs);

    m_reply = m_manager->get(req);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &TCatalogDownload::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &TCatalogDownload::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &TCatalogDownload::onFinished);
    return true;
}

void TCatalogDownload::onMetaData()
{
    if (!m_reply)
        return;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    m_declared = length.isValid() ? length.toLongLong() : -1;
    m_encoding = m_reply->rawHeader("Transfer-Encoding");
    // the body of a refused answer is not kept; the reply ends by itself
    if (status.isValid() && !isSuccess(status.toInt()) && m_failure.isEmpty())
        m_failure = HttpStatusLine(m_reply);
}

void TCatalogDownload::onReadyRead()
{
    if (!m_reply)
        return;
    const QByteArray data = m_reply->readAll();
    if (!m_failure.isEmpty() || !m_file)
        return;
    if (const QString why = WriteWhole(*m_file, data); !why.isEmpty()) {
        fail(cannotWrite(m_target, why));
        return;
    }
    m_received += data.size();
    // counted here: the reply's own progress signal is throttled and can lag
    // behind a transfer that pauses
    Q_EMIT work(m_received, m_declared, m_encoding);
}

void TCatalogDownload::fail(const QString &error)
{
    if (m_failure.isEmpty())
        m_failure = error;
    if (m_reply)
        m_reply->abort(); // finished() follows, which ends the attempt
}

void TCatalogDownload::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    m_reply = nullptr;
    reply->deleteLater();

    QString error = m_failure;
    if (error.isEmpty()) {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid() && !isSuccess(status.toInt()))
            error = HttpStatusLine(reply);
        else if (reply->error() == QNetworkReply::OperationCanceledError)
            error = trText(QT_TRANSLATE_NOOP("TCatalogDownload", "The server did not answer for %1 seconds; the download was given up."))
                        .arg(QString::number(m_timeoutMs / 1000.0));
        else if (reply->error() != QNetworkReply::NoError)
            error = reply->errorString();
    }
    if (error.isEmpty()) {
        const QByteArray rest = reply->readAll();
        // on the disk before it is checked and renamed: a full disk may say so only now
        QString why = WriteWhole(*m_file, rest);
        if (why.isEmpty())
            why = SyncToDisk(*m_file);
        if (!why.isEmpty())
            error = cannotWrite(m_target, why);
        else if (!rest.isEmpty())
            Q_EMIT work(m_received += rest.size(), m_declared, m_encoding);
    }
    if (error.isEmpty() && DownloadPercent(0, m_declared, m_encoding) >= 0 && m_file->size() != m_declared)
        error = trText(QT_TRANSLATE_NOOP("TCatalogDownload", "The download was cut short: %1 of %2 bytes received.\nThe catalogue was not changed."))
                    .arg(m_file->size())
                    .arg(m_declared);
    if (m_file)
        m_file->close();
    if (error.isEmpty()) {
        const QString problem = CatalogFileProblem(m_file->fileName());
        if (!problem.isEmpty())
            error = trText(QT_TRANSLATE_NOOP("TCatalogDownload", "The downloaded file is not a product catalogue: %1.\nThe catalogue was not changed.")).arg(problem);
        else
            AddCatalogListIndex(m_file->fileName());
    }
    if (error.isEmpty())
        error = replaceTarget();
    m_file.reset(); // removes the temporary file unless it became the catalogue
    finish(error);
}

QString TCatalogDownload::replaceTarget()
{
    const QString tmp = m_file->fileName();
    // the temporary file is private to its owner; the catalogue keeps the rights it had
    const QFileDevice::Permissions perms = QFileInfo::exists(m_target)
        ? QFile::permissions(m_target)
        : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(tmp, perms);
    std::error_code ec;
    std::filesystem::rename(fsPath(tmp), fsPath(m_target), ec);
    if (ec)
        return trText(QT_TRANSLATE_NOOP("TCatalogDownload", "Cannot replace the catalogue %1: %2"))
            .arg(QDir::toNativeSeparators(m_target), QString::fromLocal8Bit(ec.message().c_str()));
    m_file->setAutoRemove(false);
    return QString();
}

void TCatalogDownload::finish(const QString &error)
{
    // reported from the event loop, never from inside the network signals
    m_rateTimer.stop();
    QMetaObject::invokeMethod(
        this,
        [this, error] {
            m_busy = false;
            Q_EMIT finished(error.isEmpty(), error);
        },
        Qt::QueuedConnection);
}

void TCatalogDownload::cancel()
{
    if (!m_reply || !m_failure.isEmpty())
        return;
    m_cancelled = true;
    fail(trText(QT_TRANSLATE_NOOP("TCatalogDownload", "The download was cancelled.\nThe catalogue was not changed.")));
}

void TCatalogDownload::checkRate()
{
    const qint64 elapsed = m_clock.elapsed();
    if (!m_reply || m_minRate <= 0 || elapsed <= m_graceMs)
        return;
    if (m_received >= m_minRate * (elapsed - m_graceMs) / 1000)
        return;
    const QString of = m_declared > 0 ? trText(QT_TRANSLATE_NOOP("TCatalogDownload", "%1 of %2 bytes")).arg(m_received).arg(m_declared)
                                      : trText(QT_TRANSLATE_NOOP("TCatalogDownload", "%1 bytes")).arg(m_received);
    fail(trText(QT_TRANSLATE_NOOP("TCatalogDownload", "The download was given up: %1 received in %2 seconds, slower than %3 bytes per second.\n"
                "The catalogue was not changed."))
             .arg(of, QString::number(elapsed / 1000.0, 'f', 0))
             .arg(m_minRate));
}
