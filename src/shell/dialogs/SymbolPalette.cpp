#include "shell/dialogs/SymbolPalette.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vetra {

const std::vector<SymbolGroup> &SymbolGroups()
{
    static const std::vector<SymbolGroup> groups = {
        {QT_TRANSLATE_NOOP("vetra::SymbolPalette", "标点"), "，。、；：？！…—·ˉˇ¨‘’“”〃々～‖∶＂＇｀｜〔〕〈〉《》「」『』．〖〗【】（）［］｛｝"},
        {QT_TRANSLATE_NOOP("vetra::SymbolPalette", "制表符"), "─│┌┐└┘├┤┬┴┼━┃┏┓┗┛┣┫┳┻╋═║╔╗╚╝╠╣╦╩╬╭╮╯╰"},
        {QT_TRANSLATE_NOOP("vetra::SymbolPalette", "方块"), "▁▂▃▄▅▆▇█▉▊▋▌▍▎▏▓▔▕■□▲△▼▽◆◇○◎●◢◣◤◥"},
        {QT_TRANSLATE_NOOP("vetra::SymbolPalette", "箭头"), "←↑→↓↖↗↘↙⇐⇒⇔↔↕"},
        {QT_TRANSLATE_NOOP("vetra::SymbolPalette", "希腊字母"), "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩαβγδεζηθικλμνξοπρστυφχψω"},
        {QT_TRANSLATE_NOOP("vetra::SymbolPalette", "日文假名"), "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
                 "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン"},
        {QT_TRANSLATE_NOOP("vetra::SymbolPalette", "注音符号"), "ㄅㄆㄇㄈㄉㄊㄋㄌㄍㄎㄏㄐㄑㄒㄓㄔㄕㄖㄗㄘㄙㄚㄛㄜㄝㄞㄟㄠㄡㄢㄣㄤㄥㄦㄧㄨㄩ"},
        {QT_TRANSLATE_NOOP("vetra::SymbolPalette", "特殊符号"), "★☆※§№♀♂♪♭♯℃°′″＄￥￠￡‰∞∴∵≈≠≤≥±×÷√∑∏∈∩∪⊙♂〓"},
    };
    return groups;
}

SymbolPalette::SymbolPalette(QWidget *parent) : QDialog(parent), pages_(new QTabWidget)
{
    setWindowTitle(tr("标点符号输入程序"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    constexpr int kColumns = 16;
    for (const SymbolGroup &group : SymbolGroups()) {
        auto *page = new QWidget;
        auto *grid = new QGridLayout(page);
        grid->setSpacing(2);
        int i = 0;
        for (char32_t ch : QString::fromUtf8(group.symbols).toStdU32String()) {
            const QString symbol = QString::fromUcs4(&ch, 1);
            auto *button = new QToolButton;
            button->setText(symbol);
            button->setAutoRaise(true);
            button->setMinimumSize(28, 28);
            // The palette never takes the keyboard from the tab the symbols go to.
            button->setFocusPolicy(Qt::NoFocus);
            connect(button, &QToolButton::clicked, this, [this, symbol] {
                if (send) send(symbol);
            });
            grid->addWidget(button, i / kColumns, i % kColumns);
            ++i;
        }
        grid->setRowStretch(i / kColumns + 1, 1);
        pages_->addTab(page, tr(group.name));
    }
}

} // namespace vetra
