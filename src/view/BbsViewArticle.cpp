// 保存整篇文章 and 复制整篇文章: the reader is paged through to the article's end and back while
// the view holds the keyboard (Esc stops), then the text is saved or put on the clipboard. The
// paging itself is board/WholeArticle.h; here it is timed: a page is taken once the board has
// drawn and then been quiet for a moment, or has drawn nothing for a while.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QClipboard>

#include "board/ScreenRows.h"
#include "formats/WholeFile.h"
#include "platform/qt/QtText.h"
#include "view/ArticleJob.h"
#include "view/BbsView.h"
#include "platform/qt/UiLanguage.h"

namespace vetra {
namespace {

bool AskArticleFile(BbsView::ArticleChoice &choice, QWidget *parent)
{
    QFileDialog dialog(parent, QCoreApplication::translate("vetra::BbsView", "保存整篇文章"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog); // it carries the check box below
    const QStringList filters = {QCoreApplication::translate("vetra::BbsView", "文本文件 (*.txt)"), QCoreApplication::translate("vetra::BbsView", "ANSI 文件 (*.ans)"),
                                 QCoreApplication::translate("vetra::BbsView", "网页 (*.html)")};
    dialog.setNameFilters(filters);
    dialog.setDirectory(QDir::homePath());
    auto *join = new QCheckBox(QCoreApplication::translate("vetra::BbsView", "把站点折断的行接回一行"), &dialog);
    join->setChecked(choice.joinWrapped);
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout())) grid->addWidget(join, grid->rowCount(), 0, 1, -1);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    const int kind = int(filters.indexOf(dialog.selectedNameFilter()));
    static const char *const kSuffix[] = {"txt", "ans", "html"};
    QString path = dialog.selectedFiles().front();
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".") + kSuffix[std::max(0, kind)];
    choice.path = path;
    choice.format = kind == 1 ? board::ArticleFormat::Ansi : kind == 2 ? board::ArticleFormat::Html : board::ArticleFormat::Text;
    choice.joinWrapped = join->isChecked();
    return true;
}

} // namespace

void BbsView::WholeArticleCommand(bool toClipboard)
{
    if (!conn_ || article_) return;
    const QString title = toClipboard ? tr("复制整篇文章") : tr("保存整篇文章");
    if (conn_->screen.localMode || boardScreen().kind != board::ScreenKind::Reader) {
        if (showError) showError(title, tr("请在阅读文章时使用。"));
        return;
    }
    ArticleChoice choice;
    choice.joinWrapped = articleJoinWrapped_;
    if (!toClipboard) {
        const bool chosen = chooseArticleFile ? chooseArticleFile(choice) : AskArticleFile(choice, this);
        if (!chosen) return;
        articleJoinWrapped_ = choice.joinWrapped;
    }
    // Back on the live screen: the pages are read from it.
    SetViewTop(conn_->screen.screenTop);
    article_ = std::make_unique<ArticleJob>();
    article_->toClipboard = toClipboard;
    article_->choice = choice;
    article_->quiet.setSingleShot(true);
    article_->quiet.setInterval(articleQuietMs);
    article_->answer.setSingleShot(true);
    article_->answer.setInterval(articleAnswerMs);
    connect(&article_->quiet, &QTimer::timeout, this, [this] { ArticleStep(); });
    connect(&article_->answer, &QTimer::timeout, this, [this] { ArticleStep(); });
    SetHover(nullptr);
    setCursor(Qt::BusyCursor); // the pages turn by themselves until the end, or Esc
    const board::ArticlePage page = board::PageFromScreen(conn_->screen, boardScreen(), conn_->screenForm());
    conn_->SendRaw(article_->article.Start(page));
    article_->answer.start();
}

void BbsView::ArticleScreenChanged()
{
    if (!article_) return;
    article_->answer.stop();
    article_->quiet.start();
}

void BbsView::ArticleStep()
{
    if (!article_ || !conn_) return;
    article_->quiet.stop();
    article_->answer.stop();
    const board::ArticlePage page = board::PageFromScreen(conn_->screen, boardScreen(), conn_->screenForm());
    std::string keys;
    switch (article_->article.Next(page, keys)) {
    case board::WholeArticle::Status::Continue:
        conn_->SendRaw(keys);
        article_->answer.start();
        return;
    case board::WholeArticle::Status::Done: EndArticle(false); return;
    case board::WholeArticle::Status::Failed: {
        const QString title = article_->toClipboard ? tr("复制整篇文章") : tr("保存整篇文章");
        const QString why = UiText(article_->article.failure()); // marked below Qt
        article_.reset(); // the reader was left: no keys to bring it back
        setCursor(Qt::ArrowCursor);
        if (showError) showError(title, tr("已停止：%1。").arg(why));
        return;
    }
    }
}

void BbsView::EndArticle(bool cancelled)
{
    if (!article_) return;
    std::unique_ptr<ArticleJob> job = std::move(article_);
    setCursor(Qt::ArrowCursor);
    if (conn_) conn_->SendRaw(job->article.ReturnKeys());
    if (cancelled || !conn_) return;
    const auto &lines = job->article.lines();
    const int cols = conn_->screen.cols;
    if (job->toClipboard) {
        QGuiApplication::clipboard()->setText(
            QString::fromStdString(board::ArticleText(lines, cols, job->choice.joinWrapped)));
        return;
    }
    std::string bytes;
    switch (job->choice.format) {
    case board::ArticleFormat::Text: bytes = board::ArticleText(lines, cols, job->choice.joinWrapped); break;
    case board::ArticleFormat::Ansi: bytes = board::ArticleAnsi(lines, cols); break;
    case board::ArticleFormat::Html:
        bytes = board::ArticleHtml(lines, QFileInfo(job->choice.path).completeBaseName().toStdString());
        break;
    }
    if (!WriteWholeFile(job->choice.path.toStdString(), bytes) && showError)
        showError(tr("保存整篇文章"), tr("无法写入 %1。").arg(job->choice.path));
}

} // namespace vetra
