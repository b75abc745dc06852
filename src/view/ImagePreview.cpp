#include "view/ImagePreview.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QScreen>
#include <QThreadPool>

#include "board/ImageLinks.h"

namespace vetra {
namespace {

// On a worker thread: the picture from the bytes, no larger than the preview.
void Decode(const QByteArray &bytes, QImage &image, QString &error)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!reader.canRead()) {
        error = QCoreApplication::translate("vetra::ImagePreview", "无法识别的图片");
        return;
    }
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > qint64(ImagePreview::kAllocationMb) * 1024 * 1024) {
        error = QCoreApplication::translate("vetra::ImagePreview", "图片太大，无法显示");
        return;
    }
    // Pictures that say how big they are can be read at the preview's size straight away.
    if (size.isValid() && (size.width() > ImagePreview::kMaxSide || size.height() > ImagePreview::kMaxSide) &&
        reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(size.scaled(ImagePreview::kMaxSide, ImagePreview::kMaxSide, Qt::KeepAspectRatio));
    image = reader.read();
    if (image.isNull()) {
        error = QCoreApplication::translate("vetra::ImagePreview", "无法识别的图片");
        return;
    }
    if (image.width() > ImagePreview::kMaxSide || image.height() > ImagePreview::kMaxSide)
        image = image.scaled(ImagePreview::kMaxSide, ImagePreview::kMaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

ImagePreview::ImagePreview(QWidget *owner) : QObject(owner), owner_(owner)
{
    delay_.setSingleShot(true);
    connect(&delay_, &QTimer::timeout, this, [this] { Fetch(); });
}

ImagePreview::~ImagePreview()
{
    *alive_ = false;
    StopReply();
    delete window_;
}

// The window and the network access come with the first preview: a start (every view has a
// preview) makes neither, nor the style sheet machinery the window's look needs.
QLabel *ImagePreview::label() const
{
    if (!window_) {
        window_ = new QLabel(owner_, Qt::ToolTip | Qt::FramelessWindowHint);
        window_->setObjectName("ImagePreview");
        window_->setMargin(4);
        window_->setAlignment(Qt::AlignCenter);
        window_->setStyleSheet("QLabel#ImagePreview { background: #202020; color: #e0e0e0; border: 1px solid #808080; }");
        window_->hide();
    }
    return window_;
}

QWidget *ImagePreview::window() const { return label(); }

QString ImagePreview::message() const { return label()->pixmap().isNull() ? label()->text() : QString(); }

void ImagePreview::SetState(State s)
{
    if (s == state_) return;
    state_ = s;
    emit stateChanged(s);
}

void ImagePreview::Hover(const std::string &link, QPoint globalPos)
{
    pos_ = globalPos;
    if (link == link_ && state_ != State::Idle) {
        if (window_ && window_->isVisible()) ShowWindow();
        return;
    }
    Leave();
    const auto picture = board::PreviewImageAddress(link);
    if (!picture) return;
    link_ = link;
    picture_ = *picture;
    SetState(State::Waiting);
    delay_.start(delayMs);
}

void ImagePreview::StopReply()
{
    fetch_.reset();
}

void ImagePreview::Leave()
{
    ++generation_; // a decode still running is dropped when it reports
    delay_.stop();
    StopReply();
    data_.clear();
    link_.clear();
    picture_.clear();
    if (window_) {
        window_->hide();
        window_->clear();
    }
    SetState(State::Idle);
}

void ImagePreview::ShowWindow()
{
    label()->adjustSize();
    QPoint at = pos_ + QPoint(16, 16);
    if (const QScreen *screen = QGuiApplication::screenAt(pos_)) {
        const QRect area = screen->availableGeometry();
        if (at.x() + window_->width() > area.right()) at.setX(pos_.x() - 16 - window_->width());
        if (at.y() + window_->height() > area.bottom()) at.setY(pos_.y() - 16 - window_->height());
    }
    window_->move(at);
    window_->show();
}

void ImagePreview::Fetch()
{
    data_.clear();
    PictureFetchRequest request;
    request.address = QString::fromStdString(picture_);
    fetch_ = NewPictureFetch(request, *this);
    if (!fetch_) {
        Fail(QCoreApplication::translate("vetra::ImagePreview", "无法载入图片：%1").arg(NetModuleError()));
        return;
    }
    label()->setText(QCoreApplication::translate("vetra::ImagePreview", "正在载入图片…"));
    ShowWindow();
    SetState(State::Loading);
}

bool ImagePreview::FetchMayFollow(const QString &to)
{
    if (board::PreviewSchemeAllowed(to.toStdString())) return true;
    Fail(QCoreApplication::translate("vetra::ImagePreview", "图片地址转向了不允许的网址"));
    return false;
}

void ImagePreview::FetchHeaders(int status, const QString &location, qint64 length)
{
    // A redirect's target is looked at before the network stack turns it down on its own.
    if (status >= 300 && status < 400 && !location.isEmpty() && !board::PreviewSchemeAllowed(location.toStdString())) {
        Fail(QCoreApplication::translate("vetra::ImagePreview", "图片地址转向了不允许的网址"));
        return;
    }
    if (length > kMaxBytes) Fail(QCoreApplication::translate("vetra::ImagePreview", "图片超过 10 MB，不予显示"));
}

void ImagePreview::FetchData(const QByteArray &bytes)
{
    data_ += bytes;
    if (data_.size() > kMaxBytes) Fail(QCoreApplication::translate("vetra::ImagePreview", "图片超过 10 MB，不予显示"));
}

void ImagePreview::FetchDone(const QString &error)
{
    fetch_.reset();
    if (!error.isEmpty()) {
        Fail(QCoreApplication::translate("vetra::ImagePreview", "无法载入图片：%1").arg(error));
        return;
    }
    SetState(State::Decoding);
    const int generation = generation_;
    const QByteArray bytes = std::exchange(data_, QByteArray());
    std::shared_ptr<bool> alive = alive_;
    QThreadPool::globalInstance()->start([this, bytes, generation, alive] {
        QImage image;
        QString error;
        Decode(bytes, image, error);
        QMetaObject::invokeMethod(qApp, [this, generation, alive, image, error] {
            if (*alive) Decoded(generation, image, error);
        }, Qt::QueuedConnection);
    });
}

void ImagePreview::Decoded(int generation, const QImage &image, const QString &error)
{
    if (generation != generation_ || state_ != State::Decoding) return;
    if (image.isNull()) {
        Fail(error);
        return;
    }
    label()->setPixmap(QPixmap::fromImage(image));
    ShowWindow();
    SetState(State::Shown);
}

void ImagePreview::Fail(const QString &why)
{
    StopReply();
    data_.clear();
    label()->setText(why);
    ShowWindow();
    SetState(State::Failed);
}

} // namespace vetra
