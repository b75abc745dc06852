#include "transfer/TransferDialogs.h"
#include "platform/qt/UiLanguage.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "formats/SiteExtras.h"
#include "platform/qt/QtText.h"

namespace vetra {

QString AskDownloadText(const QString &site)
{
    return QCoreApplication::translate("vetra::TransferDialogs", "站点“%1”要发送文件给你。\n文件由主机命名，可能来自任何人的文章；只接收你信任的文件。")
        .arg(site);
}

int32_t DownloadsAfter(DownloadAnswer answer, int32_t stored)
{
    switch (answer) {
    case DownloadAnswer::Always: return SiteExtras::kDownloadsAllowed;
    case DownloadAnswer::Refuse: return SiteExtras::kDownloadsRefused;
    case DownloadAnswer::Once: break;
    }
    return stored;
}

std::string DownloadFolderFor(const TransferRequest &request, const std::string &home)
{
    return request.downloadFolder.empty() ? home + "/Downloads" : request.downloadFolder;
}

TransferDialog::TransferDialog(QWidget *parent, ZmodemSession &session)
    : QDialog(parent), model_(session.request().direction == TransferDirection::Download)
{
    setWindowTitle(UiText(model_.title().c_str()));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    file_ = new QLabel(this);
    bytes_ = new QLabel(this);
    rate_ = new QLabel(this);
    left_ = new QLabel(this);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 100);
    for (QWidget *w : {static_cast<QWidget *>(file_), static_cast<QWidget *>(bar_), static_cast<QWidget *>(bytes_),
                       static_cast<QWidget *>(rate_), static_cast<QWidget *>(left_)})
        layout->addWidget(w);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *cancel = buttons->addButton(UiText(TransferProgressModel::kCancelText), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    QPointer<ZmodemSession> alive(&session);
    connect(cancel, &QPushButton::clicked, this, [alive] {
        if (alive) alive->Cancel();
    });
    setMinimumWidth(360);
    clock_.start();
    Progressed(session.report());
}

void TransferDialog::Progressed(const LrzszReport &report)
{
    model_.Update(report.fileName(), report.bytes(), report.total(), clock_.elapsed());
    file_->setText(QString::fromUtf8(model_.fileName()));
    bytes_->setText(QString::fromUtf8(model_.bytesText()));
    rate_->setText(QString::fromUtf8(model_.rateText()));
    left_->setText(QString::fromUtf8(model_.timeLeftText(UiText(TransferProgressModel::kTimeLeftText).toStdString())));
    bar_->setValue(model_.percent());
}

WindowTransfers::WindowTransfers(QWidget *window, std::function<void(const TransferRequest &, int32_t)> remember)
    : window_(window), remember_(std::move(remember))
{
    transfers_.plan = [this](const TransferRequest &request, ZmodemSession::Decided decided) { Plan(request, std::move(decided)); };
    transfers_.watcher = [this](const TransferRequest &) {
        auto dialog = std::make_shared<QPointer<TransferDialog>>();
        ZmodemSession::Watcher w;
        w.started = [this, dialog](ZmodemSession &s) {
            *dialog = new TransferDialog(window_, s);
            (*dialog)->show();
        };
        w.progressed = [dialog](ZmodemSession &s) {
            if (*dialog) (*dialog)->Progressed(s.report());
        };
        w.finished = [this, dialog](const TransferRequest &, const TransferOutcome &outcome) {
            if (*dialog) (*dialog)->close();
            if (outcome.message.empty()) return;
            auto *box = new QMessageBox(QMessageBox::Warning, QString::fromUtf8("Vetra"), UiText(std::string(outcome.message).c_str()),
                                        QMessageBox::Ok, window_);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
        };
        return w;
    };
}

void WindowTransfers::Plan(const TransferRequest &request, ZmodemSession::Decided decided)
{
    if (request.direction == TransferDirection::Upload) {
        // Asked at once, like a terminal's: the host's rz waits meanwhile.
        const QStringList files = QFileDialog::getOpenFileNames(window_, QCoreApplication::translate("vetra::TransferDialogs", "选择要发送的文件"));
        if (files.isEmpty()) {
            decided(std::nullopt, kTransferNoFilesText);
            return;
        }
        TransferPlan plan;
        for (const QString &f : files) plan.files.push_back(f.toStdString());
        decided(plan, {});
        return;
    }
    TransferPlan plan;
    plan.downloadFolder = DownloadFolderFor(request, QDir::homePath().toStdString());
    if (request.downloads == SiteExtras::kDownloadsRefused) {
        decided(std::nullopt, kTransferRefusedText);
        return;
    }
    if (request.downloads == SiteExtras::kDownloadsAllowed) {
        decided(plan, {});
        return;
    }
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate("vetra::TransferDialogs", "接收文件"),
                    AskDownloadText(FromProgramText(request.siteName)),
                    QMessageBox::NoButton, window_);
    QPushButton *buttons[3];
    const QMessageBox::ButtonRole roles[3] = {QMessageBox::AcceptRole, QMessageBox::YesRole, QMessageBox::RejectRole};
    for (int i = 0; i < 3; ++i) buttons[i] = box.addButton(UiText(kAskDownloadButtons[i]), roles[i]);
    box.setDefaultButton(buttons[0]);
    box.exec();
    DownloadAnswer answer = DownloadAnswer::Refuse;
    for (int i = 0; i < 3; ++i)
        if (box.clickedButton() == buttons[i]) answer = DownloadAnswer(i);
    const int32_t after = DownloadsAfter(answer, request.downloads);
    if (after != request.downloads && remember_) remember_(request, after);
    if (answer == DownloadAnswer::Refuse) decided(std::nullopt, kTransferRefusedText);
    else decided(plan, {});
}

} // namespace vetra
