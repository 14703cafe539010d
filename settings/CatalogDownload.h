#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTemporaryFile;

/// The HTTP client of the catalogue download: one GET of the whole catalogue
/// on the user-interface thread. The answer is written to a temporary file
/// beside the target and replaces the target in one rename only once it has
/// proved to be a catalogue, so a failed or foreign answer never costs the user
/// the catalogue they have.
class TCatalogDownload : public QObject {
    Q_OBJECT
public:
    explicit TCatalogDownload(QObject *parent = nullptr);
    ~TCatalogDownload() override;

    /// A transfer that makes no progress for this long is given up (ms).
    void setTransferTimeout(int ms) { m_timeoutMs = ms; }
    int transferTimeout() const { return m_timeoutMs; }

    /// Starts fetching address into target. False (and nothing starts) while
    /// another transfer runs. The outcome always arrives through finished().
    bool start(const QString &address, const QString &target);
    /// From start() until finished() has been emitted.
    bool connected() const { return m_busy; }

    QNetworkAccessManager *manager() const { return m_manager; }

    /// Stops the running transfer: the catalogue stays as it was, the partial
    /// file is removed, and finished() reports ok false with cancelled() true.
    void cancel();
    /// The last attempt was ended by cancel().
    bool cancelled() const { return m_cancelled; }
    /// After graceMs, a transfer whose average rate since then falls below
    /// bytesPerSecond is given up, so a trickling server cannot hold the window
    /// for hours: with a declared length it ends within graceMs + length / rate.
    void setMinimumRate(qint64 bytesPerSecond, int graceMs)
    {
        m_minRate = bytesPerSecond;
        m_graceMs = graceMs;
    }

Q_SIGNALS:
    /// Body bytes received so far, with the answer's declared length (-1 when
    /// none) and its Transfer-Encoding header.
    void work(qint64 received, qint64 declaredLength, const QByteArray &transferEncoding);
    /// ok false: error is the failure's own text; the target was not touched.
    void finished(bool ok, const QString &error);

private:
    void onMetaData();
    void onReadyRead();
    void onFinished();
    void fail(const QString &error);
    void finish(const QString &error);
    QString replaceTarget();

    QNetworkAccessManager *m_manager;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QTemporaryFile> m_file;
    QString m_target;
    QString m_failure;
    qint64 m_declared = -1;
    qint64 m_received = 0;
    QByteArray m_encoding;
    int m_timeoutMs = 30000;
    bool m_busy = false;
    void checkRate();
    bool m_cancelled = false;
    qint64 m_minRate = 1024;
    int m_graceMs = 30000;
    QElapsedTimer m_clock;
    QTimer m_rateTimer;
};

/// Why the file at path cannot serve as the product catalogue, or an empty
/// text when it can: an SQLite database, complete, whose Products table has
/// every column the program reads.
QString CatalogFileProblem(const QString &path);

/// Adds the catalogue list's covering index to a checked download, before it
/// replaces the catalogue; a file that refuses it still serves.
void AddCatalogListIndex(const QString &path);

/// The answer's status code and reason, e.g. "404 Not Found", led by
/// "HTTP/2" when the answer came over HTTP/2 (the only version Qt tells).
QString HttpStatusLine(const QNetworkReply *reply);

/// Percent received for the progress bar, or -1 when the answer gives no
/// usable length (chunked, unknown or 0).
int DownloadPercent(qint64 received, qint64 declaredLength, const QByteArray &transferEncoding);
