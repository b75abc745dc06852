#include "view/ViewClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QObject>

#include "platform/qt/QtText.h"

namespace vetra {
namespace {

bool g_block = false;
QString g_written; // our own write, whose change notice may come late, keeps the flag

void WatchClipboard()
{
    static const bool watching = [] {
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, [] {
            if (QGuiApplication::clipboard()->text() != g_written) g_block = false;
        });
        return true;
    }();
    (void)watching;
}

} // namespace

std::string WithCrLf(const std::string &text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

// CR LF and lone CR line ends become LF.
QString WithLf(const std::string &gbk)
{
    QString text = FromProgramText(gbk);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool WriteClipboard(const std::string &gbk)
{
    if (gbk.empty()) return false;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    WatchClipboard();
    g_written = WithLf(gbk);
    clipboard->setText(g_written);
    return true;
}

std::string ReadClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard) return {};
    return WithCrLf(ToProgramText(clipboard->text()));
}

void WritePrimarySelection(const std::string &gbk)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (gbk.empty() || !clipboard || !clipboard->supportsSelection()) return;
    clipboard->setText(WithLf(gbk), QClipboard::Selection);
}

std::string ReadPrimarySelection()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard || !clipboard->supportsSelection()) return {};
    return WithCrLf(ToProgramText(clipboard->text(QClipboard::Selection)));
}

bool ClipboardIsBlock() { return g_block; }

void SetClipboardIsBlock(bool block)
{
    WatchClipboard();
    g_block = block;
}

} // namespace vetra
