// The channel book's speed in pages per second, for lists of about 200 and 2,000 channels, side
// by side in one run: as the command line and the window write it (ChannelBook, BM_Book), and
// the same pages drawn sheet by sheet through Qt's PDF writer, as the book was written before
// it had a writer of its own (BM_BookQtWriter). Both into a device that only counts the PDF's
// bytes. In real time: the book packs each page on a second thread while it draws the next.
// To set two versions of the program side by side, run their command lines back to back
// on the same list: bench/book_memory.sh OLD-CLI 200 2000, then NEW-CLI.
//   diodenmatrix-book-bench [--benchmark_filter=...]

#include "drawing/channelbook.h"
#include "tests/qtbook.h"

#include <QApplication>
#include <QIODevice>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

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

template <qsizetype (*Write)(QIODevice&, const ChannelList&)>
void pagesPerSecond(benchmark::State& state) {
    const ChannelList list = channelList(static_cast<int>(state.range(0)));
    qsizetype pages = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        CountingDevice out;
        pages += Write(out, list);
        bytes = out.bytes;
    }
    state.counters["Seiten/s"] =
        benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
    state.counters["PDF_kB"] = static_cast<double>(bytes) / 1024;
}

// Qt's writer draws the same pages; the summary's rows come from a book written beforehand.
qsizetype bookThroughQt(QIODevice& out, const ChannelList& list) {
    static const ChannelList* summarised = nullptr;
    static std::unique_ptr<ChannelBook> done;
    static CountingDevice sink;
    if (summarised != &list || done->rowsDone() != static_cast<qsizetype>(list.rows.size())) {
        done = std::make_unique<ChannelBook>(sink, list, kRadio, QStringLiteral("."),
                                             QStringLiteral("bench"));
        while (!done->atEnd())
            done->writeNext();
        done->finish();
        summarised = &list;
    }
    out.write(qtWriterBook(list, kRadio, *done));
    return done->pages();
}

void BM_Book(benchmark::State& state) {
    pagesPerSecond<bookNow>(state);
}

void BM_BookQtWriter(benchmark::State& state) {
    pagesPerSecond<bookThroughQt>(state);
}

BENCHMARK(BM_Book)
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(BM_BookQtWriter)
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
