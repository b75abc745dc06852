#pragma once
// The picture behind an image link, shown beside the pointer after it has rested on the link for
// a moment: fetched over http(s) only (a redirect elsewhere is refused), at most 10 MB, decoded
// on a worker thread through QImageReader and scaled there, so the UI thread never waits on the
// network or the decoder. Leaving the link cancels the fetch and hides the window; a failure is
// said in the window.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <string>

#include "platform/qt/QtNetLoader.h"

class QLabel;
class QWidget;

namespace vetra {

class ImagePreview : public QObject, private PictureFetchListener {
    Q_OBJECT
public:
    explicit ImagePreview(QWidget *owner);
    ~ImagePreview() override;

    // The pointer rests on `link` at globalPos (the same link again only moves the window).
    void Hover(const std::string &link, QPoint globalPos);
    // The pointer left the link: the fetch stops, the window goes.
    void Leave();

    static constexpr qint64 kMaxBytes = 10 * 1024 * 1024;
    static constexpr int kMaxSide = 320;       // the preview's largest side in pixels
    static constexpr int kAllocationMb = 128;  // QImageReader's limit for one picture
    int delayMs = 300;

    enum class State { Idle, Waiting, Loading, Decoding, Shown, Failed };
    State state() const { return state_; }
    QWidget *window() const;
    QString message() const; // the window's text (loading, failed), empty when it shows a picture
    const std::string &pictureAddress() const { return picture_; }

signals:
    void stateChanged(State state);

private:
    void Fetch();
    void Fail(const QString &why);
    void Decoded(int generation, const QImage &image, const QString &error);
    void SetState(State s);
    void ShowWindow();
    void StopReply();
    QLabel *label() const;
    void FetchHeaders(int status, const QString &location, qint64 length) override;
    bool FetchMayFollow(const QString &to) override;
    void FetchData(const QByteArray &bytes) override;
    void FetchDone(const QString &error) override;

    QWidget *owner_;
    std::unique_ptr<PictureFetch> fetch_;
    QByteArray data_;
    mutable QLabel *window_ = nullptr;
    QTimer delay_;
    std::string link_, picture_;
    QPoint pos_;
    State state_ = State::Idle;
    int generation_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace vetra
