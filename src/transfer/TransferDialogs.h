#pragma once
// The window's side of files: the progress dialog (a thin widget over TransferProgressModel), the
// question a site's first download asks, the file dialog of an upload, and the Transfers of the
// window that ties them to a session.
#include <QDialog>
#include <QElapsedTimer>
#include <cstdint>
#include <functional>
#include <string>

#include "transfer/TransferModel.h"
#include "transfer/ZmodemSession.h"
#include "core/UiText.h"

class QLabel;
class QProgressBar;

namespace vetra {

enum class DownloadAnswer : uint8_t { Once, Always, Refuse };
// By DownloadAnswer; shown through UiText.
inline constexpr const char *kAskDownloadButtons[] = {VETRA_TR_NOOP("vetra", "接收这一次"),
                                                     VETRA_TR_NOOP("vetra", "总是接收这个站点的文件"), VETRA_TR_NOOP("vetra", "拒绝")};
// The question, for the site's name, in the interface language.
QString AskDownloadText(const QString &site);
// What the site keeps after an answer (SiteExtras::downloads): "once" keeps what it had.
int32_t DownloadsAfter(DownloadAnswer answer, int32_t stored);
// The folder a download of this site lands in: its own, else ~/Downloads under `home`.
std::string DownloadFolderFor(const TransferRequest &request, const std::string &home);

class TransferDialog : public QDialog {
public:
    TransferDialog(QWidget *parent, ZmodemSession &session);
    void Progressed(const LrzszReport &report);

private:
    TransferProgressModel model_;
    QElapsedTimer clock_;
    QLabel *file_, *bytes_, *rate_, *left_;
    QProgressBar *bar_;
};

// The window's transfers. `remember` stores a site's answer (always / refuse) with the site.
class WindowTransfers {
public:
    WindowTransfers(QWidget *window, std::function<void(const TransferRequest &, int32_t downloads)> remember);
    Transfers &transfers() { return transfers_; }

private:
    void Plan(const TransferRequest &request, ZmodemSession::Decided decided);

    QWidget *window_;
    std::function<void(const TransferRequest &, int32_t)> remember_;
    QtTransfers transfers_;
};

} // namespace vetra
