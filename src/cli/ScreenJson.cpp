#include "cli/ScreenJson.h"

#include <algorithm>

#include "board/ScreenRows.h"
#include "cli/CliInput.h"
#include "conn/TelnetConn.h"
#include "core/AnsiText.h"

namespace vetra::cli {
namespace {

// Printable ASCII as itself, everything else as \u00xx, so the output is plain ASCII and every
// byte of the line stays one code point.
void AppendJsonBytes(std::string &out, const uint8_t *bytes, int n)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (int i = 0; i < n; ++i) {
        uint8_t b = bytes[i];
        if (b == '"' || b == '\\') {
            out += '\\';
            out += char(b);
        } else if (b >= 0x20 && b < 0x7F) {
            out += char(b);
        } else {
            out += "\\u00";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    out += '"';
}

void AppendField(std::string &out, const char *key, long value)
{
    out += "  \"";
    out += key;
    out += "\": " + std::to_string(value) + ",\n";
}

void AppendJsonText(std::string &out, const std::string &text);

void AppendLines(std::string &out, const TermScreen &s, ScreenForm form)
{
    out += "  \"lines\": [";
    for (int i = 0; i <= s.lastLine; ++i) {
        const TermLine *line = s.line(i);
        if (!line) continue;
        out += i == 0 ? "\n    {\"chars\": " : ",\n    {\"chars\": ";
        AppendJsonBytes(out, line->chars(), line->cols());
        std::string attrs(reinterpret_cast<const char *>(line->attrs()), size_t(line->cols()));
        out += ", \"attrs\": \"" + ToHex(attrs) + "\", \"hasLink\": ";
        out += line->hasLink ? "true" : "false";
        out += ", \"text\": ";
        AppendJsonText(out, LineText(*line, form));
        out += '}';
    }
    out += "\n  ],\n";
}

// A JSON string of UTF-8 text: quotes, backslashes and control bytes escaped.
void AppendJsonText(std::string &out, const std::string &text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (unsigned char b : text) {
        if (b == '"' || b == '\\') {
            out += '\\';
            out += char(b);
        } else if (b == '\r') {
            out += "\\r";
        } else if (b < 0x20 || b == 0x7F) {
            out += "\\u00";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += char(b);
        }
    }
    out += '"';
}

std::string JsonRow(int row) { return row < 0 ? "null" : std::to_string(row); }

} // namespace

std::string BoardJson(const board::BoardScreen &b)
{
    std::string out = "{\"kind\": \"";
    out += board::KindName(b.kind);
    out += "\", \"cursorRow\": " + JsonRow(b.cursorRow) + ", \"firstRow\": " + JsonRow(b.firstRow) +
           ", \"lastRow\": " + JsonRow(b.lastRow) + ", \"items\": [";
    for (size_t i = 0; i < b.items.size(); ++i) {
        const board::BoardItem &item = b.items[i];
        out += i ? ",\n    " : "\n    ";
        out += "{\"row\": " + std::to_string(item.row) + ", \"col\": " + std::to_string(item.col) + ", \"label\": ";
        AppendJsonText(out, item.label);
        out += ", \"keys\": ";
        AppendJsonText(out, item.keys);
        out += "}";
    }
    out += b.items.empty() ? "], \"reader\": " : "\n  ], \"reader\": ";
    if (b.hasReader)
        out += "{\"percent\": " + JsonRow(b.reader.percent) + ", \"lineFrom\": " + JsonRow(b.reader.lineFrom) +
               ", \"lineTo\": " + JsonRow(b.reader.lineTo) + "}";
    else
        out += "null";
    out += "}";
    return out;
}

void RecordSent(std::string &record, const uint8_t *data, size_t len)
{
    if (record.size() < kSentRecordMax)
        record.append(reinterpret_cast<const char *>(data), std::min(len, kSentRecordMax - record.size()));
}

std::string ScreenJson(const TelnetConn &conn, const std::string &sent)
{
    const TermScreen &s = conn.screen;
    const ScreenForm form = ScreenFormOf(conn.settings.extras.codePage);
    std::string out = "{\n";
    out += "  \"codePage\": \"" + std::string(CodePageName(conn.settings.extras.codePage)) + "\",\n";
    AppendField(out, "cols", s.cols);
    AppendField(out, "rows", s.rows);
    AppendField(out, "lineCount", s.lineCount);
    AppendField(out, "screenTop", s.screenTop);
    AppendField(out, "viewTop", s.viewTop);
    AppendField(out, "cursorX", s.cursorX);
    AppendField(out, "cursorY", s.cursorY);
    AppendField(out, "scrollTop", s.scrollTop);
    AppendField(out, "scrollBottom", s.scrollBottom);
    AppendField(out, "curAttr", s.curAttr);
    out += std::string("  \"inverseOn\": ") + (s.inverseOn ? "true" : "false") + ",\n";
    AppendLines(out, s, form);
    out += "  \"board\": " + BoardJson(board::RecognizeBoardScreen(board::DecodeScreenRows(s, form))) + ",\n";
    out += "  \"sent\": \"" + ToHex(sent) + "\"\n}\n";
    return out;
}

std::string ScreenAnsi(const TermScreen &screen)
{
    LineRange range = NonBlankLines(screen);
    if (range.first < 0) return {};
    return AnsiTextOfLines(screen, range.first, range.last);
}

std::optional<std::string> FormatScreen(const std::string &format, const TelnetConn &conn,
                                        const std::string &sent)
{
    if (format == "json") return ScreenJson(conn, sent);
    const ScreenForm form = ScreenFormOf(conn.settings.extras.codePage);
    if (format == "text") return ScreenText(conn.screen, form);
    if (format == "ansi") return ScreenAnsi(conn.screen);
    if (format == "html") return ScreenHtml(conn.screen, form);
    return std::nullopt;
}

} // namespace vetra::cli
