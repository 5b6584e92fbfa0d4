// The forms a channel list comes in, as CHIRP writes them and as spreadsheets and editors save
// them again: one table, each row a small list and what table --channels makes of it (the
// channels computed with their shift, the rows left out with their reasons, the exit status).
// Then what the book shows of such a list: memory numbers, long names, another raster.

#include "csv_reader.h"
#include "run_cli.h"
#include "tests/pdfprobe.h"
#include "tests/printrow.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// How a row's bytes go to disk. Utf8 means "as they stand": encoded() passes those bytes through
// without a check, so the windows_1252 row uses it as well to bring in a byte that is not UTF-8.
enum class Encoding { Utf8, Utf16Le, Utf16Be };

// One list and what the command must make of it. Unless the exit status is 3, reasons needs one
// entry for each row left out, because the test compares its size with the number of rows
// reported. Rows skipped silently, such as empty memories or comments, belong in neither vector.
struct VariantRow {
    // Also the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores only.
    const char* name;
    QByteArray list; // UTF-8; turned into UTF-16 with a byte order mark for those encodings
    Encoding encoding;
    // In this table 0 means that nothing was reported, 1 that some rows were left out and the
    // others computed, 3 that the whole list was refused.
    int exitCode;
    // "145.6125" or "145.6 -0.6": frequency_mhz and shift_mhz of every row computed, in order.
    std::vector<std::string> computed;
    // Parts of the reasons on standard error, one for each row left out; for exit 3 parts of
    // the message.
    std::vector<std::string> reasons;
};

// GoogleTest finds this function by argument-dependent lookup and calls it to describe the
// parameter when a test fails. It has to stay in the namespace of VariantRow, or the row is shown
// as raw bytes.
void PrintTo(const VariantRow& r, std::ostream* os) {
    PrintRow(os, r.name)("list", r.list.toStdString())("exitCode", r.exitCode)(
        "computed", r.computed)("reasons", r.reasons);
}

// The bytes to write for a row. UTF-16 rows are still typed as UTF-8 in the table and converted
// here, so their list must be valid UTF-8.
QByteArray encoded(const VariantRow& row) {
    if (row.encoding == Encoding::Utf8)
        return row.list;
    const bool le = row.encoding == Encoding::Utf16Le;
    QStringEncoder encoder(le ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
    // The encoder writes no byte order mark unless asked to, so the two bytes are put in front by
    // hand. An "ü" (U+00FC) then follows as FC 00 in little endian and as 00 FC in big endian.
    return QByteArray(le ? "\xFF\xFE" : "\xFE\xFF", 2) +
           QByteArray(encoder(QString::fromUtf8(row.list)));
}

// Counts overlapping matches, since the search goes on one character after the last hit: "..."
// holds ".." twice. The part must not be empty, because an empty one matches at every position.
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Holds no state of its own; it only brings the row to the test, which makes its own folder and
// runs the command once.
class ListVariants : public testing::TestWithParam<VariantRow> {};

// Writes the list, runs table on it and checks both streams: standard error for the reasons,
// standard output for the channels. A refused list ends the test early, because it has no table to
// read.
TEST_P(ListVariants, ReadAsCHIRPReadsThem) {
    const VariantRow& row = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.csv"));
    {
        // The block ends the file's life before the command starts. Without it the bytes could
        // still sit in QFile's buffer and the command would read an empty or cut list.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(encoded(row));
    }
    // The 12.5 kHz raster is needed for rows such as 145.6125 MHz, which is 11649 steps of 12.5
    // kHz but no whole number of 20 kHz steps. The CSV form lets the result be compared field by
    // field.
    const CliRun run =
        runCli({"table", "--csv", "--raster", "12.5", "--channels", path.toStdString()});
    EXPECT_EQ(run.exitCode, row.exitCode) << run.err;
    for (const std::string& reason : row.reasons)
        EXPECT_NE(run.err.find(reason), std::string::npos) << reason << "\n" << run.err;
    // A reason that brings its own full stop into a sentence that adds another would show as "..".
    // The ellipsis "…" is a single character and does not count.
    EXPECT_EQ(count(run.err, ".."), 0u) << run.err;
    // A refused list must leave standard output empty, so that no half table reaches a pipe. Its
    // reasons are parts of one refusal and not one per row, which is why the count below does not
    // apply.
    if (row.exitCode == 3) {
        EXPECT_EQ(run.out, "");
        return;
    }
    // The search above finds the expected reasons; this count catches the unexpected ones. A row
    // left out without being listed in the table makes the two numbers differ.
    EXPECT_EQ(count(run.err, " ausgelassen: "), row.reasons.size()) << run.err;
    std::vector<std::string> computed;
    const auto records = readCsv(run.out);
    // Record 0 is the header. Empty output gives no records and no turn of the loop, and the
    // comparison at the end then fails wherever channels were expected.
    for (std::size_t i = 1; i < records.size(); ++i) {
        const std::vector<std::string>& record = records[i];
        // Has to stop the test, because the fields are picked by position below: 2 is the
        // frequency, 3 the shift and 10 the reason for leaving the row out.
        ASSERT_EQ(record.size(), 11u);
        // A filled last field marks a row that was left out. It is checked for its ending and then
        // skipped, so only computed channels are gathered.
        if (!record.at(10).empty()) {
            EXPECT_NE(record.at(10).back(), '.') << "left_out without a final full stop";
            continue;
        }
        // Builds the form used in the table: "145.6000" and "-0.6" become "145.6000 -0.6", while
        // an empty shift adds no blank and leaves "145.5000".
        computed.push_back(record.at(2) + (record.at(3).empty() ? "" : " " + record.at(3)));
    }
    // Compares whole vectors, so a missing, additional or swapped channel fails as well as a wrong
    // number.
    EXPECT_EQ(computed, row.computed) << run.out;
}

// Has 21 columns. chirp() below fills exactly as many, and the row with too many fields expects
// this number in its message, so a column added here must be added in both places.
const QByteArray kHeader = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                           "DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,"
                           "Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";
// A CHIRP row with these Location, Name, Frequency, Duplex, Offset and Mode.
QByteArray chirp(const char* location, const char* name, const char* mhz, const char* duplex,
                 const char* offset, const char* mode = "FM") {
    // Starting with a QByteArray makes each + join bytes, so a name such as "M\xfchle" gets
    // through unconverted. Nothing is quoted: a comma in an argument would move all later fields
    // by one.
    return QByteArray(location) + ',' + name + ',' + mhz + ',' + duplex + ',' + offset +
           ",,88.5,88.5,023,NN,023,Tone->Tone," + mode + ",12.50,,50W,,,,,\r\n";
}

// Takes its argument by value because replace() works in place and the shared lists must stay as
// they are. Every comma is turned into a tab, so it suits only lists without commas inside their
// fields.
QByteArray tabbed(QByteArray text) {
    text.replace(',', '\t');
    return text;
}

// Two repeater channels with their shift around one simplex channel, so that a shift carried over
// to the next row would show.
const QByteArray kThree = chirp("1", "DB0ABC", "145.600000", "-", "0.600000") +
                          chirp("2", "S20", "145.500000", "", "0.000000") +
                          chirp("3", "DB0XYZ", "438.650000", "-", "7.600000");
// What kThree gives: Duplex "-" with Offset 0.600000 becomes the shift -0.6, and frequencies have
// four decimals. Both must be changed together.
const std::vector<std::string> kThreeComputed{"145.6000 -0.6", "145.5000", "438.6500 -7.6"};

INSTANTIATE_TEST_SUITE_P(
    Cli, ListVariants,
    testing::Values(
        // Section 1: never a silently wrong book.
        VariantRow{"chirp_copied_tab_separated",
                   tabbed(kHeader + kThree),
                   Encoding::Utf8,
                   0,
                   kThreeComputed,
                   {}},
        VariantRow{"tab_separated_without_trailing_empty_fields",
                   "Location\tName\tFrequency\tDuplex\tOffset\tMode\tComment\n"
                   "1\tDB0ABC\t145.600000\t-\t0.600000\tFM\n",
                   Encoding::Utf8,
                   0,
                   {"145.6000 -0.6"},
                   {}},
        VariantRow{
            "plain_with_memory_numbers",
            "1 145.6125 DB0XYZ\n2 438.65 Relais\n3 145 Ganzzahl\n145.3 S\n145\n",
            Encoding::Utf8,
            1,
            {"145.6125", "438.6500", "145.3000", "145.0000"},
            {"Zeile 3 (145 Ganzzahl, 3) ausgelassen: die Zeile beginnt mit der ganzen Zahl '3'"}},
        VariantRow{"frequency_zero_is_an_empty_memory",
                   kHeader + chirp("0", "", "0.000000", "", "0.000000") +
                       chirp("1", "S20", "145.500000", "", "0.000000") + chirp("2", "", "", "", ""),
                   Encoding::Utf8,
                   0,
                   {"145.5000"},
                   {}},
        VariantRow{"plain_zero_is_an_empty_memory",
                   "0\n145.5\n0.0 leer\n",
                   Encoding::Utf8,
                   0,
                   {"145.5000"},
                   {}},
        // Section 2: the header.
        VariantRow{"quoted_header_and_fields",
                   "\"Location\",\"Name\",\"Frequency\",\"Duplex\",\"Offset\"\r\n"
                   "\"1\",\"DB0ABC\",\"145.600000\",\"-\",\"0.600000\"\r\n",
                   Encoding::Utf8,
                   0,
                   {"145.6000 -0.6"},
                   {}},
        VariantRow{"any_column_order_blanks_and_case",
                   "frequency, NAME, Offset, duplex, location\n"
                   "145.600000, DB0ABC, 0.600000, -, 1\n438.650000, DB0XYZ, 7.6, -, 2\n",
                   Encoding::Utf8,
                   0,
                   {"145.6000 -0.6", "438.6500 -7.6"},
                   {}},
        VariantRow{"comments_and_blank_lines",
                   "# Ortsverband\n\n" + kHeader + "# 2 m\n" +
                       chirp("1", "DB0ABC", "145.600000", "-", "0.600000") + "\n# 70 cm\n" +
                       chirp("3", "DB0XYZ", "438.650000", "-", "7.600000"),
                   Encoding::Utf8,
                   0,
                   {"145.6000 -0.6", "438.6500 -7.6"},
                   {}},
        VariantRow{"separators_only_rows",
                   kHeader + ",,,,,,,,,,,,,,,,,,,,\r\n" + kThree,
                   Encoding::Utf8,
                   0,
                   kThreeComputed,
                   {}},
        // Line ends and encodings.
        VariantRow{"line_ends_lf",
                   QByteArray(kHeader + kThree).replace("\r\n", "\n"),
                   Encoding::Utf8,
                   0,
                   kThreeComputed,
                   {}},
        VariantRow{"line_ends_cr_alone",
                   QByteArray(kHeader + kThree).replace("\r\n", "\r"),
                   Encoding::Utf8,
                   0,
                   kThreeComputed,
                   {}},
        VariantRow{"utf8_with_byte_order_mark",
                   "\xEF\xBB\xBF" + kHeader + kThree,
                   Encoding::Utf8,
                   0,
                   kThreeComputed,
                   {}},
        VariantRow{"utf16_le", kHeader + kThree, Encoding::Utf16Le, 0, kThreeComputed, {}},
        VariantRow{
            "utf16_be_umlauts", "145.6125 Kühlungsborn\n", Encoding::Utf16Be, 0, {"145.6125"}, {}},
        VariantRow{"windows_1252",
                   kHeader + chirp("1", "M\xfchle", "145.600000", "", ""),
                   Encoding::Utf8,
                   3,
                   {},
                   {"Zeile 2 ist kein UTF-8-Text", "als UTF-8 speichern"}},
        // Duplex and Offset.
        VariantRow{"duplex_and_offset",
                   kHeader + chirp("1", "PLUS0", "145.500000", "+", "0.000000") +
                       chirp("2", "MINUS0", "145.500000", "-", "0.000000") +
                       chirp("3", "SPLITSIMPLEX", "145.500000", "split", "145.500000") +
                       chirp("4", "SPLIT06", "145.600000", "split", "145.000000") +
                       chirp("5", "OFF", "145.500000", "off", "0.000000") +
                       chirp("6", "NEG", "145.600000", "-", "-0.600000") +
                       chirp("7", "PLUS", "145.600000", "+", "0.600000") +
                       chirp("8", "SPLIT16", "145.600000", "split", "144.000000"),
                   Encoding::Utf8,
                   1,
                   {"145.5000", "145.5000", "145.5000", "145.6000 -0.6"},
                   {"Zeile 6 (OFF, 145.500000) ausgelassen: Duplex \"off\": ein Kanal nur zum "
                    "Empfang",
                    "Zeile 7 (NEG, 145.600000) ausgelassen: Offset '-0.600000' ist negativ",
                    "Zeile 8 (PLUS, 145.600000) ausgelassen: Duplex \"+\"",
                    "Zeile 9 (SPLIT16, 145.600000) ausgelassen: Duplex \"split\" mit der "
                    "Sendefrequenz 144,0000 MHz: eine Ablage von −1,6 MHz"}},
        VariantRow{"offset_not_a_number",
                   kHeader + chirp("1", "X", "145.600000", "-", "0.6x") + kThree,
                   Encoding::Utf8,
                   1,
                   kThreeComputed,
                   {"Offset: '0.6x' ist keine Ablage in MHz"}},
        // Mode.
        VariantRow{"modes",
                   kHeader + chirp("1", "AM", "145.500000", "", "", "AM") +
                       chirp("2", "DSTAR", "145.500000", "", "", "DV") +
                       chirp("3", "DMR", "438.650000", "", "", "DMR") +
                       chirp("4", "NFM", "145.500000", "", "", "NFM") +
                       chirp("5", "FM", "145.600000", "", "", "FM"),
                   Encoding::Utf8,
                   1,
                   {"145.5000", "145.6000"},
                   {"Zeile 2 (AM, 145.500000) ausgelassen: Mode 'AM'",
                    "Zeile 3 (DSTAR, 145.500000) ausgelassen: Mode 'DV'",
                    "Zeile 4 (DMR, 438.650000) ausgelassen: Mode 'DMR'"}},
        // Headers that name a table but cannot be read as one.
        VariantRow{"chirp_without_frequency_column",
                   "Location,Name,Duplex,Offset\n1,DB0ABC,-,0.600000\n",
                   Encoding::Utf8,
                   3,
                   {},
                   {"Zeile 1: die Kopfzeile einer CHIRP-Liste hat keine Spalte Frequency"}},
        VariantRow{"semicolon_table",
                   "Location;Name;Frequency;Duplex;Offset\n1;DB0ABC;145.600000;-;0.600000\n",
                   Encoding::Utf8,
                   3,
                   {},
                   {"Zeile 1: die Kopfzeile trennt ihre Spalten mit Semikolon"}},
        VariantRow{"unknown_header",
                   "Kanal,Frequenz\nDB0ABC,145.600000\n",
                   Encoding::Utf8,
                   3,
                   {},
                   {"Zeile 1: keine CHIRP-Kopfzeile erkannt"}},
        VariantRow{"row_with_too_many_fields",
                   kHeader +
                       "1,DB0,ABC,145.600000,-,0.600000,,88.5,88.5,023,NN,023,Tone->Tone,"
                       "FM,12.50,,50W,,,,,\r\n" +
                       kThree,
                   Encoding::Utf8,
                   1,
                   kThreeComputed,
                   {"die Zeile hat 22 statt 21 Felder"}},
        // Limits.
        VariantRow{"line_too_long",
                   "145.6125 " + QByteArray(5000, 'X') + "\n",
                   Encoding::Utf8,
                   3,
                   {},
                   {"Zeile 1 ist länger als 4000 Zeichen"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each line is 9 + 90 + 1 = 100 bytes, so 90,000 of them make 9,000,000 bytes. That is above 8 MB
// whether a megabyte counts as 1,000,000 or 1,048,576 bytes, and the lines stay far below the
// limit of 4000 characters, so only the size can be the reason.
TEST(ListLimits, AFileBeyondEightMegabytesIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gross.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray line = "145.6125 " + QByteArray(90, 'N') + '\n';
    for (int i = 0; i < 90'000; ++i)
        file.write(line);
    // The file object lives on to the end of the test, so it is closed by hand to get the last
    // buffered lines to disk before the command looks at the size.
    file.close();
    const CliRun run = runCli({"table", "--channels", path.toStdString()});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("größer als 8 MB"), std::string::npos) << run.err;
}

// --- the book of such a list ------------------------------------------------------------------

TEST(BookOfAList, LongNamesLeaveTheFrequencyWholeAndMemoryNumbersShow) {
    QTemporaryDir dir;
    // Sixty letters are more than the page title shows, which forces the name to be shortened.
    const std::string longName(60, 'L');
    const QString list = dir.filePath(QStringLiteral("liste.csv"));
    {
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kHeader + chirp("17", longName.c_str(), "145.612500", "", ""));
    }
    const QString path = dir.filePath(QStringLiteral("buch.pdf"));
    // 145.6125 MHz needs the 12.5 kHz raster; on the default one the only channel would be left
    // out.
    const CliRun run = runCli({"book", "--raster", "12.5", "--channels", list.toStdString(),
                               "--output", path.toStdString()});
    // Stops here on failure, because the checks below read the book this call was to write.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Kanalbuch mit 1 Kanal (2 Seiten, 0 ausgelassen)"), std::string::npos)
        << run.out;
    // The checks so far need no outside tool and have already run when the test is skipped. The
    // ones below index pages 0 and 1 and need both texts.
    const QStringList pages = pdfPageTexts(path);
    if (pages.size() != 2)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Speicher 17: LLLL")))
        << pages.at(0).toStdString();
    // The ellipsis directly before the dash shows that the name gave way, not the frequency, which
    // is printed in full with a decimal comma.
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("… – Diodenmatrix für 145,6125 MHz")))
        << pages.at(0).toStdString();
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("17"))) << pages.at(1).toStdString();
}

// On the default 20 kHz raster 145.6125 and 145.6375 MHz are 7280.625 and 7281.875 steps, so two
// of three rows are left out and only 145.6 fits. In steps of 12.5 kHz they are 11649, 11651 and
// 11648, hence the 3 of 3 in the hint.
TEST(BookOfAList, MostRowsOffTheRasterNameTheRasterThatFits) {
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("liste.txt"));
    {
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("145.6125\n145.6375\n145.6\n");
    }
    const QString path = dir.filePath(QStringLiteral("buch.pdf"));
    const CliRun run =
        runCli({"book", "--channels", list.toStdString(), "--output", path.toStdString()});
    // Exit status 1 reports the rows left out; the book is still written, as the check of its last
    // page shows.
    EXPECT_EQ(run.exitCode, 1);
    const std::string hint = "Mit --raster 12.5 ließen sich 3 von 3 Kanälen rechnen.\n";
    // Exactly once: the hint sums up the whole list and must not be repeated for each row left
    // out.
    EXPECT_EQ(count(run.err, hint), 1u) << run.err;
    const QStringList pages = pdfPageTexts(path);
    // Without texts there is no last page to ask for, so this must come before last().
    if (pages.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Mit --raster 12.5 ließen sich 3 von 3")))
        << pages.last().toStdString();
}

} // namespace
