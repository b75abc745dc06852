// What the painter pays per repaint for turning screen bytes into characters, and for display
// conversion of a row: our table decoding against calling iconv per row, and the GB/Big5 tables.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/CodeConverter.h"
#include "core/CodePage.h"

namespace {

// The build stages the shipped tables beside the programs.
std::string ConvFolder() { return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Conv").string(); }

// 24 rows of 80 columns: Chinese text with ASCII between, as a BBS article screen has.
std::vector<std::string> Screen()
{
    const std::string chinese = vetra::Utf8ToGbk("中文的电子布告栏系统，欢迎光临本站！");
    std::vector<std::string> rows;
    for (int r = 0; r < 24; ++r) {
        std::string row;
        while (row.size() < 80) row += (r % 3 == 0) ? std::string("[BBS] 2026 ") + chinese : chinese + " ok ";
        row.resize(78);
        rows.push_back(row);
    }
    return rows;
}

void BM_DecodeCells(benchmark::State &state)
{
    const auto rows = Screen();
    for (auto _ : state) {
        for (const std::string &row : rows) {
            for (size_t i = 0; i < row.size();) {
                const auto b = uint8_t(row[i]);
                if (b >= 0x80 && i + 1 < row.size()) {
                    benchmark::DoNotOptimize(vetra::DecodeGbkPair(b, uint8_t(row[i + 1])));
                    i += 2;
                } else {
                    benchmark::DoNotOptimize(vetra::DecodeGbkByte(b));
                    ++i;
                }
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * 24 * 78);
}
BENCHMARK(BM_DecodeCells);

void BM_DecodeRows(benchmark::State &state)
{
    const auto rows = Screen();
    for (auto _ : state)
        for (const std::string &row : rows) benchmark::DoNotOptimize(vetra::GbkToUnicode(row));
    state.SetBytesProcessed(state.iterations() * 24 * 78);
}
BENCHMARK(BM_DecodeRows);

void BM_IconvRows(benchmark::State &state)
{
    const auto rows = Screen();
    iconv_t cd = iconv_open("UTF-32LE", "CP936");
    std::u32string out(80, U'\0');
    for (auto _ : state) {
        for (const std::string &row : rows) {
            char *in = const_cast<char *>(row.data());
            char *dst = reinterpret_cast<char *>(out.data());
            size_t inLeft = row.size(), outLeft = out.size() * 4;
            iconv(cd, &in, &inLeft, &dst, &outLeft);
            benchmark::DoNotOptimize(out.data());
        }
    }
    iconv_close(cd);
    state.SetBytesProcessed(state.iterations() * 24 * 78);
}
BENCHMARK(BM_IconvRows);

void BM_ConvertRowsToBig5(benchmark::State &state)
{
    const auto rows = Screen();
    vetra::CodeConverter conv;
    conv.SetConvFolder(ConvFolder());
    if (!std::filesystem::exists(ConvFolder() + "/GB2Big5")) state.SkipWithError("no Conv/GB2Big5 beside the program");
    std::string buf(80, '\0');
    for (auto _ : state) {
        for (const std::string &row : rows) {
            conv.GBToBig5(reinterpret_cast<const uint8_t *>(row.data()), reinterpret_cast<uint8_t *>(buf.data()),
                          row.size());
            benchmark::DoNotOptimize(buf.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * 24 * 78);
}
BENCHMARK(BM_ConvertRowsToBig5);

} // namespace

BENCHMARK_MAIN();
