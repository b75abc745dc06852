// Opening an ".ans" file in the editor: random bytes (every kind of control and escape the file
// can hold) of growing size. The time per byte should stay flat from 1 MiB to the 8 MiB limit.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "editor/EditorDoc.h"

namespace {

std::string RandomBytes(size_t n)
{
    std::mt19937_64 gen(50);
    std::string out(n, '\0');
    for (size_t i = 0; i + 8 <= n; i += 8) {
        const uint64_t v = gen();
        for (int k = 0; k < 8; ++k) out[i + size_t(k)] = char(v >> (8 * k));
    }
    return out;
}

void OpenRandomAns(benchmark::State &state)
{
    const std::string bytes = RandomBytes(size_t(state.range(0)) << 20);
    for (auto _ : state) {
        vetra::TelnetConn conn;
        conn.state = vetra::kStateLocal;
        conn.port.clear();
        conn.InitScreen(true);
        vetra::LoadIntoEditor(conn, bytes);
        benchmark::DoNotOptimize(conn.screen.lineCount);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(OpenRandomAns)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
