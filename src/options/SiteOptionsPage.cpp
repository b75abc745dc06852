#include "options/SiteOptionsPage.h"
#include "core/UiText.h"
#include "platform/qt/UiLanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "conn/KeyMap.h"
#include "options/KeyMapEditorDialog.h"
#include "options/OptionWidgets.h"
#include "platform/qt/QtText.h"

namespace vetra {
namespace {

// Texts marked below Qt.
QString U(const char *utf8) { return UiText(utf8); }

const char *const kControlStringHelp = VETRA_TR_NOOP("vetra", "本栏空白，则送出零字符，可用控制字符。\n控制字符用法如下：\n可以^表示Ctrl，例如^M就等于Ctrl+M。"
                                  "也可以用\\x直接加上\n字符的十六进制码，例如\\x7f，\\x0a...等 ( 详见说明文件。");

QComboBox *Choices(const std::vector<std::string> &items, bool editable)
{
    auto *box = new QComboBox;
    box->setEditable(editable);
    // The fixed choices are marked below Qt; terminal types and replacements pass unchanged.
    for (const std::string &i : items) box->addItem(UiProgramText(i));
    return box;
}

void SetComboText(QComboBox *box, const std::string &text)
{
    if (box->isEditable()) box->setEditText(FromProgramText(text));
    else box->setCurrentIndex(box->findText(UiProgramText(text)));
}

} // namespace

SiteOptionsPage::SiteOptionsPage(const SiteSettings &record, QWidget *parent) : QWidget(parent), result_(record)
{
    idle_ = new QCheckBox(tr("如果空闲"));
    reconnect_ = new QCheckBox(tr("如果在"));
    pasteWrap_ = new QCheckBox(tr("粘贴文字太长超过"));
    scrollBar_ = new QCheckBox(tr("BBS画面右方显示卷轴"));
    autoWrap_ = new QCheckBox(tr("文字超出画面自动换行 (UNIX主机需要)"));
    localEcho_ = new QCheckBox(tr("本地端回应 (MUD需要)"));
    dbcsMouse_ = new QCheckBox(tr("鼠标选定"));
    dbcsArrows_ = new QCheckBox(tr("箭头键"));
    dbcsBackspace_ = new QCheckBox(tr("Backspace 键"));
    dbcsDelete_ = new QCheckBox(tr("Delete键"));
    dbcsStep_ = new QLabel;
    dbcsStep_->setWordWrap(true);
    dbcsRedetect_ = new QPushButton(tr("重新检测"));
    // The numbers without a range take any value; the arrows still step.
    idleSeconds_ = new NumberField(0, 32767);
    reconnectWithin_ = new NumberField(0, 32767);
    reconnectDelay_ = new NumberField(0, 32767);
    reconnectAlways_ = new QCheckBox(tr("断线后自动重连，最多重试"));
    reconnectRetries_ = new NumberField(0, 999);
    reconnectRetries_->setFixedWidth(80);
    pasteColumns_ = new NumberField(40, 160);
    scrollback_ = new NumberField(24, 32767);
    columns_ = new NumberField(40, 160);
    rows_ = new NumberField(24, 64);
    idleString_ = new QLineEdit;
    loginScript_ = new QLineEdit;
    loginScript_->setPlaceholderText(tr("连线后运行的脚本 (*.js)"));
    auto *browseScript = new QPushButton(tr("浏览..."));
    scriptOutput_ = new QLineEdit;
    scriptOutput_->setPlaceholderText(tr("默认为 ~/Documents/Vetra"));
    auto *browseOutput = new QPushButton(tr("浏览..."));
    downloadFolder_ = new QLineEdit;
    downloadFolder_->setPlaceholderText(tr("默认为 ~/Downloads"));
    auto *browseDownloads = new QPushButton(tr("浏览..."));
    downloads_ = Choices(SiteOptionsModel::downloadChoices(), false);
    esc_ = Choices(SiteOptionsModel::escChoices(), true);
    terminal_ = Choices(SiteOptionsModel::terminalTypeChoices(), true);
    keyMaps_ = new QComboBox;
    display_ = Choices(SiteOptionsModel::conversionChoices(), false);
    input_ = Choices(SiteOptionsModel::conversionChoices(), false);
    codePage_ = Choices(SiteOptionsModel::codePageChoices(), false);
    const char *keyMapCaptions[] = {VETRA_TR_NOOP("vetra", "新建键盘映射"), VETRA_TR_NOOP("vetra", "编辑"), VETRA_TR_NOOP("vetra", "改名"), VETRA_TR_NOOP("vetra", "删除")};
    for (int i = 0; i < 4; ++i) keyMapButtons_[i] = new QPushButton(U(keyMapCaptions[i]));
    for (NumberField *f : {idleSeconds_, reconnectWithin_, reconnectDelay_, pasteColumns_, scrollback_, columns_, rows_})
        f->setFixedWidth(80);

    auto *bbs = new QGroupBox(tr("BBS相关功能"));
    auto *bg = new QGridLayout(bbs);
    auto *help = new QPushButton(tr("说明"));
    auto row = [](std::initializer_list<QWidget *> widgets) {
        auto *h = new QHBoxLayout;
        for (QWidget *w : widgets) h->addWidget(w);
        h->addStretch();
        return h;
    };
    bg->addLayout(row({idle_, idleSeconds_, new QLabel(tr("秒后送出下列字符串"))}), 0, 0);
    bg->addLayout(row({idleString_, help}), 1, 0);
    bg->addLayout(row({reconnect_, reconnectWithin_, new QLabel(tr("秒内被断线自动重连，重连间隔")), reconnectDelay_,
                       new QLabel(tr("秒"))}), 2, 0);
    bg->addLayout(row({reconnectAlways_, reconnectRetries_, new QLabel(tr("次 (间隔逐渐加长到一分钟)"))}), 3, 0);
    bg->addLayout(row({pasteWrap_, pasteColumns_, new QLabel(tr("个字符就自动换行 (一个汉字两字符)"))}), 4, 0);
    bg->addLayout(row({new QLabel(tr("粘贴彩色文字把 ESC 转换成：")), esc_, new QLabel(tr("大多数站点用 ^U或^C^H^H"))}), 5, 0);
    bg->addLayout(row({new QLabel(tr("屏幕缓冲区保存文字行数")), scrollback_, scrollBar_}), 6, 0);
    bg->addLayout(row({new QLabel(tr("登录脚本：")), loginScript_, browseScript}), 7, 0);
    bg->addLayout(row({new QLabel(tr("脚本输出文件夹：")), scriptOutput_, browseOutput}), 8, 0);
    bg->addLayout(row({new QLabel(tr("主机发送文件：")), downloads_, new QLabel(tr("存到")), downloadFolder_, browseDownloads}), 9, 0);
    idleString_->setMinimumWidth(220);

    auto *term = new QGroupBox(tr("终端机设置"));
    auto *tg = new QGridLayout(term);
    tg->addLayout(row({CaptionFor(VETRA_TR_NOOP("vetra", "列数："), columns_), columns_, CaptionFor(VETRA_TR_NOOP("vetra", "行数："), rows_), rows_, new QLabel(tr("终端机型态：")), terminal_}), 0, 0);
    tg->addLayout(row({new QLabel(tr("键盘按键映射：")), keyMaps_, keyMapButtons_[0], keyMapButtons_[1], keyMapButtons_[2],
                       keyMapButtons_[3]}), 1, 0);
    tg->addLayout(row({autoWrap_, localEcho_}), 2, 0);

    auto *conv = new QGroupBox(tr("中文内码自动转换"));
    auto *cg = new QGridLayout(conv);
    cg->addWidget(new QLabel(tr("显示文字转码")), 0, 0);
    cg->addWidget(display_, 0, 1);
    cg->addWidget(new QLabel(tr("输入文字转码")), 1, 0);
    cg->addWidget(input_, 1, 1);
    cg->addWidget(new QLabel(tr("站点内码")), 2, 0);
    cg->addWidget(codePage_, 2, 1);
    auto *dbcs = new QGroupBox(tr("自动检测中文双字节"));
    auto *dg = new QGridLayout(dbcs);
    dg->addWidget(dbcsMouse_, 0, 0);
    dg->addWidget(dbcsArrows_, 0, 1);
    dg->addWidget(dbcsBackspace_, 1, 0);
    dg->addWidget(dbcsDelete_, 1, 1);
    dg->addWidget(dbcsStep_, 2, 0, 1, 2);
    dg->addWidget(dbcsRedetect_, 3, 0);
    auto *lower = new QHBoxLayout;
    lower->addWidget(conv);
    lower->addWidget(dbcs);

    auto *box = new QVBoxLayout(this);
    box->addWidget(bbs);
    box->addWidget(term);
    box->addLayout(lower);
    box->addStretch();

    confirm = [this](const QString &q) {
        return QMessageBox::question(this, tr("确认"), q, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };
    error = [this](const QString &t) { QMessageBox::warning(this, tr("错误"), t); };
    askName = [this](const QString &current) { return AskName(this, current); };
    editKeyMap = [this](KeyMap &map) { return EditKeyMap(map, this); };
    pickScript = [this](const QString &current) {
        return QFileDialog::getOpenFileName(this, tr("登录脚本"), current, tr("脚本 (*.js);;所有文件 (*)"));
    };
    pickFolder = [this](const QString &current) {
        return QFileDialog::getExistingDirectory(this, tr("脚本输出文件夹"), current);
    };
    connect(browseOutput, &QPushButton::clicked, this, [this] {
        const QString chosen = pickFolder(scriptOutput_->text());
        if (!chosen.isEmpty()) scriptOutput_->setText(chosen);
    });
    connect(browseDownloads, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getExistingDirectory(this, tr("下载文件夹"), downloadFolder_->text());
        if (!chosen.isEmpty()) downloadFolder_->setText(chosen);
    });
    connect(browseScript, &QPushButton::clicked, this, [this] {
        const QString chosen = pickScript(loginScript_->text());
        if (!chosen.isEmpty()) loginScript_->setText(chosen);
    });

    connect(help, &QPushButton::clicked, this, [this] { QMessageBox::information(this, QString(), U(kControlStringHelp)); });
    connect(keyMaps_, &QComboBox::currentIndexChanged, this, &SiteOptionsPage::keyMapChanged);
    connect(codePage_, &QComboBox::activated, this, [this](int index) {
        model_.displayConversion = display_->currentIndex();
        model_.inputConversion = input_->currentIndex();
        model_.setCodePage(index);
        display_->setCurrentIndex(model_.displayConversion);
        input_->setCurrentIndex(model_.inputConversion);
    });
    connect(dbcsRedetect_, &QPushButton::clicked, this, [this] {
        model_.resetDbcsStep();
        showDbcsStep();
    });
    connect(keyMapButtons_[0], &QPushButton::clicked, this, &SiteOptionsPage::newKeyMap);
    connect(keyMapButtons_[1], &QPushButton::clicked, this, &SiteOptionsPage::editSelectedKeyMap);
    connect(keyMapButtons_[2], &QPushButton::clicked, this, &SiteOptionsPage::renameKeyMap);
    connect(keyMapButtons_[3], &QPushButton::clicked, this, &SiteOptionsPage::deleteKeyMap);

    model_.attach(record, ListKeyMapNames());
    fill();
}

void SiteOptionsPage::fill()
{
    const SiteOptionsModel &m = model_;
    idle_->setChecked(m.idleEnabled);
    idleSeconds_->setValueText(m.idleSeconds);
    idleString_->setText(FromProgramText(m.idleString));
    reconnect_->setChecked(m.reconnectEnabled);
    reconnectWithin_->setValueText(m.reconnectWithin);
    reconnectDelay_->setValueText(m.reconnectDelay);
    reconnectAlways_->setChecked(m.reconnectAlways);
    reconnectRetries_->setValueText(m.reconnectRetries);
    pasteWrap_->setChecked(m.pasteWrap);
    pasteColumns_->setValueText(m.pasteWrapColumns);
    SetComboText(esc_, m.escReplacement);
    scrollback_->setValueText(m.scrollbackLines);
    scrollBar_->setChecked(m.showScrollBar);
    columns_->setValueText(m.columns);
    rows_->setValueText(m.rows);
    SetComboText(terminal_, m.terminalType);
    autoWrap_->setChecked(m.autoWrap);
    localEcho_->setChecked(m.localEcho);
    display_->setCurrentIndex(m.displayConversion);
    input_->setCurrentIndex(m.inputConversion);
    codePage_->setCurrentIndex(m.codePage);
    dbcsMouse_->setChecked(m.dbcsMouse);
    dbcsArrows_->setChecked(m.dbcsArrows);
    dbcsBackspace_->setChecked(m.dbcsBackspace);
    dbcsDelete_->setChecked(m.dbcsDelete);
    showDbcsStep();
    loginScript_->setText(QString::fromStdString(m.loginScript));
    scriptOutput_->setText(QString::fromStdString(m.scriptOutput));
    downloadFolder_->setText(QString::fromStdString(m.downloadFolder));
    downloads_->setCurrentIndex(m.downloads);
    fillKeyMaps(m.keyMapName);
}

void SiteOptionsPage::showDbcsStep()
{
    dbcsStep_->setText(tr("方向键和退格键在汉字上：\n文章编辑器里%1；\n其他画面%2。")
                           .arg(U(SiteOptionsModel::dbcsStepText(model_.dbcsStepEditor)), U(SiteOptionsModel::dbcsStepText(model_.dbcsStep))));
    dbcsRedetect_->setEnabled(model_.dbcsStepKnown());
}

void SiteOptionsPage::fillKeyMaps(const std::string &select)
{
    QSignalBlocker block(keyMaps_);
    keyMaps_->clear();
    for (const std::string &name : ListKeyMapNames()) keyMaps_->addItem(FromProgramText(name));
    keyMaps_->setCurrentIndex(keyMaps_->findText(FromProgramText(select)));
    model_.keyMapName = select;
    keyMapChanged();
}

void SiteOptionsPage::keyMapChanged()
{
    if (keyMaps_->currentIndex() >= 0) model_.keyMapName = ToProgramText(keyMaps_->currentText());
    const bool some = keyMaps_->currentIndex() >= 0;
    keyMapButtons_[1]->setEnabled(some);
    keyMapButtons_[2]->setEnabled(some && model_.keyMapDeleteRenameEnabled());
    keyMapButtons_[3]->setEnabled(some && model_.keyMapDeleteRenameEnabled());
}

// A name of at most 11 characters, asked again while empty; nullopt when cancelled.
std::optional<std::string> SiteOptionsPage::askKeyMapName(const std::string &current)
{
    for (;;) {
        std::optional<QString> name = askName(FromProgramText(current));
        if (!name) return std::nullopt;
        std::string bytes = ToProgramText(name->trimmed());
        // A name is a file name: no path separators, never "." or "..".
        if (bytes.find('/') != std::string::npos || bytes == "." || bytes == "..") continue;
        if (!bytes.empty()) return bytes.substr(0, kKeyMapNameMax);
    }
}

void SiteOptionsPage::newKeyMap()
{
    std::optional<std::string> name = askKeyMapName({});
    if (!name) return;
    KeyMap map = MakeKeyMapFromDefault(*name);
    if (editKeyMap(map)) fillKeyMaps(map.name);
}

void SiteOptionsPage::editSelectedKeyMap()
{
    if (keyMaps_->currentIndex() < 0) return;
    // The shared map, so connections holding it see the change at once.
    KeyMap *map = LoadKeyMap(model_.keyMapName);
    editKeyMap(*map);
    ReleaseKeyMap(map);
}

void SiteOptionsPage::renameKeyMap()
{
    if (!model_.keyMapDeleteRenameEnabled()) return;
    const std::string old = model_.keyMapName;
    std::optional<std::string> name = askKeyMapName(old);
    if (!name || *name == old) return;
    if (RenameKeyMapFile(old, *name)) fillKeyMaps(*name);
}

void SiteOptionsPage::deleteKeyMap()
{
    if (!model_.keyMapDeleteRenameEnabled() || !confirm(tr("确实要删除?"))) return;
    if (!DeleteKeyMapFile(model_.keyMapName)) {
        error(tr("无法删除，可能此键盘映射正在使用中"));
        return;
    }
    fillKeyMaps("Default");
}

void SiteOptionsPage::applyPage()
{
    SiteOptionsModel &m = model_;
    m.idleEnabled = idle_->isChecked();
    m.idleSeconds = idleSeconds_->valueText();
    m.idleString = ToProgramText(idleString_->text());
    m.reconnectEnabled = reconnect_->isChecked();
    m.reconnectWithin = reconnectWithin_->valueText();
    m.reconnectDelay = reconnectDelay_->valueText();
    m.reconnectAlways = reconnectAlways_->isChecked();
    m.reconnectRetries = reconnectRetries_->valueText();
    m.pasteWrap = pasteWrap_->isChecked();
    m.pasteWrapColumns = pasteColumns_->valueText();
    m.escReplacement = ToProgramText(esc_->currentText());
    m.scrollbackLines = scrollback_->valueText();
    m.showScrollBar = scrollBar_->isChecked();
    m.columns = columns_->valueText();
    m.rows = rows_->valueText();
    m.terminalType = ToProgramText(terminal_->currentText());
    m.autoWrap = autoWrap_->isChecked();
    m.localEcho = localEcho_->isChecked();
    m.displayConversion = display_->currentIndex();
    m.inputConversion = input_->currentIndex();
    m.codePage = codePage_->currentIndex();
    m.dbcsMouse = dbcsMouse_->isChecked();
    m.dbcsArrows = dbcsArrows_->isChecked();
    m.dbcsBackspace = dbcsBackspace_->isChecked();
    m.dbcsDelete = dbcsDelete_->isChecked();
    m.loginScript = loginScript_->text().trimmed().toStdString();
    m.scriptOutput = scriptOutput_->text().trimmed().toStdString();
    m.downloadFolder = downloadFolder_->text().trimmed().toStdString();
    m.downloads = downloads_->currentIndex();
    result_ = m.readBack();
}

} // namespace vetra
