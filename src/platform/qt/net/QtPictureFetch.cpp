#include "platform/qt/net/QtPictureFetch.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace vetra {

QtPictureFetch::QtPictureFetch(const PictureFetchRequest &request, PictureFetchListener &listener)
{
    QNetworkRequest r{QUrl(request.address)};
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    r.setMaximumRedirectsAllowed(request.maxRedirects);
    r.setTransferTimeout(request.timeoutMs);
    // A manager of its own: its connection to the host ends with the fetch, not with the program.
    manager_ = new QNetworkAccessManager;
    QNetworkReply *reply = manager_->get(r);
    reply_ = reply;
    PictureFetchListener *l = &listener;
    // Each handler calls the listener last: it may destroy this fetch (and with it the handlers'
    // connections) from inside.
    QObject::connect(reply, &QNetworkReply::redirected, &context_, [reply, l](const QUrl &to) {
        if (l->FetchMayFollow(to.toString())) emit reply->redirectAllowed();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &context_, [reply, l] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QUrl location = reply->header(QNetworkRequest::LocationHeader).toUrl();
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        l->FetchHeaders(status, location.isValid() && !location.isEmpty() ? reply->url().resolved(location).toString() : QString(),
                        length.isValid() ? length.toLongLong() : -1);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &context_, [reply, l] { l->FetchData(reply->readAll()); });
    QObject::connect(reply, &QNetworkReply::finished, &context_, [reply, l, alive = alive_] {
        const QByteArray rest = reply->readAll();
        const QString error = reply->error() == QNetworkReply::NoError ? QString() : reply->errorString();
        if (!rest.isEmpty()) l->FetchData(rest);
        // The data may have ended the fetch (too large): then nothing more is said.
        if (*alive) l->FetchDone(error);
    });
}

QtPictureFetch::~QtPictureFetch()
{
    *alive_ = false;
    if (QNetworkReply *r = reply_) {
        QObject::disconnect(r, nullptr, &context_, nullptr);
        r->abort();
    }
    manager_->deleteLater(); // takes the reply; maybe inside one of the reply's own signals now
}

} // namespace vetra
