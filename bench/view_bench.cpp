// The terminal view's cost: one full repaint of a dense coloured Chinese 80x24 screen in each
// painter, and the whole road of host data (loopback socket, telnet, interpreter, the view's
// repaints in a shown window) in CPU seconds per megabyte.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>
#include <ctime>
#include <random>

#include "board/ScreenRows.h"
#include "conn/TelnetConn.h"
#include "core/Interpreter.h"
#include "formats/AppConfig.h"
#include "platform/Platform.h"
#include "conn/ConnContext.h"
#include "platform/qt/QtNetwork.h"
#include "view/BbsView.h"
#include "view/Painter.h"
#include "view/TermFont.h"

namespace vetra {
namespace {

// Common GBK characters and box glyphs: 的 是 中 文 欢 迎 ■ ★.
const char *const kGlyphs[] = {"\xb5\xc4", "\xca\xc7", "\xd6\xd0", "\xce\xc4",
                               "\xbb\xb6", "\xd3\xad", "\xa1\xf6", "\xa1\xef"};
// The same in Big5: 的 是 中 文 歡 迎 ■ ★.
const char *const kBig5Glyphs[] = {"\xaa\xba", "\xac\x4f", "\xa4\xa4", "\xa4\xe5",
                                   "\xc5\x77", "\xaa\xef", "\xa1\xbd", "\xa1\xb9"};

// Full redraws of an 80x24 screen: every row addressed, coloured, mostly Chinese.
std::string RedrawCapture(size_t size)
{
    std::mt19937 rng(7);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    std::string out;
    while (out.size() < size) {
        out += "\x1b[H\x1b[J";
        for (int row = 1; row <= 24; ++row) {
            out += "\x1b[" + std::to_string(row) + ";1H";
            for (int col = 0; col < 78;) {
                if (pick(6) == 0) out += "\x1b[" + std::to_string(pick(2)) + ";3" + std::to_string(pick(8)) + ";4" + std::to_string(pick(8)) + "m";
                if (pick(4)) {
                    out += kGlyphs[pick(8)];
                    col += 2;
                } else {
                    out += char('a' + pick(26));
                    ++col;
                }
            }
            out += "\x1b[m";
        }
    }
    return out;
}

void FillDense(TermScreen &screen, ScreenForm form = ScreenForm::Gb)
{
    const char *const *glyphs = form == ScreenForm::Big5 ? kBig5Glyphs : kGlyphs;
    std::mt19937 rng(3);
    for (int k = 0; k < screen.rows; ++k) {
        TermLine &line = *screen.line(screen.screenTop + k);
        for (int c = 0; c + 1 < screen.cols; c += 2) {
            const char *g = glyphs[rng() % 8];
            const uint8_t attr = uint8_t(rng() % 0x80);
            line.setCell(c, uint8_t(g[0]), attr);
            line.setCell(c + 1, uint8_t(g[1]), rng() % 4 ? attr : uint8_t(attr ^ 0x03)); // some split
        }
    }
    screen.viewTop = screen.screenTop;
}

// The same screen in each painter, its cells in GB (range 1 = 0) or Big5 (1): Big5's decoding is to
// stay within 10% of GB's. Range 2: 0 characters from tiles drawn before (a repaint, resize or
// expose of a screen whose characters were seen), 1 every tile drawn afresh (as for a screen of
// all new characters and colours), 2 every glyph drawn straight through the painter (no tiles).
// Range 3: 1 a terminal face without Chinese (each character from a font Qt finds for it).
// The full repaint is to take at most 0.5 ms.
void BM_FullRepaint(benchmark::State &state)
{
    const bool cells = state.range(0) != 0;
    const ScreenForm form = state.range(1) != 0 ? ScreenForm::Big5 : ScreenForm::Gb;
    const int tiles = int(state.range(2));
    TermScreen screen;
    FillDense(screen, form);
    FontRecord record;
    record.height = -16;
    GlyphCache glyphs;
    QFont font = FontFromRecord(record);
    if (state.range(3)) font.setFamily(QStringLiteral("DejaVu Sans Mono"));
    glyphs.SetFont(font);
    const CellSize cell = MeasureCell(glyphs.font());
    const ViewGeometry g{cell.width, cell.height, 0, 0};
    QImage image(80 * cell.width, 24 * cell.height, QImage::Format_RGB32);
    PaintSettings p;
    p.palette = &kDefaultPalette;
    p.blinkOn = true;
    p.cellPainter = cells;
    p.form = form;
    for (auto _ : state) {
        if (tiles == 1) glyphs.tiles().Clear();
        QPainter painter(&image);
        QPainterSurface surface(painter, glyphs, cell.width);
        surface.SetTiles(tiles != 2);
        PaintView(surface, p, g, &screen, {}, image.width(), image.height());
    }
    state.SetLabel(std::string(cells ? "cell painter" : "run painter") + (form == ScreenForm::Big5 ? ", Big5" : ", GB") +
                   (tiles == 0 ? ", tiles" : tiles == 1 ? ", tiles drawn afresh" : ", straight") +
                   (state.range(3) ? ", Chinese from another font" : ""));
}
BENCHMARK(BM_FullRepaint)
    ->Args({0, 0, 0, 0})
    ->Args({0, 1, 0, 0})
    ->Args({1, 0, 0, 0})
    ->Args({1, 1, 0, 0})
    ->Args({0, 0, 1, 0})
    ->Args({0, 0, 2, 0})
    ->Args({0, 0, 0, 1})
    ->Args({0, 0, 2, 1})
    ->Unit(benchmark::kMicrosecond);

// The same screen on a black background (as most boards draw), painted plainly (0), over a tiled
// picture (1: every cell of background 0 becomes a copy from the picture) and over the picture
// with the whole screen selected (2: each copy inverted). The picture's repaint is to stay within
// twice the plain one.
void BM_PictureRepaint(benchmark::State &state)
{
    const bool picture = state.range(0) != 0;
    const bool selected = state.range(0) == 2;
    TermScreen screen;
    FillDense(screen);
    for (int k = 0; k < screen.rows; ++k) {
        TermLine &line = *screen.line(screen.screenTop + k);
        for (int c = 0; c < screen.cols; ++c) line.attrs()[c] &= 0x8F;
    }
    FontRecord record;
    record.height = -16;
    GlyphCache glyphs;
    glyphs.SetFont(FontFromRecord(record));
    const CellSize cell = MeasureCell(glyphs.font());
    const ViewGeometry g{cell.width, cell.height, 0, 0};
    QImage image(80 * cell.width, 24 * cell.height, QImage::Format_RGB32);
    QImage tile(97, 89, QImage::Format_RGB32);
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x) tile.setPixel(x, y, qRgb(x * 2, y * 2, 90));
    QImage back(1280, 1024, QImage::Format_RGB32);
    {
        QPainter p(&back);
        for (int x = 0; x < back.width(); x += tile.width())
            for (int y = 0; y < back.height(); y += tile.height()) p.drawImage(x, y, tile);
    }
    PaintSettings p;
    p.palette = &kDefaultPalette;
    p.blinkOn = true;
    p.picture = picture;
    NormalSelection sel;
    if (selected) sel = {false, false, screen.viewTop, 0, screen.viewTop + screen.rows - 1, screen.cols};
    for (auto _ : state) {
        QPainter painter(&image);
        QPainterSurface surface(painter, glyphs, cell.width, picture ? &back : nullptr);
        PaintView(surface, p, g, &screen, sel, image.width(), image.height());
    }
    state.SetLabel(selected ? "selected over a picture" : picture ? "over a picture" : "plain");
}
BENCHMARK(BM_PictureRepaint)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Board recognition as the view runs it after each screen change: the rows decoded, the screen
// recognised. On the dense screen above (nothing to find: every rule looks and gives up) and on a
// full GB article list (header, twenty numbered rows, the mark). Budget: 5% of BM_FullRepaint.
void BM_BoardRecognition(benchmark::State &state)
{
    TermScreen screen;
    if (state.range(0) == 0) {
        FillDense(screen);
    } else {
        std::string list = "\x1b[H\x1b[J\xb0\xe6\xd6\xf7: SYSOP\r\n\r\n"
                           "  \xb1\xe0\xba\xc5   \xbf\xaf \xb5\xc7 \xd5\xdf     \xc8\xd5  \xc6\xda  \xb1\xea  \xcc\xe2\r\n";
        for (int i = 1; i <= 20; ++i)
            list += std::string(i == 7 ? ">" : " ") + "   " + std::to_string(100 + i) +
                    "   guest        Jan  2  \xb2\xe2\xca\xd4\xce\xc4\xd5\xc2 Re: \xbb\xb6\xd3\xad\r\n";
        SeqCollector seq;
        Interpret(screen, seq, {}, reinterpret_cast<const uint8_t *>(list.data()), list.size(), nullptr);
    }
    board::ScreenKind kind = board::ScreenKind::Other;
    for (auto _ : state) {
        board::BoardScreen b = board::RecognizeBoardScreen(board::DecodeScreenRows(screen));
        kind = b.kind;
        benchmark::DoNotOptimize(b);
    }
    state.SetLabel(board::KindName(kind));
}
BENCHMARK(BM_BoardRecognition)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// A loopback host sends the capture and closes; the shown view paints what arrives.
void BM_EndToEnd(benchmark::State &state)
{
    const std::string capture = RedrawCapture(size_t(state.range(0)) << 20);
    QtNetwork network;
    ListTabHost tabs;
    AppConfig config;
    ConnContext context(config, {&network, &tabs, nullptr, nullptr, nullptr, nullptr});
    config.defaultSite.reconnectEnabled = false;
    config.fontFollowsWindow = false;
    config.termFont.height = -16;
    BbsView view(config);
    view.resize(680, 500);
    view.show();
    PaintCounter counter;
    view.installEventFilter(&counter);
    for (auto _ : state) {
        counter.paints = 0;
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            QTcpSocket *peer = server.nextPendingConnection();
            peer->write(capture.data(), qint64(capture.size()));
            QObject::connect(peer, &QTcpSocket::bytesWritten, peer, [peer] {
                if (peer->bytesToWrite() == 0) peer->disconnectFromHost();
            });
        });
        const double start = CpuSeconds();
        TelnetConn *conn = OpenConnection(context, "127.0.0.1", "bench", std::to_string(server.serverPort()), "");
        view.SetConnection(conn);
        QElapsedTimer deadline;
        deadline.start();
        while (conn->state != kStateClosed && deadline.elapsed() < 120000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (conn->state != kStateClosed) {
            state.SkipWithError("the host did not finish within two minutes");
            break;
        }
        const double cpu = CpuSeconds() - start;
        state.SetIterationTime(cpu);
        state.counters["cpu_s_per_MB"] = cpu / double(state.range(0));
        state.counters["MB_per_cpu_s"] = double(state.range(0)) / cpu;
        state.counters["paints"] = counter.paints;
        view.SetConnection(nullptr);
        tabs.closeTab(tabs.tabIndexOf(*conn));
    }
}
BENCHMARK(BM_EndToEnd)->Arg(16)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vetra

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
