#ifndef UPDATE_SERVER_H
#define UPDATE_SERVER_H

#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// The rules for every request to the update server. What comes back is
// outside input and may be code that will run, so:
// - only https is fetched (plain http only from a literal loopback address,
//   where a local test server stands);
// - TLS errors end the request; redirects never go to a less safe address,
//   nor to one these rules refuse, and take at most five hops;
// - a transfer that sends nothing for 30 s ends, and so does one that brings
//   less than 16 KiB in any 30 s (a server that sends a byte now and then
//   would keep it open for ever);
// - the reply holds at most its limit and one byte in memory (at most
//   1 MiB when its reader takes what arrives); a reply that passes its size
//   limit, or sends more than it announced, is aborted (and so reports an
//   error).
class update_server
{
public:
    static constexpr qint64 version_file_limit = 64 * 1024;
    static constexpr qint64 setup_limit = 256LL * 1024 * 1024;
    static constexpr int transfer_timeout_ms = 30000;
    static constexpr int rate_window_ms = 30000;
    static constexpr qint64 minimum_bytes_per_window = 16 * 1024;
    static constexpr qint64 read_buffer_limit = 1024 * 1024;
    static constexpr int max_redirects = 5;

    static QString version_file_path() { return QStringLiteral("/CVupdate/CVVersion.txt"); }
    static QString setup_path() { return QStringLiteral("/software/CorvaneSetup.exe"); }
    static QString signature_path() { return QStringLiteral("/software/CorvaneSetup.exe.sig"); }

    // The base address with the path added, when the rules let it be
    // fetched; an empty address (and a line of debug output) otherwise.
    static QUrl address(const QString &base_url, const QString &path);
    static bool permitted(const QUrl &url);

    // Sends the GET under the rules above; the reply belongs to the manager.
    // Tests shorten the window of the minimum rate.
    static QNetworkReply *get(QNetworkAccessManager *manager, const QUrl &url, qint64 limit,
                              int window_ms = rate_window_ms);
    // A finished reply brought its whole answer: no error, status 200, and
    // none of the rules broken (a reply that had already finished when it
    // passed its limit cannot be aborted any more, but counts as failed).
    static bool succeeded(const QNetworkReply *reply);
};

#endif // UPDATE_SERVER_H
