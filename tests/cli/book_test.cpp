// book: a wiring sheet per channel of a list, then the summary; and the channel lists it reads
// (plain text, the CSV of table, CHIRP exports), checked through table --channels as well.

#include "csv_reader.h"
#include "run_cli.h"
#include "tests/pdfprobe.h"
#include "tests/printrow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// Read in place, so the line numbers and the row order in kChirpRows must follow this file.
const QString kChirpFixture = QStringLiteral(DIODENMATRIX_TEST_DATA "/chirp_channels.csv");
// The tests that use this message check exit codes first and skip only before the page checks, so
// a machine without the tools still tests the command line.
constexpr const char* kNoPoppler = "pdfinfo/pdftotext (poppler-utils) are not installed";

// WriteOnly empties a file that is already there. The QFile closes when the function returns, so
// the bytes are on disk before a child process opens the path. The open is checked with EXPECT
// because ASSERT cannot be used in a function that returns a value.
QString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// A file that cannot be opened gives the same empty result as an empty one; a caller for whom that
// matters has to check for emptiness itself.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pin symbols of the single calculation, "" on a raster error.
std::string singlePins(const Args& radio, const std::string& mhz) {
    // The radio options go before the frequency. The book's pages and the table's rows are held
    // against this separate run of the program, so no pin strings need to be written down here.
    Args args{"--json"};
    args.insert(args.end(), radio.begin(), radio.end());
    args.push_back(mhz);
    const CliRun run = runCli(args);
    const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    return run.exitCode == 0 ? json.value(QLatin1String("pin_symbols")).toString().toStdString()
                             : std::string();
}

// The count of a parts line on a page: "Dioden nach Pin 2: 3 Stück ..." -> 3, ": keine" -> 0;
// -1 when the page has no such line.
int partCount(const QString& page, const char* part) {
    const QRegularExpression line(QRegularExpression::escape(QString::fromUtf8(part)) +
                                  QStringLiteral(R"(: (\d+) Stück|: keine)"));
    const QRegularExpressionMatch match = line.match(page);
    if (!match.hasMatch())
        return -1;
    // Group 1 needs at least one digit, so it is empty only when the ": keine" branch matched;
    // that counts as 0, while "3 Stück" gives 3.
    return match.captured(1).isEmpty() ? 0 : match.captured(1).toInt();
}

std::string pinsOnPage(const QString& page) {
    // One character per pin, from pin 28 down to pin 13, which makes sixteen. In 11xx212331x2131x
    // the 2s stand at pins 24, 22 and 17, the three diodes to pin 2. Without a match the capture
    // is empty and the result is "".
    static const QRegularExpression erg(QStringLiteral(R"(Erg ([x123]{16}))"));
    return erg.match(page).captured(1).toStdString();
}

// Looked up literally in the page text, on channel pages and in the shopping list alike, so both
// must word these labels the same way.
const char* const kParts[] = {"Dioden nach Pin 2", "Dioden nach Pin 3", "Brücken nach Pin 1"};

// Each channel page's parts, summed, against the Einkaufsliste on the page that holds it.
void expectTotalsAreTheSumOfThePages(const QStringList& pages, int channels, int totalsPage) {
    for (const char* part : kParts) {
        // Page numbers count from 1, list indices from 0. value() gives an empty text for a page
        // that does not exist, which counts as -1 and not as 0: three pages without the line would
        // sum to -3 against a total of -1, so the mismatch shows.
        int sum = 0;
        for (int page = 1; page <= channels; ++page)
            sum += partCount(pages.value(page - 1), part);
        EXPECT_EQ(partCount(pages.value(totalsPage - 1), part), sum) << part;
    }
}

// The options follow --output, so a caller can end them with bare frequencies or with --channels
// and a path.
CliRun book(const Args& options, const QString& output) {
    Args args{"book", "--output", output.toStdString()};
    args.insert(args.end(), options.begin(), options.end());
    return runCli(args);
}

// --- the book of a plain list ----------------------------------------------------------------

TEST(Book, PlainListGivesAPagePerChannelThenTheSummary) {
    QTemporaryDir dir;
    // Five lines, three channels: the comment line and the blank line do not count, and the text
    // after # is no part of the name. The frequencies come with a decimal comma and with a point,
    // and the last one has no name.
    const QString list = writeFile(dir, "kanaele.txt",
                                   "# Ortskanäle, 12,5 kHz\n"
                                   "145,6125  DB0ABC Stadt   # das Relais, simplex gehört\n"
                                   "\n"
                                   "438.65 Kanal 70\n"
                                   "145.3\n");
    const QString path = dir.filePath(QStringLiteral("buch.pdf"));
    const Args radio{"--raster", "12.5", "--separator", ","};
    Args options = radio;
    options.insert(options.end(), {"--channels", list.toStdString()});
    const CliRun run = book(options, path);
    // Exit 0 also says that no row was left out; a book with rows left out ends with 1.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::optional<int> pages = pdfPages(path);
    if (!pages)
        GTEST_SKIP() << kNoPoppler;
    ASSERT_EQ(*pages, 4) << "three channels and one summary page";
    const QStringList texts = pdfPageTexts(path);
    // at() below must not run past the end, so a wrong count has to stop the test here.
    ASSERT_EQ(texts.size(), 4);

    struct Page {
        std::string heading, mhz;
    };
    // A name goes before the heading with a dash, and without one the heading starts at once. The
    // heading shows four decimals and a comma, so 438.65 becomes 438,6500; mhz is the form the
    // single calculation gets.
    const std::vector<Page> expected{{"DB0ABC Stadt – Diodenmatrix für 145,6125 MHz", "145.6125"},
                                     {"Kanal 70 – Diodenmatrix für 438,6500 MHz", "438.65"},
                                     {"Diodenmatrix für 145,3000 MHz", "145.3"}};
    for (int page = 1; page <= 3; ++page) {
        const QString& text = texts.at(page - 1);
        const Page& want = expected.at(static_cast<std::size_t>(page - 1));
        EXPECT_TRUE(text.contains(QString::fromStdString(want.heading))) << text.toStdString();
        EXPECT_EQ(pinsOnPage(text), singlePins({"--raster", "12.5"}, want.mhz)) << want.mhz;
    }
    const QString& summary = texts.at(3);
    for (const char* line : {"Übersicht", "Einkaufsliste", "Kodiersockel (28-polig): 3 Stück",
                             "Ausgelassen: keine Zeile", "DB0ABC Stadt", "Kanal 70"})
        EXPECT_TRUE(summary.contains(QString::fromUtf8(line))) << line << "\n"
                                                               << summary.toStdString();
    // The summary follows the three channel pages, so the totals are on page 4.
    expectTotalsAreTheSumOfThePages(texts, 3, 4);
}

// A channel's page is the export's sheet of that channel to the pixel, whatever channel the page
// before showed: the pages share one socket panel.
TEST(Book, EachPageIsTheSheetTheExportDraws) {
    QTemporaryDir dir;
    const QString bookPath = dir.filePath(QStringLiteral("buch.pdf"));
    // Three different frequencies in a row, so anything left in the shared panel from the page
    // before would show up as a difference in the pixels.
    const Args channels{"438.65", "145.6125", "29.7"};
    Args options{"--raster", "12.5"};
    options.insert(options.end(), channels.begin(), channels.end());
    ASSERT_EQ(book(options, bookPath).exitCode, 0);
    for (int page = 1; page <= 3; ++page) {
        const std::string& mhz = channels.at(static_cast<std::size_t>(page - 1));
        const QString exportPath = dir.filePath(QStringLiteral("plan.pdf"));
        // Each round overwrites the same plan.pdf, so it must be rendered before the next export.
        ASSERT_EQ(runCli({"export", "--raster", "12.5", "--output", exportPath.toStdString(), mhz})
                      .exitCode,
                  0);
        // One page each, rendered to PNG at 40 dpi.
        const auto render = [&](const QString& pdf, int number, const char* name) {
            // The name goes to pdftoppm without an ending: with -singlefile the tool adds .png
            // itself and no page number. -f and -l with the same number pick the one page.
            const QString png = dir.filePath(QString::fromUtf8(name));
            const QString n = QString::number(number);
            const std::optional<QString> done =
                runTool(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-f"), n,
                         QStringLiteral("-l"), n, QStringLiteral("-png"),
                         QStringLiteral("-singlefile"), pdf, png});
            // No value means that the tool did not run; empty bytes mean that it ran but left no
            // readable picture. The first skips the test, the second fails it.
            return done ? std::optional<QByteArray>(readFile(png + QStringLiteral(".png")))
                        : std::nullopt;
        };
        const std::optional<QByteArray> fromBook = render(bookPath, page, "seite");
        if (!fromBook)
            GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
        const std::optional<QByteArray> fromExport = render(exportPath, 1, "plan");
        // Two missing pictures would compare as equal.
        ASSERT_FALSE(fromBook->isEmpty());
        // Both files come from the same tool with the same settings, so equal pixels give equal
        // bytes. Comparing inside EXPECT_TRUE keeps the PNG bytes out of the failure message.
        EXPECT_TRUE(*fromBook == *fromExport) << "page " << page << ", " << mhz << " MHz";
    }
}

// Frequencies given as arguments count as "Angabe 1", "Angabe 2", ...; when none of them can be
// computed, the book is the summary alone, without an empty page before it.
TEST(Book, FrequenciesAsArgumentsWithRowsLeftOut) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("buch.pdf"));
    // 145612.5 kHz is 11649 steps of 12.5 kHz, but 145610 kHz is 11648.8, so only the second value
    // is off the raster. Exit 1 stands for a book that was written with rows left out.
    const CliRun some = book({"--raster", "12.5", "145.6125", "145.61"}, path);
    EXPECT_EQ(some.exitCode, 1);
    EXPECT_NE(some.err.find("Angabe 2 (145.61) ausgelassen: Rasterfehler"), std::string::npos)
        << some.err;
    const std::optional<int> pages = pdfPages(path);
    if (!pages)
        GTEST_SKIP() << kNoPoppler;
    // One channel page and the summary; the row left out gets no page but is named in the summary.
    EXPECT_EQ(*pages, 2);
    EXPECT_TRUE(pdfPageTexts(path).value(1).contains(QStringLiteral("Angabe 2 (145.61)")));

    // Writes over the book of the first run. Frequencies given as arguments still yield a book
    // when none can be computed, whereas a list without a computable row ends with exit 3 and no
    // book (no_row_computes below).
    const CliRun none = book({"--raster", "12.5", "145.61", "145.62"}, path);
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(pdfPages(path), 1);
    const QString summary = pdfPageTexts(path).value(0);
    EXPECT_TRUE(summary.contains(QStringLiteral("0 Kanäle, 2 ausgelassen")))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Kodiersockel (28-polig): 0 Stück")));
}

// --- CHIRP --------------------------------------------------------------------------------------

// The fixture's rows: the relay item each one takes, or why it is left out.
struct ChirpRow {
    int line;
    std::string name, mhz;
    std::string relais; // --relais for the single calculation; "" for a row left out
    std::string reason; // part of the reason a left-out row gets
};

// In the fixture's order, since pages and table records are matched by position. Three rows
// compute and four are left out. A row without relais needs a reason, because a search for an
// empty text would succeed anywhere.
const std::vector<ChirpRow> kChirpRows{
    {2, "DB0ABC", "145.6", "-0.6", ""},
    {3, "DB0XYZ", "438.65", "-7.6", ""},
    {4, "S20", "145.5", "0", ""},
    {5, "DANEBEN", "145.61", "", "Rasterfehler"},
    {6, "SPLIT", "145.6", "", "Duplex \"split\""},
    {7, "PLUS", "145.6", "", "Duplex \"+\""},
    {8, "DB0MIN16", "439", "", "Ablage von −1,6 MHz kann das Gerät nicht"},
};

TEST(BookChirp, PagesCarryTheMappedRelayAndLeftOutRowsAreNamed) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chirp.pdf"));
    // No --relais here: the shift of each channel has to come from its own row of the list.
    const CliRun run = book({"--raster", "12.5", "--channels", kChirpFixture.toStdString()}, path);
    EXPECT_EQ(run.exitCode, 1) << "rows were left out\n" << run.err;
    ASSERT_TRUE(QFile::exists(path)) << "left-out rows never stop the book";
    for (const ChirpRow& row : kChirpRows) {
        // The bracket stays open because more can follow the name, as in "Zeile 1 (DANEBEN,
        // 145.61)".
        const std::string named = "Zeile " + std::to_string(row.line) + " (" + row.name;
        const std::size_t at = run.err.find(named);
        if (row.relais.empty()) {
            ASSERT_NE(at, std::string::npos) << named << "\n" << run.err;
            // Searched from the row's own mention onwards, so a reason given earlier in the text
            // for another row does not count.
            EXPECT_NE(run.err.find(row.reason, at), std::string::npos) << row.reason;
        } else {
            EXPECT_EQ(at, std::string::npos) << named << "\n" << run.err;
        }
    }

    const std::optional<int> pages = pdfPages(path);
    if (!pages)
        GTEST_SKIP() << kNoPoppler;
    ASSERT_EQ(*pages, 4) << "three channels and one summary page";
    const QStringList texts = pdfPageTexts(path);
    ASSERT_EQ(texts.size(), 4);
    // Counts computed rows only, since rows left out have no page; it is moved on after the skip
    // below.
    int page = 0;
    for (const ChirpRow& row : kChirpRows) {
        if (row.relais.empty())
            continue;
        const QString& text = texts.at(page++);
        EXPECT_TRUE(text.contains(QString::fromStdString(row.name + " – Diodenmatrix für")))
            << text.toStdString();
        EXPECT_EQ(pinsOnPage(text),
                  singlePins({"--raster", "12.5", "--relais", row.relais}, row.mhz))
            << row.name;
        // The minus is the typographic sign, not a hyphen. Both shifts other than 0 in kChirpRows
        // are negative; a row with a positive one would need another text here.
        EXPECT_TRUE(text.contains(row.relais == "0" ? QStringLiteral("kein Relais")
                                                    : QStringLiteral("Relais −")))
            << row.name;
    }
    const QString& summary = texts.at(3);
    for (const ChirpRow& row : kChirpRows) {
        const QString named =
            QStringLiteral("Zeile %1 (%2").arg(row.line).arg(QString::fromStdString(row.name));
        // Comparing the two truth values checks both directions: a row left out must be named in
        // the summary, and a computed one must not be.
        EXPECT_EQ(summary.contains(named), row.relais.empty()) << named.toStdString();
    }
    expectTotalsAreTheSumOfThePages(texts, 3, 4);
}

TEST(TableChannels, ChirpRowsAreTheSingleCalculationWithTheirRelay) {
    const CliRun run =
        runCli({"table", "--csv", "--raster", "12.5", "--channels", kChirpFixture.toStdString()});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const auto records = readCsv(run.out);
    // Unlike the book, which has no page for a row left out, the table keeps a record for it; the
    // extra one is the header.
    ASSERT_EQ(records.size(), kChirpRows.size() + 1) << run.out;
    // The checks below address columns by position: 3 is the shift, 6 the pin symbols and 10 the
    // reason for leaving a row out.
    EXPECT_EQ(records.front(),
              (std::vector<std::string>{"line", "name", "frequency_mhz", "shift_mhz", "tx_code",
                                        "rx_code", "pin_symbols", "diodes_pin2", "diodes_pin3",
                                        "bridges_pin1", "left_out"}));
    for (std::size_t i = 0; i < kChirpRows.size(); ++i) {
        const ChirpRow& row = kChirpRows[i];
        const std::vector<std::string>& record = records.at(i + 1);
        ASSERT_EQ(record.size(), 11u);
        EXPECT_EQ(record.at(0), std::to_string(row.line));
        EXPECT_EQ(record.at(1), row.name);
        if (row.relais.empty()) {
            EXPECT_NE(record.at(10).find(row.reason), std::string::npos) << record.at(10);
            EXPECT_EQ(record.at(6), "") << row.name;
            continue;
        }
        // No shift is written as an empty field, not as 0.
        EXPECT_EQ(record.at(3), row.relais == "0" ? "" : row.relais) << row.name;
        EXPECT_EQ(record.at(6), singlePins({"--raster", "12.5", "--relais", row.relais}, row.mhz))
            << row.name;
        EXPECT_EQ(record.at(10), "");
    }
}

// What table --channels --csv writes reads back as the same channels, names and shifts, and a
// row it left out stays left out.
TEST(TableChannels, ItsCsvReadsBackAsTheSameList) {
    // Ends with --channels, so that the path of the list can simply be appended.
    const Args table{"table", "--csv", "--raster", "12.5", "--channels"};
    Args first = table;
    first.push_back(kChirpFixture.toStdString());
    const CliRun chirp = runCli(first);
    QTemporaryDir dir;
    Args second = table;
    second.push_back(
        writeFile(dir, "tabelle.csv", QByteArray::fromStdString(chirp.out)).toStdString());
    const CliRun again = runCli(second);
    // Rows left out of the first table are left out again, and that alone makes this exit 1.
    EXPECT_EQ(again.exitCode, 1);
    const auto before = readCsv(chirp.out);
    const auto after = readCsv(again.out);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 1; i < before.size(); ++i) {
        for (std::size_t column = 1; column < 10; ++column) // all but line and left_out
            EXPECT_EQ(after[i].at(column), before[i].at(column))
                << "row " << i << " column " << column;
        // Only whether there is a reason is compared, as its wording may differ on the second
        // reading.
        EXPECT_EQ(after[i].at(10).empty(), before[i].at(10).empty()) << "row " << i;
    }
}

// --- lists that cannot be read --------------------------------------------------------------

struct ListErrorRow {
    // Also becomes the end of the test's name, where GoogleTest takes only letters, digits and
    // underscores, and each name once.
    const char* name;
    QByteArray content; // empty: no file at all
    std::string errContains;
};

// GoogleTest finds this through the type's namespace, so it has to stay in the same one as
// ListErrorRow.
void PrintTo(const ListErrorRow& r, std::ostream* os) {
    PrintRow(os, r.name)("content", r.content.toStdString())("errContains", r.errContains);
}

class ListErrors : public testing::TestWithParam<ListErrorRow> {};

// Both commands end with exit 3 and the line; the book writes nothing and keeps an old file.
TEST_P(ListErrors, AreInputErrorsThatNameTheLine) {
    const ListErrorRow& row = GetParam();
    QTemporaryDir dir;
    // The path is only made up here, no file is created; the row missing_file expects this very
    // name in the message.
    const QString list = row.content.isEmpty() ? dir.filePath(QStringLiteral("fehlt.txt"))
                                               : writeFile(dir, "liste.csv", row.content);
    const CliRun table = runCli({"table", "--channels", list.toStdString()});
    EXPECT_EQ(table.exitCode, 3);
    EXPECT_EQ(table.out, "");
    EXPECT_NE(table.err.find(row.errContains), std::string::npos) << table.err;

    // The old book is there before the run, so the checks below can tell an untouched file from
    // one that was emptied or replaced.
    const QString path = writeFile(dir, "buch.pdf", "altes Buch");
    const CliRun run = book({"--channels", list.toStdString()}, path);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find(row.errContains), std::string::npos) << run.err;
    EXPECT_EQ(readFile(path), "altes Buch");
    // The old book alone, or the book and the list. Hidden files count too, so a temporary file
    // left behind would raise the number.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
              row.content.isEmpty() ? 1 : 2);
}

// Ends its own line, so it serves both as a whole file without channels and as the start of one
// with rows.
const QByteArray kChirpHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cli, ListErrors,
    testing::Values(
        ListErrorRow{
            "missing_file", {}, "fehlt.txt' lässt sich nicht lesen: Die Datei gibt es nicht"},
        ListErrorRow{"binary",
                     QByteArray("145.6125\n\x7f"
                                "ELF\0\0\0",
                                16),
                     "lässt sich nicht lesen: die Datei ist keine Textdatei"},
        ListErrorRow{"quote_left_open",
                     kChirpHeader + "0,A,145.600000,,0.000000\r\n1,\"B,145.625000,,0.000000\r\n"
                                    "2,C,145.650000,,0.000000\r\n",
                     "Zeile 3: Das Anführungszeichen, das hier ein Feld öffnet"},
        ListErrorRow{"only_comments", "# leer\n\n   # auch leer\n", "enthält keinen Kanal"},
        ListErrorRow{"chirp_header_only", kChirpHeader, "nach der Kopfzeile (Zeile 1) folgt keine"},
        ListErrorRow{"no_frequency_anywhere", "Liebe Grüße\nvom Ortsverband\n",
                     "in keiner Zeile steht eine Frequenz, die sich lesen lässt; Zeile 1: "
                     "Frequenz: 'Liebe' ist keine Frequenz"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- writing the file -------------------------------------------------------------------------

struct BookFailureRow {
    const char* name;
    Args args;          // "OUT" stands for the output path
    // May name a folder that does not exist, as fehlt/buch.pdf does; then there is no old file to
    // keep.
    const char* output; // file name in a fresh folder that holds an old file of that name
    // In these rows 2 stands for a wrong command line, 3 for a list that yields nothing and 4 for
    // a file that cannot be written.
    int exitCode;
    const char* errContains;
};

void PrintTo(const BookFailureRow& r, std::ostream* os) {
    PrintRow(os, r.name)("args", r.args)("output", r.output)("exitCode", r.exitCode)("errContains",
                                                                                     r.errContains);
}

class BookFailures : public testing::TestWithParam<BookFailureRow> {};

TEST_P(BookFailures, LeaveTheOldFileAndSayWhy) {
    const BookFailureRow& row = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(row.output));
    Args args{"book"};
    // LIST: a list of two channels that lie on no raster.
    const QString list = writeFile(dir, "daneben.txt", "145.61 DANEBEN\n145.6125 X\n");
    // Only an argument that is exactly OUT or LIST is replaced; everything else, such as
    // liste.txt, is passed on as it stands.
    for (const std::string& arg : row.args)
        args.push_back(arg == "OUT"    ? path.toStdString()
                       : arg == "LIST" ? list.toStdString()
                                       : arg);
    // writeFile would fail the test if the folder were missing, so the old file is made only where
    // it can be. The checks after the run depend on the same condition.
    if (QFileInfo(path).dir().exists())
        writeFile(dir, row.output, "altes Buch");
    const CliRun run = runCli(args);
    EXPECT_EQ(run.exitCode, row.exitCode);
    EXPECT_NE(run.err.find(row.errContains), std::string::npos) << run.err;
    if (QFileInfo(path).dir().exists()) {
        EXPECT_EQ(readFile(path), "altes Buch");
        // The old book and daneben.txt, which is written for each row whether its arguments use it
        // or not.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
}

// In no_row_computes the raster is 20 kHz: 145610 kHz is 7280.5 steps and 145612.5 kHz is
// 7280.625, so both rows fail. At 12.5 kHz the second is exactly 11649 steps and the first is
// 11648.8, hence "1 von 2" in the hint.
INSTANTIATE_TEST_SUITE_P(
    Cli, BookFailures,
    testing::Values(
        BookFailureRow{
            "svg_is_no_book", {"--output", "OUT", "145.6"}, "buch.svg", 2, "nicht auf .pdf"},
        BookFailureRow{"no_output", {"145.6"}, "buch.pdf", 2, "book braucht --output"},
        BookFailureRow{"no_row_computes",
                       {"--output", "OUT", "--channels", "LIST"},
                       "buch.pdf",
                       3,
                       "ergibt kein Kanalbuch: keine ihrer 2 Zeilen lässt sich rechnen; Zeile 1 "
                       "(DANEBEN, 145.61): Rasterfehler: 145,6100 MHz liegt nicht im Raster 20 "
                       "kHz.\nMit --raster 12.5 ließen sich 1 von 2 Kanälen rechnen.\n"},
        BookFailureRow{"columns_without_a_list",
                       {"--output", "OUT", "--columns", "frequency=1", "145.6"},
                       "buch.pdf",
                       2,
                       "--columns gilt für die Spalten einer Liste"},
        BookFailureRow{"no_channels", {"--output", "OUT"}, "buch.pdf", 2, "oder eine oder mehrere"},
        BookFailureRow{"list_and_frequencies",
                       {"--output", "OUT", "--channels", "liste.txt", "145.6"},
                       "buch.pdf",
                       2,
                       "nicht beides; übrig ist '145.6'"},
        BookFailureRow{"folder_missing",
                       {"--output", "OUT", "145.6"},
                       "fehlt/buch.pdf",
                       4,
                       "lässt sich nicht anlegen: Den Ordner '"}),
    [](const auto& info) { return std::string(info.param.name); });

#ifndef _WIN32
// The PDF goes to the file page by page: a limit reached half-way fails a write the book sees,
// and the old file stays.
TEST(BookFile, FileSizeLimitKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = writeFile(dir, "buch.pdf", "altes Buch");
    CliChild child;
    // Has to stay below the size of the 20-page book made here, or the write would succeed and
    // nothing would be tested.
    child.fileSizeLimit = 64 * 1024;
    Args args{"book", "--output", path.toStdString()};
    // Runs from 145.600 to 145.980 in steps of 20 kHz, so each value lies on the raster used
    // without --raster. The part after the point has three digits throughout and needs no padding.
    for (int i = 0; i < 20; ++i)
        args.push_back("145." + std::to_string(600 + 20 * i));
    const CliRun run = runCli(args, {{"LC_ALL", "C"}}, child);
    EXPECT_EQ(run.exitCode, 4) << run.err;
    EXPECT_NE(run.err.find("lässt sich nicht schreiben: Die Datei würde größer"), std::string::npos)
        << run.err;
    EXPECT_EQ(readFile(path), "altes Buch");
    // Only the old book is left: what was written before the limit struck must be gone.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}
#endif

// --- a summary longer than a page -------------------------------------------------------------

TEST(Book, SummaryOfManyChannelsGoesOnOverAsManyPagesAsItNeeds) {
    constexpr int kChannels = 90;
    QByteArray list;
    // K0 is 144.00 and K89 is 145.78, each on the 20 kHz raster. Fixed output with two decimals
    // rounds away the binary error of 0.02 * i.
    for (int i = 0; i < kChannels; ++i)
        list += QByteArray::number(144.0 + 0.02 * i, 'f', 2) + " K" + QByteArray::number(i) + '\n';
    QTemporaryDir dir;
    const QString listPath = writeFile(dir, "liste.txt", list);
    const QString path = dir.filePath(QStringLiteral("buch.pdf"));
    const CliRun run = book({"--channels", listPath.toStdString()}, path);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::optional<int> pages = pdfPages(path);
    if (!pages)
        GTEST_SKIP() << kNoPoppler;
    ASSERT_EQ(*pages, kChannels + 2) << "the table of 90 channels takes two pages";
    const QStringList texts = pdfPageTexts(path);
    ASSERT_EQ(texts.size(), kChannels + 2);
    // Channel pages take the indices 0 to 89, so the summary's two pages are 90 and 91.
    const QString& first = texts.at(kChannels);
    const QString& second = texts.at(kChannels + 1);
    // The line feed ties the name to the end of a line in the extracted text. K0 on the first page
    // and K89 on the second show that the table runs on across the break.
    EXPECT_TRUE(first.contains(QStringLiteral("K0\n"))) << first.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("Übersicht (Fortsetzung)")));
    EXPECT_TRUE(second.contains(QStringLiteral("K89\n"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("Kodiersockel (28-polig): 90 Stück")));
    // The shopping list comes after the end of the table, so the totals are on the last page, 92
    // counted from 1.
    expectTotalsAreTheSumOfThePages(texts, kChannels, kChannels + 2);
}

} // namespace
