// Host bytes drawn into a screen of any size, decoded in both screen forms and recognised: the
// items must lie on the screen, keys must be what a click may send, and the mouse, the line
// marks and the whole-article joiner must take whatever came out. Plus links for the preview rule.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>

#include "board/BoardMouse.h"
#include "board/ImageLinks.h"
#include "board/LineMarks.h"
#include "board/ScreenRows.h"
#include "board/WholeArticle.h"
#include "core/Interpreter.h"
#include "core/TermScreen.h"

namespace {

void Check(bool ok)
{
    if (!ok) std::abort();
}

vetra::board::BoardScreen Recognise(const vetra::TermScreen &screen, vetra::ScreenForm form)
{
    using namespace vetra::board;
    const ScreenRows rows = DecodeScreenRows(screen, form);
    const BoardScreen b = RecognizeBoardScreen(rows);
    for (const BoardItem &item : b.items) {
        Check(item.row >= 0 && item.row < screen.rows);
        Check(item.col >= 0 && item.col < item.endCol && item.endCol <= screen.cols);
        Check(!item.keys.empty() && item.keys.size() < 4096);
        Check(b.ItemAt(item.row, item.col) != nullptr);
    }
    if (b.kind == ScreenKind::Other) Check(b.items.empty() && !b.hasReader);
    if (b.hasReader) Check(b.reader.percent <= 100);
    for (int r = -1; r <= screen.rows; ++r)
        for (int c : {-1, 0, 1, 2, screen.cols / 2, screen.cols})
            Check(ClickKeys(b, r, c, screen.rows).size() < 4096);
    Check(WheelKeys(b, 1000, true).size() < 100 && WheelKeys(b, -3, false).size() < 100);
    const LineMarker marker({"SYSOP", "测试"}, {"spam"});
    for (const std::u32string &row : rows.rows) (void)marker.Mark(row);
    return b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    vetra::TermScreen screen;
    const int cols = in.ConsumeIntegralInRange(1, 160), rows = in.ConsumeIntegralInRange(1, 64);
    screen.InitBuffer(rows + in.ConsumeIntegralInRange(0, 40), cols, rows);
    const std::string link = in.ConsumeRandomLengthString(256);
    if (auto picture = vetra::board::PreviewImageAddress(link)) Check(vetra::board::PreviewSchemeAllowed(*picture));
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    vetra::SeqCollector seq;
    vetra::InterpretOptions opts;
    vetra::Interpret(screen, seq, opts, reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size(), nullptr);

    vetra::board::WholeArticle article(4);
    const vetra::board::BoardScreen b = Recognise(screen, vetra::ScreenForm::Gb);
    Recognise(screen, vetra::ScreenForm::Big5);
    // The same page over and over: the gathering ends within its limit and gives text.
    vetra::board::ArticlePage page = vetra::board::PageFromScreen(screen, b);
    page.reader = true;
    (void)article.Start(page);
    std::string keys;
    int steps = 0;
    while (article.Next(page, keys) == vetra::board::WholeArticle::Status::Continue) Check(++steps < 10);
    (void)article.ReturnKeys();
    (void)vetra::board::ArticleText(article.lines(), cols, true);
    (void)vetra::board::ArticleAnsi(article.lines(), cols);
    (void)vetra::board::ArticleHtml(article.lines(), link);
    return 0;
}
