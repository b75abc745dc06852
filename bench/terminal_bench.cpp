// Telnet + interpreter throughput against libvterm (with its screen layer) on the same bytes, in
// receives of 4096 bytes as a connection reads them, over the three corpora of support/Corpora.
// Prints the rates and ratios per corpus.
// "vetra" is the telnet layer and the interpreter with its refresh and no connection hooks, the
// same work libvterm does; "vetra+hooks" adds what a connection hangs on the refresh (the link
// scan of the dirty rows in view, the auto-reply check), which libvterm has no counterpart for.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <vterm.h>

#include "conn/Telnet.h"
#include "conn/TelnetConn.h"
#include "core/CodePage.h"
#include "core/ScreenText.h"
#include "support/Corpora.h"

namespace {

constexpr size_t kCorpusSize = 2 << 20;
constexpr size_t kReceive = 4096;

using vetra::bench::Corpus;
const std::vector<Corpus> &Corpora() { return vetra::bench::Corpora(kCorpusSize); }

void RunVetra(benchmark::State &state, const std::string &bytes, bool hooks, int lines = 72,
              vetra::SiteCodePage page = vetra::SiteCodePage::Gb)
{
    vetra::TelnetConn conn;
    conn.rawSink = [](const uint8_t *, size_t) {};
    conn.settings.scrollbackLines = lines;
    conn.settings.extras.codePage = page;
    conn.InitScreen(false);
    if (!hooks) conn.hooks = nullptr;
    const auto *p = reinterpret_cast<const uint8_t *>(bytes.data());
    for (auto _ : state) {
        for (size_t pos = 0; pos < bytes.size(); pos += kReceive)
            vetra::ScanReceived(conn, p + pos, std::min(kReceive, bytes.size() - pos));
        benchmark::DoNotOptimize(conn.screen.cursorX);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

// A UTF-8 site's stream turned into the screen form, alone: the rate of UTF-8 bytes taken in.
void RunUtf8ToScreen(benchmark::State &state, const std::string &utf8, vetra::ScreenForm form)
{
    vetra::Utf8ToScreen decoder(form);
    std::string out;
    const auto *p = reinterpret_cast<const uint8_t *>(utf8.data());
    for (auto _ : state) {
        for (size_t pos = 0; pos < utf8.size(); pos += kReceive) {
            out.clear();
            decoder.Feed(p + pos, std::min(kReceive, utf8.size() - pos), out);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(utf8.size()));
}

// The corpora as a UTF-8 board sends them: the same text, each GBK character as UTF-8.
const std::vector<Corpus> &Utf8Corpora()
{
    static const std::vector<Corpus> corpora = [] {
        std::vector<Corpus> out;
        for (const Corpus &c : Corpora()) out.push_back({c.name, vetra::GbkToUtf8(c.bytes)});
        return out;
    }();
    return corpora;
}

void RunVterm(benchmark::State &state, const std::string &bytes)
{
    VTerm *vt = vterm_new(24, 80);
    vterm_set_utf8(vt, 0); // one byte per cell, as the host's GBK bytes are kept
    VTermScreen *screen = vterm_obtain_screen(vt);
    vterm_screen_reset(screen, 1);
    for (auto _ : state) {
        for (size_t pos = 0; pos < bytes.size(); pos += kReceive)
            vterm_input_write(vt, bytes.data() + pos, std::min(kReceive, bytes.size() - pos));
        vterm_screen_flush_damage(screen);
        VTermScreenCell cell;
        vterm_screen_get_cell(screen, VTermPos{0, 0}, &cell);
        benchmark::DoNotOptimize(cell.chars[0]);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    vterm_free(vt);
}

// Collects each run's rate so the ratios can be printed after the usual table.
class RateReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> rates;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            auto it = run.counters.find("bytes_per_second");
            if (it != run.counters.end() && run.run_type == Run::RT_Iteration)
                rates[run.run_name.str()] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    for (const Corpus &c : Corpora()) {
        benchmark::RegisterBenchmark((std::string("vetra/") + c.name).c_str(),
                                     [&c](benchmark::State &s) { RunVetra(s, c.bytes, false); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("vetra+hooks/") + c.name).c_str(),
                                     [&c](benchmark::State &s) { RunVetra(s, c.bytes, true); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("libvterm/") + c.name).c_str(),
                                     [&c](benchmark::State &s) { RunVterm(s, c.bytes); })
            ->Unit(benchmark::kMillisecond);
    }
    for (const Corpus &c : Utf8Corpora()) {
        benchmark::RegisterBenchmark((std::string("utf8-to-big5/") + c.name).c_str(),
                                     [&c](benchmark::State &s) { RunUtf8ToScreen(s, c.bytes, vetra::ScreenForm::Big5); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("utf8-to-gb/") + c.name).c_str(),
                                     [&c](benchmark::State &s) { RunUtf8ToScreen(s, c.bytes, vetra::ScreenForm::Gb); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("vetra-utf8-big5/") + c.name).c_str(), [&c](benchmark::State &s) {
            RunVetra(s, c.bytes, false, 72, vetra::SiteCodePage::Utf8Big5);
        })->Unit(benchmark::kMillisecond);
    }
    // The largest scroll-back a site may ask for: every line feed at the bottom moves the buffer.
    benchmark::RegisterBenchmark("vetra/plain_32767_lines",
                                 [](benchmark::State &s) { RunVetra(s, Corpora()[0].bytes, false, 32767); })
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto rate = [&reporter](const char *engine, const char *corpus) {
        auto it = reporter.rates.find(std::string(engine) + "/" + corpus);
        return it == reporter.rates.end() ? 0.0 : it->second / 1e6; // MB = 10^6 bytes
    };
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf("\n%-11s %11s %14s %14s %7s %13s\n", "corpus", "vetra MB/s", "+hooks MB/s",
                "libvterm MB/s", "ratio", "ratio(hooks)");
    for (const Corpus &c : Corpora()) {
        double ours = rate("vetra", c.name), hooked = rate("vetra+hooks", c.name),
               peer = rate("libvterm", c.name);
        std::printf("%-11s %11.1f %14.1f %14.1f %6.1fx %12.1fx\n", c.name, ours, hooked, peer,
                    ratio(ours, peer), ratio(hooked, peer));
    }
    std::printf("\nUTF-8 sites (UTF-8 MB/s; to be at least 200):\n%-11s %13s %11s %20s\n", "corpus",
                "to Big5", "to GB", "telnet+interp Big5");
    for (const Corpus &c : Utf8Corpora())
        std::printf("%-11s %13.1f %11.1f %20.1f\n", c.name, rate("utf8-to-big5", c.name), rate("utf8-to-gb", c.name),
                    rate("vetra-utf8-big5", c.name));
    if (double big = rate("vetra", "plain_32767_lines"); big > 0)
        std::printf("plain with 32767 lines of scroll-back: %.1f MB/s\n", big);
    benchmark::Shutdown();
    return 0;
}
