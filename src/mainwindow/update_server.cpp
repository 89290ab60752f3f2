#include "mainwindow/update_server.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

QUrl update_server::address(const QString &base_url, const QString &path)
{
    QString base = base_url.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl url(base + path, QUrl::StrictMode);
    // A query or fragment in the base would swallow the path.
    if (!base.isEmpty() && !url.hasQuery() && !url.hasFragment() && url.path().endsWith(path) && permitted(url))
        return url;
    qDebug() << "update server address not used:" << base_url;
    return QUrl();
}

bool update_server::permitted(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    QHostAddress host;
    return host.setAddress(url.host()) && host.isLoopback();
}

namespace {

const char refused_property[] = "corvane_update_refused";

void refuse(QNetworkReply *reply)
{
    reply->setProperty(refused_property, true);
    reply->abort();
}

} // namespace

QNetworkReply *update_server::get(QNetworkAccessManager *manager, const QUrl &url, qint64 limit, int window_ms)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(max_redirects);
    request.setTransferTimeout(transfer_timeout_ms);
    // The bytes as the server has them: the toolkit would otherwise ask for
    // a compressed reply and unpack it, so that the limits would count
    // unpacked bytes against the compressed length the server announced.
    request.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply *reply = manager->get(request);
    // The toolkit would otherwise buffer whatever arrives before the limit
    // is looked at: megabytes of a version file of 64 KiB.
    reply->setReadBufferSize(qMin(limit + 1, read_buffer_limit));
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, limit] {
        if (reply->bytesAvailable() > limit) {
            qDebug() << "update server reply passes its limit:" << reply->bytesAvailable();
            refuse(reply);
        }
    });

    auto *window = new QTimer(reply);
    window->setInterval(window_ms);
    auto received = std::make_shared<qint64>(0);
    auto at_window_start = std::make_shared<qint64>(0);
    QObject::connect(window, &QTimer::timeout, reply, [reply, received, at_window_start] {
        if (*received - *at_window_start < minimum_bytes_per_window) {
            qDebug() << "update server sends too slowly:" << *received - *at_window_start << "bytes";
            refuse(reply);
            return;
        }
        *at_window_start = *received;
    });
    QObject::connect(reply, &QNetworkReply::finished, window, &QTimer::stop);
    window->start();

    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl &target) {
        if (!permitted(target)) {
            qDebug() << "update server redirect refused:" << target.toString();
            refuse(reply);
            // The toolkit has already queued the request to the new address
            // when it announces the redirect, and sends it even after the
            // abort.
            QCoreApplication::removePostedEvents(reply, QEvent::MetaCall);
        }
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limit) {
            qDebug() << "update server reply too large:" << length.toLongLong();
            refuse(reply);
        }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, limit, received](qint64 bytes, qint64 total) {
        *received = bytes;
        if (bytes > limit || (total >= 0 && bytes > total)) {
            qDebug() << "update server reply passes its limit:" << bytes << total;
            refuse(reply);
        }
    });
    return reply;
}

bool update_server::succeeded(const QNetworkReply *reply)
{
    return reply->error() == QNetworkReply::NoError
           && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200
           && !reply->property(refused_property).toBool();
}
