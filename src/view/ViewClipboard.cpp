#include "view/ViewClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QObject>

#include "core/ScreenText.h"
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

QString FromForm(const std::string &bytes, ScreenForm form)
{
    if (form == ScreenForm::Gb) return FromProgramText(bytes);
    const std::u32string text = ScreenToUnicode(form, bytes);
    return QString::fromUcs4(text.data(), qsizetype(text.size()));
}

// What the form lacks becomes its "□", as typed text does.
std::string ToForm(const QString &text, ScreenForm form) { return EncodeForScreen(form, text.toStdU32String()); }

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
QString WithLf(const std::string &bytes, ScreenForm form)
{
    QString text = FromForm(bytes, form);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool WriteClipboard(const std::string &text, ScreenForm form)
{
    if (text.empty()) return false;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    WatchClipboard();
    g_written = WithLf(text, form);
    clipboard->setText(g_written);
    return true;
}

std::string ReadClipboard(ScreenForm form)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard) return {};
    return WithCrLf(ToForm(clipboard->text(), form));
}

void WritePrimarySelection(const std::string &text, ScreenForm form)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (text.empty() || !clipboard || !clipboard->supportsSelection()) return;
    clipboard->setText(WithLf(text, form), QClipboard::Selection);
}

std::string ReadPrimarySelection(ScreenForm form)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard || !clipboard->supportsSelection()) return {};
    return WithCrLf(ToForm(clipboard->text(QClipboard::Selection), form));
}

bool ClipboardIsBlock() { return g_block; }

void SetClipboardIsBlock(bool block)
{
    WatchClipboard();
    g_block = block;
}

} // namespace vetra
