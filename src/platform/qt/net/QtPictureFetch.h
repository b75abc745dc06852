#pragma once
// A picture preview's fetch over Qt Network.
#include <QObject>
#include <QPointer>
#include <memory>

#include "platform/qt/QtNetLoader.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace vetra {

class QtPictureFetch : public PictureFetch {
public:
    QtPictureFetch(const PictureFetchRequest &request, PictureFetchListener &listener);
    ~QtPictureFetch() override;

private:
    QObject context_; // the reply's handlers, gone with the fetch
    QNetworkAccessManager *manager_ = nullptr;
    QPointer<QNetworkReply> reply_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace vetra
