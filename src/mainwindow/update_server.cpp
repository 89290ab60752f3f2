#include "mainwindow/update_server.h"

#include <QDebug>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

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

QNetworkReply *update_server::get(QNetworkAccessManager *manager, const QUrl &url, qint64 limit)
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

    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl &target) {
        if (!permitted(target)) {
            qDebug() << "update server redirect refused:" << target.toString();
            refuse(reply);
        }
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limit) {
            qDebug() << "update server reply too large:" << length.toLongLong();
            refuse(reply);
        }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, limit](qint64 received, qint64 total) {
        if (received > limit || (total >= 0 && received > total)) {
            qDebug() << "update server reply passes its limit:" << received << total;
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
