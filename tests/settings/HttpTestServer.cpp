/*
 * Plays a configured HTTP answer to clients on the loopback address. The bytes of a request gather
 * in a property of their own socket until the blank line that ends the head; the head is then
 * recorded and the answer goes out whole, in part, byte by byte or not at all. A paused answer
 * keeps its socket and its unsent bytes in members until release() sends them, so there is room
 * for one paused answer at a time.
 */
#include "HttpTestServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

HttpTestServer::HttpTestServer()
{
    // No port is given, so the system picks a free one; url() reads it back.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, &HttpTestServer::onConnection);
}

HttpTestServer::~HttpTestServer() { m_server.close(); }

QString HttpTestServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void HttpTestServer::onConnection()
{
    while (QTcpSocket *s = m_server.nextPendingConnection()) {
        s->setParent(this);
        s->setProperty("head", QByteArray());
        connect(s, &QTcpSocket::readyRead, this, [this, s] { onData(s); });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
}

void HttpTestServer::onData(QTcpSocket *s)
{
    QByteArray head = s->property("head").toByteArray() + s->readAll();
    s->setProperty("head", head);
    const int end = head.indexOf("\r\n\r\n");
    // Bytes that arrive after the answer are gathered but start no second one: a connection serves
    // one request.
    if (end < 0 || s->property("answered").toBool())
        return;
    s->setProperty("answered", true);
    m_requests << head.left(end);
    const Answer &a = m_answer;
    if (a.stall)
        return;

    QByteArray out = a.statusLine + "\r\nConnection: close\r\n";
    for (const QByteArray &h : a.headers)
        out += h + "\r\n";
    QByteArray body = a.body;
    if (a.framing == Answer::Length)
        out += "Content-Length: " + QByteArray::number(a.declaredLength >= 0 ? a.declaredLength : a.body.size()) + "\r\n";
    if (a.framing == Answer::Chunked) {
        out += "Transfer-Encoding: chunked\r\n";
        QByteArray chunked;
        // Sizes are hexadecimal: a body of 700 bytes goes out as chunks headed 12c, 12c and 64.
        for (qsizetype i = 0; i < body.size(); i += 300) {
            const QByteArray part = body.mid(i, 300);
            chunked += QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
        }
        body = chunked + "0\r\n\r\n";
    }
    out += "\r\n";
    if (a.pauseAfter >= 0) {
        s->write(out + body.left(a.pauseAfter));
        m_paused = s;
        m_rest = body.mid(a.pauseAfter);
        return;
    }
    if (a.trickleMs > 0) {
        s->write(out);
        auto *timer = new QTimer(s);
        auto sent = std::make_shared<qsizetype>(0);
        // The shared counter lets the lambda advance its position from one tick to the next.
        connect(timer, &QTimer::timeout, s, [s, timer, body, sent] {
            if (*sent >= body.size()) {
                timer->stop();
                s->disconnectFromHost();
                return;
            }
            s->write(body.mid((*sent)++, 1));
        });
        timer->start(a.trickleMs);
        return;
    }
    s->write(out + body);
    s->disconnectFromHost();
}

void HttpTestServer::sendRest(QTcpSocket *s)
{
    s->write(m_rest);
    m_rest.clear();
    s->disconnectFromHost(); // after the pending bytes are written
}

void HttpTestServer::release()
{
    // Null when nothing is paused or the client's socket is already deleted.
    if (m_paused)
        sendRest(m_paused);
    m_paused = nullptr;
}
