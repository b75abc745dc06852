/*
 * Shows the board options as three groups of widgets and collects them again. The constructor
 * loads the model from the extras and sets the widgets from it. No signals are connected, so edits
 * stay in the widgets until applyPage copies them into the model, and layOver returns the earlier
 * values before that.
 */
#include "options/BoardOptionsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qt/UiLanguage.h"

namespace vetra {

BoardOptionsPage::BoardOptionsPage(const SiteExtras &extras, QWidget *parent) : QWidget(parent)
{
    // Must come first, since the widgets below take their starting values from the model.
    model_.attach(extras);
    // The widgets here start without a parent. Adding them to the layouts makes them children of
    // the group boxes or the page, which then delete them.
    browsing_ = new QCheckBox(tr("用鼠标浏览看板：点击打开，滚轮翻页，后退键离开"));
    browsing_->setChecked(model_.mouseBrowsing);
    // Both buttons end up in the same group box, where Qt keeps radio buttons exclusive. That is
    // why applyPage needs to read byPage_ alone.
    byPage_ = new QRadioButton(tr("滚轮每格翻一页"));
    byLine_ = new QRadioButton(tr("滚轮每格移动一行"));
    (model_.wheelByPage ? byPage_ : byLine_)->setChecked(true);
    auto *wheel = new QHBoxLayout;
    wheel->addWidget(byPage_);
    wheel->addWidget(byLine_);
    wheel->addStretch();
    auto *mouse = new QGroupBox(tr("鼠标"));
    auto *mouseBox = new QVBoxLayout(mouse);
    mouseBox->addWidget(browsing_);
    mouseBox->addLayout(wheel);
    mouseBox->addWidget(new QLabel(tr("按住 Shift 转动滚轮可卷动回看。")));

    highlight_ = new QPlainTextEdit(QString::fromStdString(model_.highlightWords));
    colour_ = new QComboBox;
    for (const std::string &c : BoardOptionsModel::colourChoices()) colour_->addItem(UiText(c.c_str()));
    // Works only once the colours have been added; the index was already clamped by attach.
    colour_->setCurrentIndex(model_.highlightColour);
    hidden_ = new QPlainTextEdit(QString::fromStdString(model_.hiddenPushWords));
    auto *colourRow = new QHBoxLayout;
    colourRow->addWidget(new QLabel(tr("背景颜色:")));
    colourRow->addWidget(colour_);
    colourRow->addStretch();
    auto *words = new QGroupBox(tr("高亮与隐藏"));
    auto *wordsBox = new QVBoxLayout(words);
    wordsBox->addWidget(new QLabel(tr("含有下列文字的行以背景色标出（每行一个，如作者 ID、关键字）:")));
    wordsBox->addWidget(highlight_);
    wordsBox->addLayout(colourRow);
    wordsBox->addWidget(new QLabel(tr("含有下列文字的推文以暗灰色显示（每行一个）:")));
    wordsBox->addWidget(hidden_);

    previews_ = new QCheckBox(tr("鼠标停在图片链接上时显示图片"));
    previews_->setChecked(model_.imagePreviews);
    auto *previewNote = new QLabel(tr("显示预览时，会向图片所在的网站请求这张图片。"));
    previewNote->setWordWrap(true);
    auto *pictures = new QGroupBox(tr("图片预览"));
    auto *picturesBox = new QVBoxLayout(pictures);
    picturesBox->addWidget(previews_);
    picturesBox->addWidget(previewNote);

    auto *page = new QVBoxLayout(this);
    page->addWidget(mouse);
    page->addWidget(pictures);
    page->addWidget(words);
}

void BoardOptionsPage::applyPage()
{
    model_.mouseBrowsing = browsing_->isChecked();
    model_.imagePreviews = previews_->isChecked();
    model_.wheelByPage = byPage_->isChecked();
    // Stored as typed. Trimming and dropping of repeats wait until readBack splits the text into
    // words.
    model_.highlightWords = highlight_->toPlainText().toStdString();
    model_.highlightColour = colour_->currentIndex();
    model_.hiddenPushWords = hidden_->toPlainText().toStdString();
}

} // namespace vetra
