// Speed of the number text rules: every display pattern and named format the window uses,
// the three readers of number text, and the default text of each kind of number. Each
// iteration handles one value, taken in turn from a small table of typical and extreme ones.

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/number_reading.h"
#include "core/number_writing.h"

namespace tarvik {
namespace {

constexpr auto kPatterns = std::to_array<std::string_view>(
    {"#,###.00", "##.00", "0.##########", "Fixed", "general number", "General number", "#,###",
     "###,###", "###,###,###", "#,###,###,###", "###,###,###,###", "#,###,###,###,###"});

// The values the window's table of patterns is checked with, and a few the calculator shows
// every tick.
constexpr std::array kValues{0.0,   0.5,    1.0,  12.5, 999999.0, 999999999999.0,
                             1E-12, 2958.0, 0.85, 14.7, 208.0,    1.73 * 208 * 10};

constexpr auto kTexts =
    std::to_array<std::string_view>({"208", "13,800", "999,999,999,999", "0.85", "1E-07", " 12 ",
                                     "12.5.3", "1..2", "", "99999999999999999999"});

template <class Table>
const auto& Cycle(const Table& table, std::size_t& i) {
    const auto& item = table[i];
    i = i + 1 == table.size() ? 0 : i + 1;
    return item;
}

// Args: pattern index, precision (0 double, 1 single).
void BM_FormatPattern(benchmark::State& state) {
    const std::string_view pattern = kPatterns[static_cast<std::size_t>(state.range(0))];
    const Precision precision = state.range(1) != 0 ? Precision::Single : Precision::Double;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatPattern(Cycle(kValues, i), precision, pattern));
    state.SetLabel("\"" + std::string(pattern) + "\"" +
                   (precision == Precision::Single ? " single" : " double"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatPattern)
    ->ArgsProduct({benchmark::CreateDenseRange(0, kPatterns.size() - 1, 1), {0, 1}});

void BM_IsNumericText(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(IsNumericText(Cycle(kTexts, i)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IsNumericText);

void BM_TextToNumber(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(TextToNumber(Cycle(kTexts, i)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextToNumber);

void BM_LeadingNumber(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(LeadingNumber(Cycle(kTexts, i)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LeadingNumber);

void BM_NumberToTextDouble(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(NumberToText(Cycle(kValues, i)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberToTextDouble);

void BM_NumberToTextSingle(benchmark::State& state) {
    constexpr std::array kSingles{0.0F, 0.86F, 1.6F, 3.0F, 20.0F, 1E-05F, 12345678.0F};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(NumberToText(Cycle(kSingles, i)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberToTextSingle);

void BM_NumberToTextInteger(benchmark::State& state) {
    constexpr auto kWholes = std::to_array<std::int32_t>({0, 1, 208, -32768, 600000, 2147483647});
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(NumberToText(Cycle(kWholes, i)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberToTextInteger);

}  // namespace
}  // namespace tarvik
