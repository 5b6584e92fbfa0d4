// The cost of one calculation, as "Rechne" pays it.

#include "matrix/extended.h"
#include "matrix/matrix.h"
#include "matrix/radio.h"

#include <benchmark/benchmark.h>

#include <cfloat>
#include <cmath>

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

// The transmit and receive values of a KF83 on 6.25 kHz with the -7.6 MHz shift: the steps the
// calculation takes in integers with a 64-bit significand ...
void BM_StepsExact(benchmark::State& state) {
    TMatrixInput input;
    input.Modus = 2;
    input.Raster = 1;
    input.Relais = 4;
    double frequency = 439.2125;
    for (auto _ : state) {
        benchmark::DoNotOptimize(frequency);
        benchmark::DoNotOptimize(TxValue(input, frequency));
        benchmark::DoNotOptimize(RxValue(input, frequency));
    }
}
BENCHMARK(BM_StepsExact);

#if LDBL_MANT_DIG == 64
// ... and the same steps in the x87's long double, for the side-by-side comparison: what each
// calculation pays for the same bits on every CPU.
long double LongDouble(extended::Number n) {
    return std::ldexp(static_cast<long double>(n.Significand), n.Exponent);
}

void BM_StepsX87LongDouble(benchmark::State& state) {
    const long double shift = LongDouble(radio::kShift7_6);
    const long double factor = LongDouble(radio::kOnePointSix);
    const long double zf = 21.4;
    double frequency = 439.2125;
    for (auto _ : state) {
        benchmark::DoNotOptimize(frequency);
        const auto tx = static_cast<double>(frequency - shift);
        benchmark::DoNotOptimize(static_cast<double>(tx * factor));
        const auto rx = static_cast<double>(frequency + zf);
        benchmark::DoNotOptimize(static_cast<double>(rx * factor));
    }
}
BENCHMARK(BM_StepsX87LongDouble);
#endif

} // namespace

BENCHMARK_MAIN();
