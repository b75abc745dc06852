#include "options/OptionPages.h"
#include "core/UiText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "options/KeyCaptureEdit.h"
#include "options/OptionWidgets.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UiLanguage.h"

namespace vetra {
namespace {

// The model's texts, marked below Qt.
QString U(const char *utf8) { return UiText(utf8); }

} // namespace

QCheckBox *CheckBinding::add(const CheckOption &option, QWidget *parent)
{
    auto *box = new QCheckBox(U(option.caption), parent);
    boxes_.push_back({box, option.field});
    return box;
}

void CheckBinding::fill(const AppConfig &values) const
{
    for (auto &[box, field] : boxes_) box->setChecked(values.*field);
}

void CheckBinding::read(AppConfig &values) const
{
    for (auto &[box, field] : boxes_) values.*field = box->isChecked();
}

QCheckBox *CheckBinding::box(bool AppConfig::*field) const
{
    for (auto &[box, f] : boxes_)
        if (f == field) return box;
    return nullptr;
}

GeneralPage::GeneralPage(OptionPagesModel &model, QWidget *parent)
    : QWidget(parent), model_(model), language_(new QComboBox), colour_(new ColourButton), history_(new NumberField(0, 32767)),
      callUp_(new KeyCaptureEdit(kCaptureStyleDefault)), callUpNote_(new QLabel(tr("（此桌面不支持全局热键，这个热键不会生效）")))
{
    auto *box = new QVBoxLayout(this);
    for (const CheckOption &c : GeneralChecks()) box->addWidget(checks_.add(c, this));
    auto *colourRow = new QHBoxLayout;
    colourRow->addWidget(new QLabel(tr("使用中标签文字颜色")));
    colourRow->addWidget(colour_);
    colourRow->addStretch();
    box->addLayout(colourRow);
    for (const CheckOption &c : GeneralTabChecks()) box->addWidget(checks_.add(c, this));
    auto *historyRow = new QHBoxLayout;
    historyRow->addWidget(new QLabel(tr("网址纪录笔数")));
    history_->setFixedWidth(90);
    historyRow->addWidget(history_);
    historyRow->addStretch();
    box->addLayout(historyRow);
    auto *keyRow = new QHBoxLayout;
    keyRow->addWidget(new QLabel(tr("使用热键快速调用 Vetra 主窗口")));
    callUp_->setMaximumWidth(180);
    keyRow->addWidget(callUp_);
    callUpNote_->setVisible(false);
    keyRow->addWidget(callUpNote_);
    keyRow->addStretch();
    box->addLayout(keyRow);
    auto *languageRow = new QHBoxLayout;
    languageRow->addWidget(new QLabel(tr("界面语言")));
    // Only the first is translated: the languages keep their own names.
    for (const char *name : LanguageChoices())
        language_->addItem(language_->count() == 0 ? UiText(name) : QString::fromUtf8(name));
    languageRow->addWidget(language_);
    languageRow->addWidget(new QLabel(tr("（下次启动时生效）")));
    languageRow->addStretch();
    box->addLayout(languageRow);
    auto *group = new QGroupBox(tr("全屏时要显示的工具栏"));
    auto *grid = new QGridLayout(group);
    int i = 0;
    for (const CheckOption &c : FullScreenBarChecks()) {
        grid->addWidget(checks_.add(c, group), i / 4, i % 4);
        ++i;
    }
    box->addWidget(group);
    box->addStretch();

    checks_.fill(model_.values);
    colour_->setColour(model_.values.activeTabTextColour);
    history_->setValueText(model_.historyLimit);
    callUp_->showKey(model_.callUpKey, model_.callUpFlags);
    language_->setCurrentIndex(model_.values.language < language_->count() ? model_.values.language : 0);
}

void GeneralPage::setCallUpKeyAvailable(bool available) { callUpNote_->setVisible(!available); }

void GeneralPage::applyPage()
{
    checks_.read(model_.values);
    model_.values.activeTabTextColour = colour_->colour();
    model_.historyLimit = history_->valueText();
    model_.values.language = static_cast<uint8_t>(language_->currentIndex());
    // A field left without a completed key keeps the stored one.
    if (callUp_->model().completed()) {
        model_.callUpKey = callUp_->model().vk();
        model_.callUpFlags = callUp_->model().flags();
    }
}

OtherBbsPage::OtherBbsPage(OptionPagesModel &model, QWidget *parent)
    : QWidget(parent), model_(model), columns_(new NumberField(40, 200)), rows_(new NumberField(24, 32767)),
      wav_(new QLineEdit)
{
    auto *box = new QVBoxLayout(this);
    for (const CheckOption &c : OtherBbsChecks()) box->addWidget(checks_.add(c, this));
    columns_->setFixedWidth(90);
    rows_->setFixedWidth(90);
    auto *editor = new QGroupBox(tr("ANSI彩色编辑器设置"));
    auto *eg = new QGridLayout(editor);
    eg->addWidget(CaptionFor(VETRA_TR_NOOP("vetra", "每列最大字数："), columns_), 0, 0);
    eg->addWidget(columns_, 0, 1);
    eg->addWidget(CaptionFor(VETRA_TR_NOOP("vetra", "每页显示行数："), rows_), 1, 0);
    eg->addWidget(rows_, 1, 1);
    eg->setColumnStretch(2, 1);
    box->addWidget(editor);
    auto *sound = new QGroupBox(tr("来讯音效设置"));
    auto *sg = new QGridLayout(sound);
    int column = 0;
    for (const char *caption : {VETRA_TR_NOOP("vetra", "静音"), VETRA_TR_NOOP("vetra", "PC喇叭"), VETRA_TR_NOOP("vetra", "拨放WAV文件")}) {
        auto *radio = new QRadioButton(U(caption));
        sounds_.push_back(radio);
        sg->addWidget(radio, 0, column++);
    }
    auto *browse = new QPushButton(tr("浏览"));
    sg->addWidget(wav_, 1, 0, 1, 3);
    sg->addWidget(browse, 1, 3);
    connect(browse, &QPushButton::clicked, this, [this] {
        QFileDialog dialog(this);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix("wav");
        dialog.setNameFilter(tr("WAV音频文件 (*.wav)"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            wav_->setText(dialog.selectedFiles().first());
    });
    box->addWidget(sound);
    for (const CheckOption &c : MessageChecks()) box->addWidget(checks_.add(c, this));
    box->addStretch();

    checks_.fill(model_.values);
    columns_->setValueText(model_.editorColumns);
    rows_->setValueText(model_.editorRows);
    sounds_[std::min<size_t>(model_.values.messageSound, 2)]->setChecked(true);
    wav_->setText(FromProgramText(model_.values.wavFile));
}

void OtherBbsPage::applyPage()
{
    checks_.read(model_.values);
    model_.editorColumns = columns_->valueText();
    model_.editorRows = rows_->valueText();
    for (size_t i = 0; i < sounds_.size(); ++i)
        if (sounds_[i]->isChecked()) model_.values.messageSound = uint8_t(i);
    model_.values.wavFile = ToProgramText(wav_->text());
}

WebOptionsPage::WebOptionsPage(OptionPagesModel &model, QWidget *parent) : QWidget(parent), model_(model)
{
    auto *box = new QVBoxLayout(this);
    for (const CheckOption &c : WebChecks()) box->addWidget(checks_.add(c, this));
    box->addStretch();
    checks_.fill(model_.values);
    QCheckBox *share = checks_.box(&AppConfig::shareIeFavorites);
    QCheckBox *sort = checks_.box(&AppConfig::sortWebFavorites);
    sort->setEnabled(share->isChecked());
    // Unchecking the shared folder disables sorting but keeps its check mark.
    connect(share, &QCheckBox::toggled, sort, &QWidget::setEnabled);
}

void WebOptionsPage::applyPage() { checks_.read(model_.values); }

} // namespace vetra
