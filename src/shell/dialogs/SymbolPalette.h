#pragma once
// 标点符号输入程序 (command kCmdPunctuationInput): a palette of the symbols boards are written
// with, a page per kind. A click hands the symbol to `send`, which types it into the current tab
// the way the input method does (so it goes in the tab's code page).
#include <QDialog>
#include <functional>
#include <vector>

class QTabWidget;

namespace vetra {

struct SymbolGroup {
    const char *name;    // the page's caption (UTF-8)
    const char *symbols; // UTF-8, one symbol per character
};
const std::vector<SymbolGroup> &SymbolGroups();

class SymbolPalette : public QDialog {
    Q_OBJECT
public:
    explicit SymbolPalette(QWidget *parent = nullptr);
    std::function<void(const QString &symbol)> send;
    QTabWidget *pages() const { return pages_; }

private:
    QTabWidget *pages_;
};

} // namespace vetra
