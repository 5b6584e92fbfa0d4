// The command line's contract: exit codes, JSON, the three fields and the one-frequency form,
// the decimal separator and the locale, and input that must not crash it.

#include "run_cli.h"
#include "tests/pincolour.h"
#include "tests/printrow.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;
using Env = std::map<std::string, std::string>;

// Compared byte for byte: the JSON result_text must equal it, and the plain output must be this
// text plus one newline. It holds an umlaut, so the bytes expected are UTF-8.
const std::string kRasterError =
    "Rasterfehler, bitte das Raster korrekt einstellen oder eine andere Frequenz wählen.";
// The codes for 145 MHz, 612 kHz and Hz field 5 with raster 0 in mode 0, that is 145.6125 MHz. The
// plain output, contract and locale tests reuse them, so an edit here changes what all of those
// expect.
const std::string kExample1Tx = "x011101000110001";
const std::string kExample1Rx = "x011000110100101";
// One symbol for each of 16 positions. Position p belongs to pin 28 - p of the printed table:
// position 0 is '1' and gives the line for pin 28, position 7 is '3' and gives pin 21, position 15
// is 'x' and gives pin 13.
const std::string kExample1Pins = "11xx212331x2131x";

// A parse error is recorded together with the raw output, but the function still returns. It uses
// EXPECT because ASSERT needs a function returning void. After an error the document is null and
// object() is empty, so the caller's lookups then find nothing.
QJsonObject jsonOf(const CliRun& run) {
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out;
    return document.object();
}

// A key that is absent or holds no string reads as "", because toString() falls back to an empty
// string. A raster error row expects that same value for its codes.
std::string str(const QJsonObject& object, const char* key) {
    return object.value(QLatin1String(key)).toString().toStdString();
}

// --- Every example of the calculation, through the command line -------------------------------

struct ExampleRow {
    // GoogleTest builds the test's name from this, so it must be unique within the suite and hold
    // only letters, digits and underscores.
    const char* name;
    // Kept as strings because they go to the program unchanged as arguments. The first four are
    // indexes, not names: raster "1" is 20 kHz in mode 0 but 6.25 kHz in mode 1. The hz field
    // holds the digits that follow the kHz, so "5" is 500 Hz and "25" is 250 Hz.
    std::string modus, raster, zf, relais, mhz, khz, hz;
    // 0 for a result, 1 for a raster error. The test takes from this value which text and colours
    // to expect.
    int exitCode;
    std::string tx, rx, pins; // empty on a raster error
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type. Without it a failing row would be shown as raw bytes.
void PrintTo(const ExampleRow& r, std::ostream* os) {
    PrintRow(os, r.name)("modus", r.modus)("raster", r.raster)("zf", r.zf)("relais", r.relais)(
        "mhz", r.mhz)("khz", r.khz)("hz", r.hz)("exitCode",
                                                r.exitCode)("tx", r.tx)("rx", r.rx)("pins", r.pins);
}

class ComputationExamples : public testing::TestWithParam<ExampleRow> {};

TEST_P(ComputationExamples, JsonHoldsCodesPinsColoursAndText) {
    const ExampleRow& row = GetParam();
    // The separator is fixed to a comma so that the environment cannot change the run, and "--"
    // ends the options before the three fields.
    const CliRun run =
        runCli({"--json", "--modus", row.modus, "--raster", row.raster, "--zf", row.zf, "--relais",
                row.relais, "--separator", ",", "--", row.mhz, row.khz, row.hz});
    // Stops here on a wrong exit code, since each expectation below is chosen by the row's exit
    // code and would only add noise.
    ASSERT_EQ(run.exitCode, row.exitCode) << run.err;
    EXPECT_EQ(run.err, "");
    const QJsonObject json = jsonOf(run);
    const bool rasterError = row.exitCode == 1;
    EXPECT_EQ(json.value(QLatin1String("raster_error")).toBool(), rasterError);
    EXPECT_EQ(str(json, "tx_code"), row.tx);
    EXPECT_EQ(str(json, "rx_code"), row.rx);
    EXPECT_EQ(str(json, "pin_symbols"), row.pins);

    // Rebuilds the whole expected text. In JSON its lines are joined by CR LF and the last has no
    // line end, whereas the plain output uses bare line feeds. The relay line follows when the
    // relay index is not "0", but not on a raster error: the last row sets relay 2 and still
    // expects the error text alone.
    std::string text = kRasterError;
    if (!rasterError) {
        text = "TX\t" + row.tx + "\r\nRX\t" + row.rx + "\r\nErg\t" + row.pins;
        if (row.relais != "0")
            text += "\r\n RELAISBETRIEB !!";
    }
    EXPECT_EQ(str(json, "result_text"), text);

    const QJsonArray colours = json.value(QLatin1String("pin_colors")).toArray();
    // The loop reads exactly 16 entries, so another size must end the test first.
    ASSERT_EQ(colours.size(), 16);
    // On a raster error row.pins is empty and at() would throw, so the condition has to choose
    // "white" before the symbol is looked up.
    for (int position = 0; position < 16; ++position)
        EXPECT_EQ(colours.at(position).toString().toStdString(),
                  rasterError ? "white" : ExpectedColourName(row.pins.at(position)))
            << "position " << position;
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ComputationExamples,
    testing::Values(ExampleRow{"mode0_12k5_145_6125", "0", "0", "0", "0", "145", "612", "5", 0,
                               kExample1Tx, kExample1Rx, kExample1Pins},
                    ExampleRow{"mode0_20k_145_62", "0", "1", "0", "0", "145", "620", "0", 0,
                               "x100100010111110", "x011111000010110", "x233x331212x2xx1"},
                    ExampleRow{"mode0_12k5_relais_7_6_433_5_whole_part_cut", "0", "0", "0", "4",
                               "433", "500", "0", 0, "x010101001001000", "x010010011000100",
                               "11x123213x112311"},
                    ExampleRow{"mode0_20k_10MHz_negative_rx", "0", "1", "0", "0", "10", "0", "0", 0,
                               "x000010100000000", "x111101010101000", "x333323231313111"},
                    ExampleRow{"kf81_6k25_zf10_7_29_00625", "1", "1", "1", "0", "29", "6", "25", 0,
                               "00101110x0101001", "00111111x0110101", "11x3xxx311x3231x"},
                    ExampleRow{"kf83_5k_relais_9_8_84_015", "2", "0", "0", "3", "84", "15", "0", 0,
                               "10010100x0101011", "11010010x1010011", "x31x1231x32321xx"},
                    ExampleRow{"mode0_20k_625_raster_error_ignores_relais", "0", "1", "0", "2",
                               "145", "625", "0", 1, "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HumanOutput, PrintsResultLinesThenPinTableWithPlainNewlines) {
    const CliRun run = runCli({"--modus", "0", "--raster", "0", "--", "145", "612", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Not one carriage return may appear, although the JSON text of the same result has CR LF.
    EXPECT_EQ(run.out.find('\r'), std::string::npos);
    // rfind() with position 0 can match only at the very start, so this checks that the output
    // begins with the three lines and leaves the pin table after them free.
    EXPECT_EQ(run.out.rfind("TX\t" + kExample1Tx + "\nRX\t" + kExample1Rx + "\nErg\t" +
                                kExample1Pins + "\n",
                            0),
              0u)
        << run.out;
    // One line or more for each symbol: '1' is a direct connection, '2' and '3' are diodes to pin
    // 2 and pin 3, 'x' is open. The columns are part of what is compared, so a change in the
    // padding fails here.
    for (const char* line :
         {" 28  1       direkt an Pin 1\n", " 26  x       offen\n", " 24  2       Diode an Pin 2\n",
          " 21  3       Diode an Pin 3\n", " 13  x       offen\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line;
}

TEST(HumanOutput, RelaisLineAndRasterErrorText) {
    // 84.015 MHz as one frequency is the KF83 example above with its fields 84, 15 and 0, so the
    // same pin symbols must come out.
    const CliRun relais = runCli({"--modus", "2", "--raster", "0", "--relais", "3", "84.015"});
    ASSERT_EQ(relais.exitCode, 0) << relais.err;
    EXPECT_NE(relais.out.find("Erg\tx31x1231x32321xx\n RELAISBETRIEB !!\n"), std::string::npos);

    // A raster error is a result of the calculation: its text goes to standard output with exit
    // code 1. The exact comparison also proves that no pin table follows it.
    const CliRun error = runCli({"--raster", "1", "--", "145", "625", "0"});
    EXPECT_EQ(error.exitCode, 1);
    EXPECT_EQ(error.out, kRasterError + "\n");
}

// --- Exit codes and messages --------------------------------------------------------------------

struct ContractRow {
    const char* name;
    Args args;
    int exitCode;
    // Searched for as a part of the output. An empty string is found in any text, so "" sets no
    // demand; the same holds for errContains.
    std::string outContains;
    std::string errContains;
    bool errExact = false;
};

void PrintTo(const ContractRow& r, std::ostream* os) {
    PrintRow(os, r.name)("args", r.args)("exitCode", r.exitCode)("outContains", r.outContains)(
        "errContains", r.errContains)("errExact", r.errExact);
}

class Contract : public testing::TestWithParam<ContractRow> {};

// Runs the program once per row with the environment left at runCli()'s default and checks both
// streams. The checks are all EXPECT, so one failing row shows everything that is wrong with it.
TEST_P(Contract, ExitCodeAndMessage) {
    const ContractRow& row = GetParam();
    const CliRun run = runCli(row.args);
    EXPECT_EQ(run.exitCode, row.exitCode) << "out: " << run.out << "\nerr: " << run.err;
    EXPECT_NE(run.out.find(row.outContains), std::string::npos) << run.out;
    if (row.errExact) {
        EXPECT_EQ(run.err, row.errContains);
    } else {
        EXPECT_NE(run.err.find(row.errContains), std::string::npos) << run.err;
    }
    // Codes 2 and 3 must leave standard output empty, so a reader of it never takes part of an
    // error for a result. Code 1 is left out because the raster error text is printed there.
    if (row.exitCode >= 2) {
        EXPECT_EQ(run.out, "") << "an error prints no result";
    }
    // Also holds for the rows that pass bytes which are not valid UTF-8, such as "\xff\xfe": an
    // argument quoted back in a message must not carry the broken bytes along.
    EXPECT_TRUE(isUtf8(run.out));
    EXPECT_TRUE(isUtf8(run.err));
}

// 100000 digits, far beyond any integer type. Its row asks only for exit code 3 and an empty
// output, not for a certain message.
const std::string kLongMhz(100000, '9');

// Wrong options or a wrong count of arguments end with 2, and values that cannot be used end with
// 3. The Hz limit depends on the mode: 9 is too much in mode 0 (0 to 5), 80 in KF81 (0 to 75).
// Fractions pass for kHz and Hz: "612,2" and "4.6" give the TX code of 612 and 5. An unlisted
// index that fits 32 bits still reaches the calculation, so raster 7 ends with 1, while a longer
// one is refused with 2.
INSTANTIATE_TEST_SUITE_P(
    Cli, Contract,
    testing::Values(
        // Each of the three fields takes the window's field's range, and nothing else.
        ContractRow{"mhz_with_separator_is_no_whole_number",
                    {"--json", "--modus", "0", "--raster", "0", "--separator", ",", "--", "14,5",
                     "612", "5"},
                    3,
                    "",
                    "MHZ: '14,5' ist keine ganze Zahl von 0 bis 500"},
        ContractRow{"negative_mhz_after_double_dash",
                    {"--raster", "0", "--", "-10", "0", "0"},
                    3,
                    "",
                    "MHZ: '-10' ist keine ganze Zahl von 0 bis 500"},
        ContractRow{"mhz_above_the_field", {"--", "501", "0", "0"}, 3, "", "'501' ist keine"},
        ContractRow{"negative_number_without_double_dash_is_an_option",
                    {"--raster", "0", "-10", "0", "0"},
                    2,
                    "",
                    "Unbekannte Option: -10. Negative Zahlen stehen nach --"},
        ContractRow{"negative_khz",
                    {"--raster", "0", "--separator", ",", "--", "145", "-125", "0"},
                    3,
                    "",
                    "KHZ: '-125' liegt nicht zwischen 0 und 999, dem Bereich des kHz-Feldes."},
        ContractRow{"khz_1000_is_not_145_1_MHz",
                    {"145", "1000", "0"},
                    3,
                    "",
                    "KHZ: '1000' liegt nicht zwischen 0 und 999"},
        ContractRow{"hz_above_5_in_mode_0",
                    {"145", "000", "9"},
                    3,
                    "",
                    "HZ: '9' liegt nicht zwischen 0 und 5, dem Bereich des Hz-Feldes im Modus "
                    "2m / 70cm."},
        ContractRow{"hz_above_75_in_kf81",
                    {"--modus", "kf81", "29", "0", "80"},
                    3,
                    "",
                    "HZ: '80' liegt nicht zwischen 0 und 75"},
        ContractRow{"khz_fraction_with_the_separator",
                    {"--raster", "0", "--separator", ",", "145", "612,2", "5"},
                    0,
                    "TX\t" + kExample1Tx,
                    ""},
        ContractRow{"hz_fraction_with_a_point",
                    {"--raster", "0", "--separator", ",", "145", "612", "4.6"},
                    0,
                    "TX\t" + kExample1Tx,
                    ""},
        ContractRow{"nan_khz_is_input_error", {"--", "145", "nan", "0"}, 3, "", "nan"},
        ContractRow{"infinite_hz_is_input_error", {"--", "145", "0", "-inf"}, 3, "", "inf"},
        ContractRow{"huge_khz_is_input_error",
                    {"--", "145", "1e300", "0"},
                    3,
                    "",
                    "KHZ: '1e300' liegt nicht zwischen 0 und 999"},
        ContractRow{"beyond_double_range_is_input_error",
                    {"--", "145", "1e999", "0"},
                    3,
                    "",
                    "KHZ: '1e999' liegt außerhalb des Zahlenbereichs"},
        ContractRow{"khz_not_a_number", {"145", "abc", "0"}, 3, "", "KHZ: 'abc' ist keine Zahl"},
        ContractRow{"hz_not_a_number", {"145", "0", "5x"}, 3, "", "HZ: '5x' ist keine Zahl"},
        ContractRow{"frequency_not_a_number", {"--", "abc"}, 3, "", "FREQUENZ: 'abc' ist keine"},
        ContractRow{"two_fields", {"145", "612"}, 2, "", "nicht 2 Angaben"},
        ContractRow{"no_fields", {}, 2, "", "nicht 0 Angaben"},
        ContractRow{"unknown_option", {"--frequenz", "145"}, 2, "", "--frequenz"},
        ContractRow{"missing_value", {"145.6125", "--modus"}, 2, "", "braucht einen Wert"},
        ContractRow{"switch_with_value", {"--json=ja", "145.6125"}, 2, "", "nimmt keinen Wert"},
        ContractRow{"unknown_mode_name", {"--modus", "kf99", "145.6125"}, 2, "", "kf99"},
        ContractRow{"raster_of_the_other_mode",
                    {"--modus", "kf81", "--raster", "20", "29.00625"},
                    2,
                    "",
                    "gibt es im Modus KF81 nicht"},
        ContractRow{"mode0_has_no_5khz_raster",
                    {"--raster", "5", "145.6125"},
                    2,
                    "",
                    "gibt es im Modus 2m / 70cm nicht"},
        ContractRow{
            "index_beyond_32_bits", {"--modus", "99999999999", "145", "0", "0"}, 2, "", "zu groß"},
        ContractRow{"index_far_beyond_64_bits",
                    {"--zf", "999999999999999999999999", "145.62"},
                    2,
                    "",
                    "zu groß"},
        ContractRow{"separator_of_two_characters",
                    {"--separator", ",,", "145", "0", "0"},
                    2,
                    "",
                    "nicht genau ein Zeichen"},
        ContractRow{"empty_separator",
                    {"--separator", "", "145", "0", "0"},
                    2,
                    "",
                    "nicht genau ein Zeichen"},
        ContractRow{"odd_raster_index_reaches_the_computation",
                    {"--raster", "7", "145", "0", "0"},
                    1,
                    kRasterError,
                    ""},
        ContractRow{"lowest_raster_index",
                    {"--raster", "-2147483648", "145", "0", "0"},
                    1,
                    kRasterError,
                    ""},
        ContractRow{"lowest_mode_index_counts_as_mode0",
                    {"--modus", "-2147483648", "--raster", "0", "145", "612", "5"},
                    0,
                    "TX\t" + kExample1Tx,
                    ""},
        ContractRow{"invalid_utf8_mhz_text",
                    {"--", "\xff\xfe", "0", "0"},
                    3,
                    "",
                    "ist keine ganze Zahl von 0 bis 500"},
        ContractRow{"invalid_utf8_separator",
                    {"--separator", "\xff", "145", "abc", "0"},
                    3,
                    "",
                    "keine Zahl"},
        ContractRow{"very_long_mhz_text", {"--", kLongMhz, "0", "0"}, 3, "", ""},
        ContractRow{"version_from_the_build",
                    {"--version"},
                    0,
                    "diodenmatrix-cli " DIODENMATRIX_VERSION "\n",
                    ""},
        ContractRow{"german_help", {"--help"}, 0, "Aufruf: diodenmatrix-cli", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Friendly names are the indexes --------------------------------------------------------------

struct NameRow {
    const char* name;
    // Two complete argument lists for the same calculation, one spelled with names and one with
    // indexes. The second may leave out an option whose default is meant.
    Args byName;
    Args byIndex;
};

void PrintTo(const NameRow& r, std::ostream* os) {
    PrintRow(os, r.name)("byName", r.byName)("byIndex", r.byIndex);
}

class FriendlyNames : public testing::TestWithParam<NameRow> {};

// Compares two runs with each other instead of with fixed codes; the codes themselves are covered
// by the examples above.
TEST_P(FriendlyNames, GiveTheSameResultAsTheIndexes) {
    const CliRun byName = runCli(GetParam().byName);
    const CliRun byIndex = runCli(GetParam().byIndex);
    // Both runs must succeed before they are compared. Two failed runs would both print nothing
    // and so look equal.
    ASSERT_EQ(byName.exitCode, 0) << byName.err;
    ASSERT_EQ(byIndex.exitCode, 0) << byIndex.err;
    EXPECT_EQ(byName.out, byIndex.out);
}

// Together the rows fix the mapping. Relay -0.6, -4.6, -9.8 and -7.6 are 1 to 4 in that order, and
// intermediate frequency 21.4 is 0 and 10.7 is 1. Mode names work in either case, numbers take a
// point or a comma, and a "kHz" may follow the raster. A relay value starting with a minus is
// accepted both as the next argument and after "=". 2m and 70cm are both mode 0, which is also the
// default.
INSTANTIATE_TEST_SUITE_P(
    Cli, FriendlyNames,
    testing::Values(
        NameRow{"kf81_6_25kHz_10_7",
                {"--modus", "kf81", "--raster", "6.25", "--zf", "10.7", "29.00625"},
                {"--modus", "1", "--raster", "1", "--zf", "1", "29.00625"}},
        NameRow{"KF83_5kHz_minus_9_8",
                {"--modus", "KF83", "--raster", "5 kHz", "--relais", "-9,8", "84.015"},
                {"--modus", "2", "--raster", "0", "--relais", "3", "84.015"}},
        NameRow{"2m_12_5kHz_21_4",
                {"--modus", "2m", "--raster", "12,5", "--zf", "21.4", "145.6125"},
                {"--modus", "0", "--raster", "0", "--zf", "0", "145.6125"}},
        NameRow{"70cm_20kHz_minus_7_6",
                {"--modus", "70cm", "--raster", "20", "--relais", "-7.6", "433.5"},
                {"--raster", "1", "--relais", "4", "433.5"}},
        NameRow{"minus_600kHz", {"--relais", "-0.6", "145.6"}, {"--relais", "1", "145.6"}},
        NameRow{"minus_4_6MHz", {"--relais=-4.6", "145.6"}, {"--relais", "2", "145.6"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- One frequency, split as it is typed -----------------------------------------------------

struct SplitRow {
    const char* name;
    // Given to both runs, so mode, raster and separator are the same and only the form of the
    // frequency differs.
    Args options;
    std::string frequency;
    // What a user would type into the MHz, kHz and Hz fields for this frequency, without leading
    // zeros.
    Args fields;
};

void PrintTo(const SplitRow& r, std::ostream* os) {
    PrintRow(os, r.name)("options", r.options)("frequency", r.frequency)("fields", r.fields);
}

class FrequencySplit : public testing::TestWithParam<SplitRow> {};

// The one-frequency form must be nothing but another way to fill the three fields, so the complete
// JSON of both runs has to match.
TEST_P(FrequencySplit, GivesTheSameResultAsTheThreeFields) {
    const SplitRow& row = GetParam();
    Args oneFrequency = row.options;
    oneFrequency.push_back("--json");
    // Copied before the frequency is appended. Later it would carry the frequency as a fourth
    // value beside the three fields.
    Args threeFields = oneFrequency;
    oneFrequency.push_back(row.frequency);
    threeFields.push_back("--");
    threeFields.insert(threeFields.end(), row.fields.begin(), row.fields.end());
    const CliRun split = runCli(oneFrequency);
    const CliRun typed = runCli(threeFields);
    ASSERT_EQ(split.exitCode, 0) << split.err;
    ASSERT_EQ(typed.exitCode, 0) << typed.err;
    EXPECT_EQ(split.out, typed.out);
}

// The first three decimals are the kHz and the rest is the Hz field as typed. 145.6125 gives 145,
// 612 and 5; 29.00625 gives 29, 6 and 25, where 25 means 250 Hz; 29.0125 gives 29, 12 and 5, where
// 5 means 500 Hz. Trailing zeros add nothing, so 145.612500 is still 5. 500 itself is the highest
// value allowed.
INSTANTIATE_TEST_SUITE_P(
    Cli, FrequencySplit,
    testing::Values(
        SplitRow{"mode0_point", {"--raster", "0"}, "145.6125", {"145", "612", "5"}},
        SplitRow{
            "mode0_comma", {"--raster", "0", "--separator", ","}, "145,6125", {"145", "612", "5"}},
        SplitRow{"mode0_leading_zero_and_trailing_zeros",
                 {"--raster", "0"},
                 "0145.612500",
                 {"145", "612", "5"}},
        SplitRow{"mode0_whole_mhz", {}, "144", {"144", "0", "0"}},
        SplitRow{"kf81_two_digit_10Hz_count",
                 {"--modus", "1", "--raster", "1", "--zf", "1"},
                 "29.00625",
                 {"29", "6", "25"}},
        SplitRow{
            "kf81_100Hz_digit", {"--modus", "1", "--raster", "1"}, "29.0125", {"29", "12", "5"}},
        SplitRow{"kf83_750Hz", {"--modus", "2", "--raster", "1"}, "84.01875", {"84", "18", "75"}},
        SplitRow{"top_of_the_band", {}, "500", {"500", "0", "0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A single frequency that the three fields could not express, or that is no frequency at all.
struct UntypeableRow {
    const char* name;
    Args options;
    std::string frequency;
    // A piece of the message that belongs to this cause alone among its neighbours, so a refusal
    // for the wrong reason fails too.
    std::string reason;
};

void PrintTo(const UntypeableRow& r, std::ostream* os) {
    PrintRow(os, r.name)("options", r.options)("frequency", r.frequency)("reason", r.reason);
}

class UntypeableFrequency : public testing::TestWithParam<UntypeableRow> {};

TEST_P(UntypeableFrequency, IsInputErrorThatSaysWhy) {
    const UntypeableRow& row = GetParam();
    Args args = row.options;
    // Without "--" the row "-145.6125" would be read as an unknown option and end with 2 instead
    // of 3.
    args.push_back("--");
    args.push_back(row.frequency);
    const CliRun run = runCli(args);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(row.reason), std::string::npos) << run.err;
}

// Mode 0 has one digit of 100 Hz up to 5, so 145.61251 is too fine and 145.6126 would need a 6.
// The KF modes go down to 10 Hz: 29.000625 is 625 Hz and no multiple of 10, 29.00085 would need
// 85, above the limit of 75, and 29.00002 is 20 Hz, whose digits 02 would be the plain number 2 in
// the field. The remaining rows break the upper limit, the number of decimals or the form of the
// number.
INSTANTIATE_TEST_SUITE_P(
    Cli, UntypeableFrequency,
    testing::Values(
        UntypeableRow{"mode0_below_100Hz", {"--raster", "0"}, "145.61251", "100-Hz-Stelle"},
        UntypeableRow{"mode0_600Hz", {"--raster", "0"}, "145.6126", "nur von 0 bis 5"},
        UntypeableRow{"kf81_single_Hz", {"--modus", "1"}, "29.000625", "10-Hz-Schritten"},
        UntypeableRow{"kf81_20Hz", {"--modus", "1"}, "29.00002", "10 bis 90 Hz"},
        UntypeableRow{"kf83_850Hz", {"--modus", "2"}, "29.00085", "nur bis 75"},
        UntypeableRow{"above_500MHz", {}, "500.0125", "über 500 MHz"},
        UntypeableRow{"finer_than_1Hz", {}, "145.1234567", "sechs Nachkommastellen"},
        UntypeableRow{"negative", {}, "-145.6125", "keine Frequenz"},
        UntypeableRow{"two_points", {}, "145.6.125", "keine Frequenz"},
        UntypeableRow{
            "point_and_comma", {"--separator", ","}, "1,145.6125", "zwei Dezimaltrennzeichen"},
        UntypeableRow{"word", {}, "zwei", "keine Frequenz"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Decimal separator and locale ----------------------------------------------------------------

struct LocaleRow {
    const char* name;
    // Only the locale variables the row is about; an empty map is the case where none is given.
    Env environment;
    std::string separator; // the default separator the program must take from it
};

void PrintTo(const LocaleRow& r, std::ostream* os) {
    PrintRow(os, r.name)("environment", r.environment)("separator", r.separator);
}

class DefaultSeparator : public testing::TestWithParam<LocaleRow> {};

// The channels decode lists show the separator in use.
TEST_P(DefaultSeparator, ComesFromLcAllThenLcNumericThenLang) {
#ifdef _WIN32
    // GTEST_SKIP() returns from the test, so nothing after it runs on Windows.
    GTEST_SKIP() << "Windows: the separator of the region settings (the test below)";
#endif
    // No --separator is passed, so the separator in the printed channels can come only from the
    // environment. The pin symbols are those of the 145.6125 MHz example, which also fit 465.6125
    // MHz.
    const CliRun run = runCli({"decode", "11xx212331x2131x"}, GetParam().environment);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("beide passen zu 145" + GetParam().separator + "6125, 465" +
                           GetParam().separator + "6125 MHz"),
              std::string::npos)
        << run.out;
}

// Each row with two variables gives them different separators, so the result shows which one won:
// LC_ALL=C keeps the point although LANG is German, and a German LC_NUMERIC beats an English LANG.
// The Arabic separator takes two bytes in UTF-8, so the program has to treat it as one character,
// not one byte.
INSTANTIATE_TEST_SUITE_P(
    Cli, DefaultSeparator,
    testing::Values(
        LocaleRow{"nothing_set", {}, "."},
        LocaleRow{"lc_all_german", {{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "C"}}, ","},
        LocaleRow{"lc_all_c_over_german_lang", {{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, "."},
        LocaleRow{
            "lc_numeric_over_lang", {{"LC_NUMERIC", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}}, ","},
        LocaleRow{"lang_alone", {{"LANG", "de_DE.UTF-8"}}, ","},
        LocaleRow{"posix", {{"LC_ALL", "POSIX"}, {"LANG", "de_DE.UTF-8"}}, "."},
        LocaleRow{"arabic_decimal_separator", {{"LANG", "ar_EG.UTF-8"}}, "\u066B"}),
    [](const auto& info) { return std::string(info.param.name); });

// On Windows the default is the user's decimal separator of the region settings, which Wine
// takes from the locale the tests start it in: a German Windows reads "145,5".
TEST(DefaultSeparator, OnWindowsComesFromTheRegionSettings) {
#ifndef _WIN32
    GTEST_SKIP() << "Windows only";
#else
    // Read from the system at run time, so the test holds under any region setting and not just a
    // German one.
    const std::string separator = QLocale::system().decimalPoint().toStdString();
    const CliRun run = runCli({"decode", "11xx212331x2131x"}, {});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("beide passen zu 145" + separator + "6125"), std::string::npos)
        << run.out;
    // Input must accept the same separator that the output shows. Start and end are equal, so the
    // table covers a single frequency, and only its success is checked.
    const CliRun table =
        runCli({"table", "--from", "145" + separator + "5", "--to", "145" + separator + "5"}, {});
    EXPECT_EQ(table.exitCode, 0) << table.err;
#endif
}

struct IndependenceRow {
    const char* name;
    Env environment;
    // Appended after "--json --raster 0", so a row may add further options, a "--" and either form
    // of the frequency, but all must mean 145.6125 MHz.
    Args args;
};

void PrintTo(const IndependenceRow& r, std::ostream* os) {
    PrintRow(os, r.name)("environment", r.environment)("args", r.args);
}

class SeparatorAndLocale : public testing::TestWithParam<IndependenceRow> {};

// Locale and separator may change how a number is read, never the result: each row must give the
// same three code words.
TEST_P(SeparatorAndLocale, LeaveTheCodeWordsAlone) {
    Args args{"--json", "--raster", "0"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const CliRun run = runCli(args, GetParam().environment);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject json = jsonOf(run);
    EXPECT_EQ(str(json, "tx_code"), kExample1Tx);
    EXPECT_EQ(str(json, "rx_code"), kExample1Rx);
    EXPECT_EQ(str(json, "pin_symbols"), kExample1Pins);
}

// LC_ALL takes precedence over LC_NUMERIC and LANG, so this one variable settles the locale of the
// run.
const Env kGerman{{"LC_ALL", "de_DE.UTF-8"}};
const Env kC{{"LC_ALL", "C"}};

// The German rows accept both "145,6125" and "145.6125", so the point works beside the locale's
// comma. The later rows set --separator against the environment, which shows that the option wins
// over the locale.
INSTANTIATE_TEST_SUITE_P(
    Cli, SeparatorAndLocale,
    testing::Values(
        IndependenceRow{"german_fields", kGerman, {"--", "145", "612", "5"}},
        IndependenceRow{"german_frequency_comma", kGerman, {"145,6125"}},
        IndependenceRow{"german_frequency_point", kGerman, {"145.6125"}},
        IndependenceRow{"german_fraction_with_comma", kGerman, {"--", "145", "612,0", "5"}},
        IndependenceRow{"c_fields", kC, {"--", "145", "612", "5"}},
        IndependenceRow{"c_frequency", kC, {"145.6125"}},
        IndependenceRow{
            "german_with_point_separator", kGerman, {"--separator", ".", "--", "145", "612", "5"}},
        IndependenceRow{"c_with_comma_separator", kC, {"--separator", ",", "145,6125"}},
        IndependenceRow{"arabic_separator",
                        kC,
                        {"--separator", "\u066B",
                         "145\u066B"
                         "6125"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The German rows above prove something only when the C library really switches to German.
// Windows' C library names its German locale itself and needs no locale folder.
TEST(SeparatorAndLocale, GermanLocaleIsRealWhereTheTestMadeOne) {
    // The variable names a folder with a locale made for the tests. If it is not set, a missing
    // German locale is no failure and the test is skipped.
    if (!std::getenv("DIODENMATRIX_TEST_LOCPATH"))
        GTEST_SKIP() << "no localedef: the German rows ran with the C library's fallback locale";
#ifdef _WIN32
    ASSERT_NE(std::setlocale(LC_NUMERIC, "German_Germany.1252"), nullptr);
#else
    // Must be set before setlocale(), since the C library looks there when it loads the locale.
    qputenv("LOCPATH", qgetenv("DIODENMATRIX_TEST_LOCPATH"));
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
#endif
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    // The locale belongs to the whole process, so it is set back for the tests that run after this
    // one.
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace
