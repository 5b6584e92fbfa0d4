// The channel book's speed in pages per second, for lists of 20, 200 and 2,000 channels, as the
// command line and the window write it (ChannelBook), into a device that only counts the PDF's
// bytes. The whole path of a user, writing beside printing and opening, and two versions of the
// program side by side: bench/book_path.sh.
//   diodenmatrix-book-bench [--benchmark_filter=...]

#include "drawing/channelbook.h"

#include <QApplication>
#include <QIODevice>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Swallows the PDF, counting its bytes.
class CountingDevice : public QIODevice {
public:
    CountingDevice() { open(QIODevice::WriteOnly); }
    qint64 bytes = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override {
        bytes += size;
        return size;
    }
};

// 2 m and 70 cm channels on the 12.5 kHz raster, each with a name and a memory number, a few
// relays among them; every 25th row off the raster, left out.
ChannelList channelList(int count) {
    ChannelList list;
    list.format = ListFormat::TableWithShift;
    for (int i = 0; i < count; ++i) {
        ListedChannel row;
        row.line = i + 2;
        row.where = QStringLiteral("Zeile %1").arg(row.line);
        row.location = QString::number(i);
        row.name = QStringLiteral("DB0K%1").arg(i % 100);
        const bool seventy = i % 3 == 0;
        row.hz = (seventy ? 430'000'000LL : 144'000'000LL) + (i % 150) * 12'500LL +
                 (i % 25 == 24 ? 1'000 : 0);
        row.frequencyText = QString::number(static_cast<double>(row.hz) / 1e6, 'f', 6);
        row.relais = i % 4 == 0 ? (seventy ? 4 : 1) : 0;
        list.rows.push_back(row);
    }
    return list;
}

const RadioSettings kRadio{.Modus = 0, .Raster = 0, .ZF = 0, .Relais = 0};

qsizetype bookNow(QIODevice& out, const ChannelList& list) {
    ChannelBook book(out, list, kRadio, QStringLiteral("."), QStringLiteral("bench"));
    while (!book.atEnd())
        book.writeNext();
    book.finish();
    return book.pages();
}

void BM_Book(benchmark::State& state) {
    const ChannelList list = channelList(static_cast<int>(state.range(0)));
    qsizetype pages = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        CountingDevice out;
        pages += bookNow(out, list);
        bytes = out.bytes;
    }
    state.counters["Seiten/s"] =
        benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
    state.counters["PDF_kB"] = static_cast<double>(bytes) / 1024;
}

BENCHMARK(BM_Book)
    ->Arg(20)
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
