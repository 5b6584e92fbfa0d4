// For a seeded set of channels and odd inputs: everything the page gets from the core (the JSON
// of the calculation and the wiring) and the bits of the frequency and the transmit and receive
// values. Built natively and as WebAssembly; the two outputs must be identical.
//   core_agree SEED COUNT        one FNV-1a hash per block of 1000 inputs (node prints slowly)
//   core_agree SEED COUNT full   every record, to find the input behind a differing block

#include "matrix/matrix.h"
#include "matrix/radio.h"
#include "web/core/corejson.h"

#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// std::bit_cast is missing from the WebAssembly build's standard library.
std::uint64_t bitsOf(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}
double doubleOf(std::uint64_t bits) {
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// splitmix64: the same numbers on every platform.
struct Random {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
};

std::string mhzText(Random& r) {
    static const std::array<const char*, 12> odd = {
        "", "abc", "1,5", "+12", "-3", "0", "00145", "1e3", " 144", "500", "4294967296", "-0"};
    if (r.below(10) == 0) {
        return odd[static_cast<std::size_t>(r.below(static_cast<int>(odd.size())))];
    }
    return std::to_string(r.below(501));
}

double field(Random& r, int typicalMax) {
    switch (r.below(12)) {
    case 0:
        return static_cast<double>(r.below(2000)) / 8.0 - 50; // fractions, negatives
    case 1:
        return static_cast<double>(r.below(1 << 30)) * (r.below(2) ? 1 : -1);
    case 2:
        return doubleOf(r.next()); // anything, NaN and infinities too
    default:
        return static_cast<double>(r.below(typicalMax + 1));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: core_agree SEED COUNT [full]\n");
        return 2;
    }
    Random r{std::strtoull(argv[1], nullptr, 10)};
    const long count = std::strtol(argv[2], nullptr, 10);
    const bool full = argc == 4;
    std::uint64_t hash = 0xcbf29ce484222325ull;
    const auto emit = [&](const std::string& record) {
        if (full) {
            std::printf("%s\n", record.c_str());
            return;
        }
        for (const char c : record + "\n") {
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        }
    };

    std::array<wiring::PinPanel, 29> pads{};
    std::array<bool, 29> known{};
    for (int pin = 1; pin <= 28; ++pin) { // the socket form's two columns of pads
        pads[static_cast<std::size_t>(pin)] =
            pin <= 14 ? wiring::PinPanel{16, 16 + 24 * (pin - 1), 20, 20}
                      : wiring::PinPanel{128, 16 + 24 * (28 - pin), 20, 20};
        known[static_cast<std::size_t>(pin)] = true;
    }
    const wiring::SocketView view{};

    for (long i = 0; i < count; ++i) {
        TMatrixInput in;
        in.Modus = r.below(20) == 0 ? r.below(7) - 2 : r.below(3);
        in.Raster = r.below(20) == 0 ? r.below(5) - 2 : r.below(2);
        in.ZF = r.below(2);
        in.Relais = r.below(5);
        in.MhzText = mhzText(r);
        // Mostly channels on the raster: kHz in raster steps, Hz as the field steps.
        const bool mode0 = radio::isMode0(in.Modus);
        if (r.below(4) != 0) {
            const int step = mode0 ? (in.Raster == 0 ? 125 : 200) : (in.Raster == 0 ? 500 : 625);
            const int units = mode0 ? 10'000 : 100'000; // sub-MHz part in 100 Hz or 10 Hz
            const int sub = (r.below(units) / step) * step;
            if (mode0) {
                in.KhzValue = sub / 10;
                in.HzValue = sub % 10;
            } else if (sub % 10 == 0) {
                in.KhzValue = sub / 100;
                in.HzValue = (sub % 100) / 10;
            } else {
                in.KhzValue = sub / 100;
                in.HzValue = sub % 100;
            }
        } else {
            in.KhzValue = field(r, 999);
            in.HzValue = field(r, mode0 ? 5 : 75);
        }
        if (r.below(50) == 0) {
            in.DecimalSeparator = r.below(2) ? "." : "\xC2\xB7";
        }
        emit(webcore::computeJson(in, view, pads, known));
        try {
            const TMatrixResult result = ComputeMatrix(in);
            if (!result.RasterError) {
                const double f = result.Frequency.Mhz;
                const double tx = TxValue(in, f);
                const double rx = RxValue(in, f);
                char bits[64];
                std::snprintf(bits, sizeof bits, "%016" PRIx64 " %016" PRIx64 " %016" PRIx64,
                              bitsOf(f), bitsOf(tx), bitsOf(rx));
                emit(bits);
            }
        } catch (const MatrixError&) {
        }
        if (!full && (i % 1000 == 999 || i == count - 1)) {
            std::printf("%ld %016" PRIx64 "\n", i / 1000, hash);
        }
    }
    return 0;
}
