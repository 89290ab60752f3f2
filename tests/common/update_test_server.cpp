/*
 * Serves canned HTTP answers on the loopback address. The server holds the answers by path and the
 * counters that tests read. Each accepted socket gets an update_test_connection, which waits for
 * the whole request head and looks up the path, answering 404 when it is absent. It then writes
 * the head, streams the body either as fast as the socket drains or in timed pieces, and
 * disconnects. For TLS the socket gets the fixture certificate and key before its handshake
 * starts.
 */
#include "common/update_test_server.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>


// One accepted connection: reads one request, sends its answer, closes.
class update_test_connection : public QObject
{
public:
    update_test_connection(update_test_server *server, QTcpSocket *socket)
        : QObject(server)
        , m_server(server)
        , m_socket(socket)
    {
        // The server owns the connection and the connection owns the socket, so deleteLater on
        // disconnect frees both.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this] { read_request(); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this] { send_more(); });
        // A client that hangs up before finish has run is counted as having closed early.
        connect(socket, &QTcpSocket::disconnected, this, [this] {
            if (!m_answered)
                ++m_server->connections_closed_by_client;
            deleteLater();
        });
    }

private:
    void read_request()
    {
        if (m_started)
            return;
        m_request += m_socket->readAll();
        // The head is gathered across readyRead calls until its closing blank line arrives; any
        // request body is never read.
        if (!m_request.contains("\r\n\r\n"))
            return;
        m_started = true;
        // From "GET /latest HTTP/1.1" the second word, "/latest", is the path; a line with fewer
        // words gives an empty path.
        const QList<QByteArray> words = m_request.left(m_request.indexOf("\r\n")).split(' ');
        const QString path = words.size() >= 2 ? QString::fromLatin1(words.at(1)) : QString();
        m_server->requests.append(path);
        if (m_server->m_answers.contains(path)) {
            m_answer = m_server->m_answers.value(path);
        } else {
            m_answer.status = 404;
            m_answer.body = "not found";
        }
        qint64 length = m_answer.body.size();
        if (!m_answer.file.isEmpty()) {
            m_file.setFileName(m_answer.file);
            if (!m_file.open(QIODevice::ReadOnly))
                qFatal("cannot serve %s", qPrintable(m_answer.file));
            length = m_file.size();
        }
        QByteArray head = "HTTP/1.1 " + QByteArray::number(m_answer.status) + ' ' + reason(m_answer.status) + "\r\n";
        if (!m_answer.location.isEmpty())
            head += "Location: " + m_answer.location + "\r\n";
        if (m_answer.announce_length)
            head += "Content-Length: " + QByteArray::number(m_answer.announced >= 0 ? m_answer.announced : length) + "\r\n";
        head += "Connection: close\r\n\r\n";
        m_socket->write(head);
        // Paced answers go out one piece per timer tick; otherwise the first blocks go now and
        // bytesWritten sends the rest.
        if (m_answer.piece_size > 0) {
            m_pieces = new QTimer(this);
            connect(m_pieces, &QTimer::timeout, this, [this] { send_piece(); });
            m_pieces->start(m_answer.piece_delay_ms);
        } else {
            send_more();
        }
    }

    QByteArray next_bytes(qint64 most)
    {
        if (!m_answer.file.isEmpty())
            return m_file.read(most);
        // m_sent is the offset into the body; a file keeps its own read position.
        const QByteArray bytes = m_answer.body.mid(int(m_sent), int(most));
        m_sent += bytes.size();
        return bytes;
    }

    void send_piece()
    {
        const QByteArray piece = next_bytes(m_answer.piece_size);
        if (piece.isEmpty()) {
            m_pieces->stop();
            finish();
            return;
        }
        m_socket->write(piece);
        m_socket->flush();
    }

    // Whole bodies go out as fast as the socket takes them, a file in
    // blocks, so that a large one is never held in memory.
    void send_more()
    {
        // bytesWritten also fires for the head, for paced pieces and after finish, so those calls
        // return here.
        if (!m_started || m_answered || m_answer.piece_size > 0)
            return;
        // Queues blocks of up to 256 KiB until 1 MiB or more waits to be written, then resumes on
        // the next bytesWritten. For example, with 900 KiB queued one more block goes in, making
        // 1156 KiB, and the loop stops.
        while (m_socket->bytesToWrite() < (1 << 20)) {
            const QByteArray block = next_bytes(256 * 1024);
            if (block.isEmpty()) {
                finish();
                return;
            }
            m_socket->write(block);
        }
    }

    void finish()
    {
        m_answered = true;
        ++m_server->finished_answers;
        // Queued bytes are written before the socket closes, so the body goes out whole.
        m_socket->disconnectFromHost();
    }

    static QByteArray reason(int status)
    {
        switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        default:
            return "Status";
        }
    }

    update_test_server *m_server;
    QTcpSocket *m_socket;
    QByteArray m_request;
    update_test_server::answer m_answer;
    QFile m_file;
    qint64 m_sent = 0;
    QTimer *m_pieces = nullptr;
    bool m_started = false;
    bool m_answered = false;
};

update_test_server::update_test_server(bool tls, QObject *parent)
    : QTcpServer(parent)
    , m_tls(tls)
{
}

bool update_test_server::start()
{
    // The port defaults to 0, so any free port is taken; base_url reports the one chosen.
    return listen(QHostAddress::LocalHost);
}

QString update_test_server::base_url() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? QStringLiteral("https") : QStringLiteral("http")).arg(serverPort());
}

void update_test_server::serve(const QString &path, const answer &a)
{
    m_answers.insert(path, a);
}

void update_test_server::serve(const QString &path, const QByteArray &body)
{
    answer a;
    a.body = body;
    serve(path, a);
}

QString update_test_server::certificate_path()
{
    return QStringLiteral(CORVANE_FIXTURES_DIR "/tls/update_server.crt");
}

void update_test_server::incomingConnection(qintptr handle)
{
    ++connections;
    if (!m_tls) {
        auto *socket = new QTcpSocket;
        socket->setSocketDescriptor(handle);
        new update_test_connection(this, socket);
        return;
    }
    // The connection is made before startServerEncryption, so its readyRead handler is connected
    // before any decrypted request can arrive.
    auto *socket = new QSslSocket;
    socket->setSocketDescriptor(handle);
    socket->setLocalCertificate(certificate_path());
    socket->setPrivateKey(QStringLiteral(CORVANE_FIXTURES_DIR "/tls/update_server.key"), QSsl::Ec);
    new update_test_connection(this, socket);
    socket->startServerEncryption();
}
