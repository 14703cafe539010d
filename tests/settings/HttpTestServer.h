#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

/// A small HTTP server on 127.0.0.1 for the download tests: it answers every
/// request with the configured answer and records the request heads.
class HttpTestServer : public QObject {
    Q_OBJECT
public:
    struct Answer {
        enum Framing { Length, Chunked, CloseDelimited };
        QByteArray statusLine = "HTTP/1.1 200 OK";
        QList<QByteArray> headers; // extra header lines, without CRLF
        QByteArray body;
        Framing framing = Length;
        qint64 declaredLength = -1; // Content-Length sent; -1: the body's size
        int pauseAfter = -1;        // body bytes sent before waiting for release()
        bool stall = false;         // reads the request and never answers
        int trickleMs = 0;          // > 0: the body goes out one byte every trickleMs
    };

    HttpTestServer();
    ~HttpTestServer() override;
    QString url(const QString &path = QStringLiteral("/DataBase.db")) const;
    void setAnswer(const Answer &a) { m_answer = a; }
    /// Sends the rest of a paused answer.
    void release();
    const QList<QByteArray> &requests() const { return m_requests; }


private:
    void onConnection();
    void onData(QTcpSocket *s);
    void sendRest(QTcpSocket *s);

    QTcpServer m_server;
    Answer m_answer;
    QList<QByteArray> m_requests;
    QPointer<QTcpSocket> m_paused;
    QByteArray m_rest;
};
