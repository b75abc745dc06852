#pragma once
// A picture preview's fetch over Qt Network, one reply per fetch through one access manager for
// the whole program.
#include <QObject>
#include <QPointer>
#include <memory>

#include "platform/qt/QtNetLoader.h"

class QNetworkReply;

namespace vetra {

class QtPictureFetch : public PictureFetch {
public:
    QtPictureFetch(const PictureRequest &request, PictureFetchListener &listener);
    ~QtPictureFetch() override;

private:
    QObject context_; // the reply's handlers, gone with the fetch
    QPointer<QNetworkReply> reply_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace vetra
