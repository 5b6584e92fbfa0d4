// The cost of one calculation, as "Rechne" pays it.

#include "matrix/matrix.h"

#include <benchmark/benchmark.h>

namespace {

// 145.6125 MHz on the 12.5 kHz raster: the whole road, three code words and the result text.
void BM_ComputeMatrix(benchmark::State& state) {
    TMatrixInput input;
    input.Modus = 0;
    input.Raster = 0;
    input.ZF = 0;
    input.Relais = 0;
    input.MhzText = "145";
    input.KhzValue = 612;
    input.HzValue = 5;
    input.DecimalSeparator = ",";
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeMatrix(input));
}
BENCHMARK(BM_ComputeMatrix);

// The window's start values: 144.0000 MHz, 20 kHz raster.
void BM_ComputeMatrixStartValues(benchmark::State& state) {
    const TMatrixInput input;
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeMatrix(input));
}
BENCHMARK(BM_ComputeMatrixStartValues);

} // namespace

BENCHMARK_MAIN();
