#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for the update check's tests, run in the test's
// own event loop (the fetch waits in a local loop, so it answers meanwhile). Each path
// has a canned answer: a status and a body, an answer that never comes, or a body
// that goes on and on.

#include <QHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

class LoopbackHttpServer : public QTcpServer
{
public:
    struct Answer
    {
        Answer(int code = 200, const QByteArray &content = {}) : status(code), body(content) {}
        int status = 200;
        QByteArray body;
        bool never = false;      // read the request, answer nothing
        bool endless = false;    // a body without length that does not end
        bool claimHuge = false;  // a Content-Length far beyond any version file
        QByteArray location;     // sent as Location (with a 3xx status)
    };

    LoopbackHttpServer() { listen(QHostAddress::LocalHost, 0); }

    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }
    void route(const QByteArray &path, const Answer &answer) { m_routes.insert(path, answer); }
    QList<QByteArray> requestedPaths() const { return m_requested; }
    qint64 bytesSent() const { return m_sent; }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    void readRequest(QTcpSocket *socket)
    {
        // One request per connection; a later socket may come at the same address.
        m_pending[socket] += socket->readAll();
        if (!m_pending[socket].contains("\r\n\r\n"))
            return;
        const QByteArray request = m_pending.take(socket);
        disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
        const QByteArray path = request.split(' ').value(1);
        m_requested << path;
        const Answer answer = m_routes.value(path, Answer{404, "<html><body>Not found</body></html>"});
        if (answer.never)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Canned\r\n"
                          "Content-Type: text/plain\r\n";
        if (!answer.location.isEmpty())
            head += "Location: " + answer.location + "\r\n";
        if (answer.claimHuge)
            head += "Content-Length: 1073741824\r\n";
        else if (!answer.endless)
            head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        send(socket, head + answer.body);
        if (answer.endless || answer.claimHuge) {
            // Keep the pipe full until the client gives up and closes.
            connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] {
                if (socket->bytesToWrite() < 256 * 1024 && m_sent < qint64(64) * 1024 * 1024)
                    send(socket, QByteArray(64 * 1024, 'x'));
            });
            send(socket, QByteArray(64 * 1024, 'x'));
        } else {
            socket->disconnectFromHost();
        }
    }

    void send(QTcpSocket *socket, const QByteArray &bytes)
    {
        if (socket->state() == QAbstractSocket::ConnectedState)
            m_sent += socket->write(bytes);
    }

    QHash<QByteArray, Answer> m_routes;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QList<QByteArray> m_requested;
    qint64 m_sent = 0;
};
