// The workbench commands: decode reads a wired socket back, table lists channels.

#include "csv_reader.h"
#include "run_cli.h"
#include "tests/printrow.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// A parse error is recorded as a failure but does not end the test: the caller goes on with an
// empty object, whose missing keys read as defaults.
QJsonObject jsonOf(const std::string& out) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(out), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << out;
    return document.object();
}

// An entry that is not a whole number turns into -1 instead of being dropped, so it spoils a
// comparison with an expected list. A missing key gives an empty list.
std::vector<qint64> hzList(const QJsonObject& object, const char* key) {
    std::vector<qint64> list;
    for (const QJsonValue& value : object.value(QLatin1String(key)).toArray())
        list.push_back(value.toInteger(-1));
    return list;
}

// --- decode --------------------------------------------------------------------------------------

TEST(Decode, JsonOfExample1) {
    const CliRun run = runCli({"decode", "--json", "11xx212331x2131x"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject json = jsonOf(run.out);
    // The fallback is -1 because index 0 is a real raster: with the usual default of 0, a missing
    // key would pass.
    EXPECT_EQ(json.value(QLatin1String("raster")).toInt(-1), 0);
    // The pin symbols follow from the two codes, place by place after the first: 1 where both have
    // 0, x where both have 1, 2 where only TX has 1, and 3 where only RX has 1. The fifth place
    // has TX 1 and RX 0, hence the 2 in "11xx2".
    EXPECT_EQ(json.value(QLatin1String("tx_code")).toString(), QStringLiteral("x011101000110001"));
    EXPECT_EQ(json.value(QLatin1String("rx_code")).toString(), QStringLiteral("x011000110100101"));
    // One socket can fit several channels: these pins suit 145.6125 MHz and 465.6125 MHz alike, on
    // the transmit side, on the receive side and on both together.
    const std::vector<qint64> channels{145'612'500, 465'612'500};
    EXPECT_EQ(hzList(json, "tx_frequencies_hz"), channels);
    EXPECT_EQ(hzList(json, "rx_frequencies_hz"), channels);
    EXPECT_EQ(hzList(json, "frequencies_hz"), channels);
    // Searched in the raw text, because a parsed number no longer shows whether it was written as
    // 145612500 or as 1.456125e+08.
    EXPECT_NE(run.out.find("145612500"), std::string::npos) << "integers, not floating point";
}

TEST(Decode, KF81RasterFromPin20AndTheOptionsThatShapeTheChannels) {
    const CliRun kf81 =
        runCli({"decode", "--json", "--modus", "kf81", "--zf", "10.7", "11x3xxx311x3231x"});
    ASSERT_EQ(kf81.exitCode, 0) << kf81.err;
    const QJsonObject json = jsonOf(kf81.out);
    // The call names no raster. Index 1 here, against index 0 in the test above, has to be read
    // from the pins.
    EXPECT_EQ(json.value(QLatin1String("raster")).toInt(-1), 1);
    const std::vector<qint64> both = hzList(json, "frequencies_hz");
    // binary_search relies on the program listing its frequencies in ascending order.
    EXPECT_TRUE(std::binary_search(both.begin(), both.end(), 29'006'250));

    // The same pins read with the 21.4 MHz ZF no longer fit 29.00625 MHz on the receive side.
    const CliRun zf21 = runCli({"decode", "--json", "--modus", "1", "11x3xxx311x3231x"});
    ASSERT_EQ(zf21.exitCode, 0) << zf21.err;
    const std::vector<qint64> rx = hzList(jsonOf(zf21.out), "rx_frequencies_hz");
    EXPECT_FALSE(std::binary_search(rx.begin(), rx.end(), 29'006'250));
}

TEST(Decode, TextNamesRasterCodesAndChannels) {
    const CliRun run = runCli({"decode", "--separator", ",", "11xx212331x2131x"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Each line is looked for on its own, so their order is left open. The numbers can be checked
    // by hand: behind the leading x, the TX code splits into 01110100 = 116 and 0110001 = 49, the
    // RX code into 01100011 = 99 and 0100101 = 37.
    for (const char* line :
         {"Raster          12,5 kHz (Index 0)\n",
          "TX              x011101000110001  Ganzteil 116 (untere 8 Bit), Hundertstel 49\n",
          "RX              x011000110100101  Ganzteil 99 (untere 8 Bit), Hundertstel 37\n",
          "beide passen zu 145,6125, 465,6125 MHz\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
}

struct DecodeErrorRow {
    const char* name;
    Args args;
    int exitCode;
    // The message has to begin with this text; what follows is left open.
    std::string errStart;
};

// GoogleTest finds this function through the argument's namespace and uses it to show the row when
// a test fails.
void PrintTo(const DecodeErrorRow& r, std::ostream* os) {
    PrintRow(os, r.name)("args", r.args)("exitCode", r.exitCode)("errStart", r.errStart);
}

class DecodeErrors : public testing::TestWithParam<DecodeErrorRow> {};

TEST_P(DecodeErrors, ExitCodeAndMessage) {
    Args args{"decode"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const CliRun run = runCli(args);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_EQ(run.out, "");
    // With start position 0, rfind can match at index 0 alone, which makes it a prefix test.
    EXPECT_EQ(run.err.rfind(GetParam().errStart, 0), 0u) << run.err;
    // This matters most for the row whose argument holds the byte 0xFF: the message has to be
    // well-formed even where the input is not.
    EXPECT_TRUE(isUtf8(run.err));
}

// The first row differs from the KF81 pins decoded above in its ninth symbol alone, 3 instead of
// 1. In hundredths_above_99 the last seven symbols are x, which reads as 1111111 = 127. The
// literal with \xff is split because a hex escape takes in all hex digits that follow it, here
// 212331.
INSTANTIATE_TEST_SUITE_P(
    Cli, DecodeErrors,
    testing::Values(DecodeErrorRow{"diode_on_the_kf_raster_flag",
                                   {"--modus", "1", "11x3xxx331x3231x"},
                                   3,
                                   "Pin 20: am Rasterflag"},
                    DecodeErrorRow{"one_pin_short", {"11xx212331x2131"}, 3, "Pin 13: fehlt"},
                    DecodeErrorRow{
                        "hundredths_above_99", {"11xx21233xxxxxxx"}, 3, "Pin 19: der Sendecode"},
                    DecodeErrorRow{"invalid_utf8",
                                   {"11x\xff"
                                    "212331x2131x"},
                                   3,
                                   "Pin 25: das Zeichen"},
                    DecodeErrorRow{"raster_comes_from_the_pins",
                                   {"--raster", "0", "11xx212331x2131x"},
                                   2,
                                   "decode kennt kein --raster: Das Raster steht im Rasterflag"},
                    DecodeErrorRow{"no_pins", {}, 2, "decode erwartet genau eine Folge"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- table ---------------------------------------------------------------------------------------

struct TableRow {
    const char* name;
    Args radio; // the radio groups, for the table and for each single calculation
    // These are the arguments as typed, with the row's own decimal separator. fromHz and stepHz
    // repeat two of them in hertz, so the test can count channels without parsing them.
    std::string from, to, step;
    std::int64_t fromHz, stepHz;
    // The number of channels with both ends of the range included and the header left out: 50 kHz
    // in steps of 6.25 kHz make 8 + 1 = 9.
    std::size_t rows;
};

void PrintTo(const TableRow& r, std::ostream* os) {
    PrintRow(os, r.name)("radio", r.radio)("from", r.from)("to", r.to)("step", r.step)(
        "fromHz", r.fromHz)("stepHz", r.stepHz)("rows", r.rows);
}

class TableCsv : public testing::TestWithParam<TableRow> {};

// Checks the table against the program itself: each listed frequency is calculated again in a run
// of its own with the same radio groups, and the CSV fields must match that run's JSON.
TEST_P(TableCsv, EveryRowIsTheSingleCalculation) {
    const TableRow& row = GetParam();
    Args args{"table", "--csv", "--from", row.from, "--to", row.to, "--step", row.step};
    args.insert(args.end(), row.radio.begin(), row.radio.end());
    const CliRun table = runCli(args);
    ASSERT_EQ(table.exitCode, 0) << table.err;
    const auto records = readCsv(table.out);
    ASSERT_EQ(records.size(), row.rows + 1);
    EXPECT_EQ(records.front(),
              (std::vector<std::string>{"frequency_mhz", "tx_code", "rx_code", "pin_symbols",
                                        "diodes_pin2", "diodes_pin3", "bridges_pin1"}));
    int offRaster = 0;
    for (std::size_t i = 1; i < records.size(); ++i) {
        const std::vector<std::string>& record = records.at(i);
        ASSERT_EQ(record.size(), 7u);
        const std::string& mhz = record.at(0);
        // The header is record 0, so record i holds channel i - 1: record 3 of the first range is
        // 145'600'000 + 2 * 6'250 = 145'612'500 Hz.
        const std::int64_t wanted = row.fromHz + static_cast<std::int64_t>(i - 1) * row.stepHz;
        // The CSV has to use a point even where the row asks for a comma as separator, and the
        // single calculation below is given that spelling as well.
        const std::size_t point = mhz.find('.');
        ASSERT_NE(point, std::string::npos) << mhz;
        std::string decimals = mhz.substr(point + 1);
        // Padding to six digits turns the decimals into hertz, so no floating point is involved:
        // "145.6125" becomes 145 * 1'000'000 + 612'500.
        decimals.resize(6, '0');
        EXPECT_EQ(std::stoll(mhz.substr(0, point)) * 1'000'000 + std::stoll(decimals), wanted)
            << "no channel may be skipped: row " << i;

        Args single{"--json"};
        single.insert(single.end(), row.radio.begin(), row.radio.end());
        single.push_back(mhz);
        const CliRun calc = runCli(single);
        // An off-raster channel keeps its place in the list, with this word in the pin_symbols
        // column, and the single calculation of it must fail.
        if (record.at(3) == "Rasterfehler") {
            ++offRaster;
            EXPECT_NE(calc.exitCode, 0) << mhz;
            // Joined together, the five remaining fields are empty only if each of them is.
            EXPECT_EQ(record.at(1) + record.at(2) + record.at(4) + record.at(5) + record.at(6), "");
            continue;
        }
        ASSERT_EQ(calc.exitCode, 0) << mhz << calc.err;
        const QJsonObject json = jsonOf(calc.out);
        const std::string pins = json.value(QLatin1String("pin_symbols")).toString().toStdString();
        EXPECT_EQ(record.at(1), json.value(QLatin1String("tx_code")).toString().toStdString());
        EXPECT_EQ(record.at(2), json.value(QLatin1String("rx_code")).toString().toStdString());
        EXPECT_EQ(record.at(3), pins) << mhz;
        // The symbols 2 and 3 stand for diodes to pin 2 and pin 3, and 1 for a bridge to pin 1, so
        // counting the characters gives the last three columns.
        EXPECT_EQ(record.at(4), std::to_string(std::count(pins.begin(), pins.end(), '2')));
        EXPECT_EQ(record.at(5), std::to_string(std::count(pins.begin(), pins.end(), '3')));
        EXPECT_EQ(record.at(6), std::to_string(std::count(pins.begin(), pins.end(), '1')));
    }
    // Makes sure the off-raster branch above was taken at all. Of the steps used here, 6'250 and
    // 3'125 are no multiples of 5000 and land between raster points; 20'000 and 5'000 do not.
    if (row.stepHz % 5000 != 0) {
        EXPECT_GT(offRaster, 0) << "the range was meant to hold off-raster channels";
    }
}

// A range need not end on a channel: 40 kHz hold twelve whole steps of 3.125 kHz, so the third row
// has 13 channels and stops at 145.0375 MHz, short of 145.04.
INSTANTIATE_TEST_SUITE_P(
    Cli, TableCsv,
    testing::Values(TableRow{"mode0_12k5_in_6k25_steps",
                             {"--raster", "0"},
                             "145.6",
                             "145.65",
                             "6.25",
                             145'600'000,
                             6'250,
                             9},
                    TableRow{"mode0_20k_minus_7_6_at_70cm",
                             {"--relais", "-7.6"},
                             "433.4",
                             "433.5",
                             "20",
                             433'400'000,
                             20'000,
                             6},
                    TableRow{"kf81_6k25_zf10_7_minus_0_6",
                             {"--modus", "kf81", "--raster", "1", "--zf", "1", "--relais", "1"},
                             "145",
                             "145.04",
                             "3.125",
                             145'000'000,
                             3'125,
                             13},
                    TableRow{"kf83_5k_comma_separator",
                             {"--modus", "2", "--raster", "0", "--separator", ","},
                             "84,005",
                             "84,025",
                             "5",
                             84'005'000,
                             5'000,
                             5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Table, TextIsAlignedAndMarksOffRasterChannels) {
    const CliRun run = runCli({"table", "--raster", "0", "--separator", ",", "--from", "145.6",
                               "--to", "145.625", "--step", "6.25"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> lines;
    // Cuts the output at its line feeds; text behind the last one would not be counted as a line.
    for (std::size_t start = 0, end; (end = run.out.find('\n', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(run.out.substr(start, end - start));
    ASSERT_EQ(lines.size(), 6u) << run.out;
    const std::size_t txColumn = lines.front().find("TX");
    // The searched text begins with the frequency, eight characters and two blanks, so it starts
    // ten places before the code that must stand under TX.
    EXPECT_EQ(lines.at(1).find("145,6000  x011101000110000"), txColumn - 10) << lines.at(1);
    EXPECT_EQ(lines.at(3).find("x011101000110001"), txColumn) << lines.at(3);
    EXPECT_EQ(lines.at(2).find("Rasterfehler"), txColumn) << lines.at(2);
    EXPECT_EQ(lines.at(4).find("Rasterfehler"), txColumn) << lines.at(4);
    EXPECT_EQ(lines.at(3).size(), lines.at(1).size()) << "counts right-aligned";
}

struct TableErrorRow {
    const char* name;
    Args args;
    int exitCode; // 2 for the shape of the call, 3 for a number that cannot be used
    std::string errContains;
};

void PrintTo(const TableErrorRow& r, std::ostream* os) {
    PrintRow(os, r.name)("args", r.args)("exitCode", r.exitCode)("errContains", r.errContains);
}

class TableErrors : public testing::TestWithParam<TableErrorRow> {};

TEST_P(TableErrors, ExitCodeAndMessage) {
    Args args{"table"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const CliRun run = runCli(args);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_EQ(run.out, "");
    // The text may stand anywhere in the message, unlike in the decode tests, where it has to come
    // first.
    EXPECT_NE(run.err.find(GetParam().errContains), std::string::npos) << run.err;
}

// --from and --to are in MHz, --step is in kHz: a step of 0.001 is 1 Hz, so 0 to 500 MHz makes
// 500'000'000 steps and one row more. A step of 0.0005 would be half a hertz and is turned down
// for its fourth decimal.
INSTANTIATE_TEST_SUITE_P(
    Cli, TableErrors,
    testing::Values(
        TableErrorRow{"absurd_row_count",
                      {"--from", "0", "--to", "500", "--step", "0.001"},
                      2,
                      "500000001 Zeilen"},
        TableErrorRow{"backwards", {"--from", "146", "--to", "144"}, 2, "--to liegt unter --from"},
        TableErrorRow{"no_end", {"--from", "144"}, 2, "braucht --from und --to"},
        TableErrorRow{"zero_step",
                      {"--from", "144", "--to", "146", "--step", "0"},
                      3,
                      "zwischen 1 Hz und 500 MHz"},
        TableErrorRow{"step_finer_than_1Hz",
                      {"--from", "144", "--to", "146", "--step", "0.0005"},
                      3,
                      "mehr als drei Nachkommastellen"},
        TableErrorRow{"beyond_the_mhz_field", {"--from", "144", "--to", "501"}, 3, "über 500 MHz"},
        TableErrorRow{"from_not_a_number",
                      {"--from", "abc", "--to", "146"},
                      3,
                      "--from: 'abc' ist keine Frequenz"},
        TableErrorRow{"step_not_a_number",
                      {"--from", "144", "--to", "146", "--step", "fein"},
                      3,
                      "--step: 'fein' ist keine Schrittweite"},
        TableErrorRow{"odd_raster_without_step",
                      {"--raster", "3", "--from", "144", "--to", "146"},
                      2,
                      "--step fehlt"},
        TableErrorRow{"a_frequency_instead_of_a_range", {"145.6125"}, 2, "übrig ist '145.6125'"},
        TableErrorRow{"channels_and_a_range",
                      {"--channels", "liste.txt", "--from", "144", "--to", "146"},
                      2,
                      "--channels oder --from und --to, nicht beides"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
