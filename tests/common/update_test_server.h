#ifndef UPDATE_TEST_SERVER_H
#define UPDATE_TEST_SERVER_H

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QTcpServer>

// A small HTTP/1.1 server on 127.0.0.1 for the update check and download:
// it answers GET requests from a table of paths, one request a connection,
// and can misbehave on purpose. The TLS variant serves with the self-signed
// certificate for 127.0.0.1 under tests/fixtures/tls.
class update_test_server : public QTcpServer
{
    Q_OBJECT

public:
    struct answer
    {
        int status = 200;
        QByteArray body;
        QString file;                  // served from this file instead of `body`
        QByteArray location;           // sent as "Location" (for a redirect)
        qint64 announced = -1;         // Content-Length sent; -1: the true length
        bool announce_length = true;   // false: no length, the end of the body closes the connection
        int piece_size = 0;            // > 0: the body in pieces of this size, one every `piece_delay_ms`
        int piece_delay_ms = 1;
    };

    explicit update_test_server(bool tls = false, QObject *parent = nullptr);

    bool start();
    QString base_url() const;   // "http://127.0.0.1:<port>" or "https://..."

    void serve(const QString &path, const answer &a);
    void serve(const QString &path, const QByteArray &body);

    // The certificate the TLS variant serves with.
    static QString certificate_path();

    int connections = 0;   // connections accepted
    QStringList requests;  // paths of the requests, in order
    int finished_answers = 0;
    int connections_closed_by_client = 0;

protected:
    void incomingConnection(qintptr handle) override;

private:
    friend class update_test_connection;
    bool m_tls;
    QHash<QString, answer> m_answers;
};

#endif // UPDATE_TEST_SERVER_H
