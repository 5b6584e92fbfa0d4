// What the command line says when a call goes wrong: usage lines that work as printed, hints
// for the common slips, one exit status for every number that cannot be used, a separator
// refused before it can split a number, and arguments quoted short and without raw control
// characters.

#include "run_cli.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// --- Every usage line of every help runs as printed ----------------------------------------

// The placeholders of a usage line, filled with a channel on the default 20 kHz raster; files
// go to folder, where channels.txt holds a channel list.
// The export's file: SVG where the build writes it, else PDF.
const QString kSheetFile =
    DIODENMATRIX_SVG ? QStringLiteral("plan.svg") : QStringLiteral("plan.pdf");

// Turns one printed usage line into arguments that can run. The program name and "[Optionen]" are
// dropped and brackets are taken off, so optional parts are all passed: a printed "[--step KHZ]"
// would become "--step" and "20". The three fields 145, 620 and 0 name the same channel as the
// single 145.62, which is 7281 steps of 20 kHz.
Args filledUsage(const QString& line, const QDir& folder) {
    Args args;
    // The token before this one, as printed and not as filled in, so that an option can decide
    // what its value becomes.
    QString previous;
    for (QString token : line.split(u' ', Qt::SkipEmptyParts)) {
        if (token == u"diodenmatrix-cli" || token == u"[Optionen]")
            continue;
        // An optional part of several words has its opening bracket on the first token and its
        // closing one on the last, so each end is looked at separately. "[--]" is left whole
        // because it is recognised as such below.
        if (token.startsWith(u'[') && token != u"[--]")
            token.remove(0, 1);
        if (token.endsWith(u']') && token != u"[--]")
            token.chop(1);
        // A token that matches nothing below, such as a command or option name, is passed on as it
        // stands.
        QString value = token;
        // The order of the cases matters: the option in front is asked before the placeholder
        // itself. A MHZ after --from has to become 145.6 and not the 145 of the MHz field, and
        // --to gets 145.64, which makes a short range of three channels in steps of 20 kHz.
        if (token == u"[--]")
            value = QStringLiteral("--");
        else if (previous == u"--from")
            value = QStringLiteral("145.6");
        else if (previous == u"--to")
            value = QStringLiteral("145.64");
        else if (previous == u"--step")
            value = QStringLiteral("20");
        else if (previous == u"--output")
            value = folder.filePath(
                token.endsWith(QStringLiteral(".pdf")) ? QStringLiteral("plan.pdf") : kSheetFile);
        else if (previous == u"--channels")
            value = folder.filePath(QStringLiteral("channels.txt"));
        else if (token == u"MHZ")
            value = QStringLiteral("145");
        else if (token == u"KHZ")
            value = QStringLiteral("620");
        else if (token == u"HZ")
            value = QStringLiteral("0");
        else if (token == u"FREQUENZ" || token == u"FREQUENZ...")
            value = QStringLiteral("145.62");
        else if (token == u"PINS")
            value = QStringLiteral("11xx212331x2131x");
        args.push_back(value.toStdString());
        // Stores the token after its bracket was removed; with "[--step" kept here, the value
        // behind it would not be recognised.
        previous = token;
    }
    return args;
}

// The lines that start with "Aufruf:" and the ones indented below it.
QStringList usageLines(const std::string& help) {
    QStringList lines;
    bool inUsage = false;
    for (const QString& line : QString::fromStdString(help).split(u'\n')) {
        // The prefix has eight characters with its blank, and mid(8) leaves the command alone.
        if (line.startsWith(QStringLiteral("Aufruf: "))) {
            inUsage = true;
            lines.append(line.mid(8).trimmed());
        } else if (inUsage && line.startsWith(QStringLiteral("       diodenmatrix-cli"))) {
            lines.append(line.trimmed());
        } else {
            // Any other line closes the block, so commands indented further down the help, for
            // instance as examples, are not taken for usage lines.
            inUsage = false;
        }
    }
    return lines;
}

// The parameter is the argument list that prints one help text; both tests below run for each of
// them.
class UsageLines : public testing::TestWithParam<Args> {};

// Closes the gap between help text and parser: whatever the help prints as a call is filled in and
// must end with exit status 0.
TEST_P(UsageLines, RunAsPrinted) {
    const CliRun help = runCli(GetParam());
    ASSERT_EQ(help.exitCode, 0) << help.err;
    const QStringList lines = usageLines(help.out);
    // Without this a help whose usage block is no longer recognised would pass, since the loop
    // below would have nothing to run.
    ASSERT_FALSE(lines.isEmpty()) << help.out;
    QTemporaryDir dir;
    QFile channels(dir.filePath(QStringLiteral("channels.txt")));
    ASSERT_TRUE(channels.open(QIODevice::WriteOnly));
    // Both channels lie on the default raster (7281 and 7282 steps of 20 kHz), so a command
    // reading the list has no row to leave out and can end with 0. One has a name, the other none.
    channels.write("145.62 Kanal\n145.64\n");
    // Closed before the first run, so that the commands find the whole list and not an empty file.
    channels.close();
    for (const QString& line : lines) {
        const Args args = filledUsage(line, QDir(dir.path()));
        std::string shown;
        // Only for the failure message, which shows the filled-in call beside the printed line.
        for (const std::string& arg : args)
            shown += arg + ' ';
        const CliRun run = runCli(args);
        // Does not stop at the first failure, so one run names each usage line that does not work.
        EXPECT_EQ(run.exitCode, 0)
            << line.toStdString() << "\n  ran as: " << shown << "\n  err: " << run.err;
    }
}

// An 80-column console breaks a line of 80 characters or more in the middle of a word.
TEST_P(UsageLines, FitAConsoleOf80Columns) {
    const CliRun help = runCli(GetParam());
    ASSERT_EQ(help.exitCode, 0) << help.err;
    // Counted on the QString and not on the bytes, so an "ü" is one column although UTF-8 needs
    // two bytes for it.
    for (const QString& line : QString::fromStdString(help.out).split(QLatin1Char('\n')))
        EXPECT_LE(line.size(), 79) << line.toStdString();
}

// A new command needs its entry here, or its help goes unchecked.
INSTANTIATE_TEST_SUITE_P(Cli, UsageLines,
                         testing::Values(Args{"--help"}, Args{"decode", "--help"},
                                         Args{"table", "--help"}, Args{"export", "--help"},
                                         Args{"book", "--help"}),
                         [](const auto& info) {
                             // Test names may not hold dashes, so the list with only "--help" gets
                             // a word of its own; the others are named after their command.
                             return info.param.size() == 1 ? std::string("calculation")
                                                           : info.param.front();
                         });

// --- Hints for the common slips, and each command's own help --------------------------------

struct HintRow {
    const char* name;
    Args args;
    // In these rows 2 stands for a call that is put together wrongly and 3 for a value that cannot
    // be used as a number.
    int exitCode;
    // Each part is searched for on its own; their order in the message is not checked.
    std::vector<std::string> errContains;
};

// Shows just the row's name when a test fails; the failed checks print the message themselves.
void PrintTo(const HintRow& row, std::ostream* os) {
    *os << row.name;
}

// The plain TEST further down shares this suite name but not this class: it has no row, so
// GetParam() is not available there.
class Hints : public testing::TestWithParam<HintRow> {};

// Standard output must stay empty in all rows, so that a script reading it gets no partial result
// from a failed call.
TEST_P(Hints, SayWhatToDoInstead) {
    const HintRow& row = GetParam();
    const CliRun run = runCli(row.args);
    EXPECT_EQ(run.exitCode, row.exitCode) << run.err;
    EXPECT_EQ(run.out, "");
    for (const std::string& part : row.errContains)
        EXPECT_NE(run.err.find(part), std::string::npos) << part << "\nin: " << run.err;
}

// Before "--" an argument such as -145 is parsed as an option, after it --output is just another
// argument. In "export -- 145.62 --output plan.svg" that makes three arguments, as many as the
// fields MHZ, KHZ and HZ, so the count alone would not reveal the slip and the message has to. In
// the row with --relais the -0.6 is taken as the option's value, so only --frequenz is unknown.
// "kf81" likewise belongs to --modus, and the misspelt command is the word after it.
INSTANTIATE_TEST_SUITE_P(
    Cli, Hints,
    testing::Values(
        HintRow{"negative_mhz_before_dashes",
                {"-145", "612", "5"},
                2,
                {"Unbekannte Option: -145.", "Negative Zahlen stehen nach --",
                 "Hilfe: diodenmatrix-cli --help"}},
        HintRow{"negative_mhz_of_the_export",
                {"export", "--output", "plan.svg", "-145", "612", "5"},
                2,
                {"Unbekannte Option: -145.", "Negative Zahlen stehen nach --",
                 "Hilfe: diodenmatrix-cli export --help"}},
        HintRow{"negative_option_value_is_no_stray_number",
                {"--relais", "-0.6", "--frequenz", "145.62"},
                2,
                {"Unbekannte Option: --frequenz"}},
        HintRow{"misspelt_command",
                {"decod", "11xx212331x2131x"},
                2,
                {"Unbekannter Befehl: decod\n", "decode", "table", "export", "ohne Befehl rechnet",
                 "Hilfe: diodenmatrix-cli --help"}},
        HintRow{"misspelt_command_after_options",
                {"--modus", "kf81", "tabel", "--from", "29"},
                2,
                {"Unbekannter Befehl: tabel\n"}},
        HintRow{"decode_points_to_its_help",
                {"decode", "--json"},
                2,
                {"decode erwartet genau eine Folge", "Hilfe: diodenmatrix-cli decode --help"}},
        HintRow{"table_points_to_its_help",
                {"table", "--from", "144"},
                2,
                {"braucht --from und --to", "Hilfe: diodenmatrix-cli table --help"}},
        HintRow{"table_number_points_to_its_help",
                {"table", "--from", "abc", "--to", "145"},
                3,
                {"--from: 'abc'", "Hilfe: diodenmatrix-cli table --help"}},
        HintRow{"export_points_to_its_help",
                {"export", "145.62"},
                2,
                {"braucht --output", "Hilfe: diodenmatrix-cli export --help"}},
        HintRow{"book_points_to_its_help",
                {"book", "--channels", "liste.txt"},
                2,
                {"book braucht --output DATEI.pdf", "Hilfe: diodenmatrix-cli book --help"}},
        HintRow{"misspelt_book",
                {"bock", "--output", "x.pdf"},
                2,
                {"Unbekannter Befehl: bock\n", "book"}},
        HintRow{"decode_raster_comes_from_the_flag_pin",
                {"decode", "--raster", "12.5", "11xx212331x2131x"},
                2,
                {"Rasterflag", "Pin 28 bei 2m / 70cm, Pin 20 bei KF81/KF83",
                 "Hilfe: diodenmatrix-cli decode --help"}},
        HintRow{"export_output_after_dashes",
                {"export", "--", "-145", "612", "5", "--output", "plan.svg"},
                2,
                {"nicht 5 Angaben", "'--output' steht nach -- und zählt darum als Angabe",
                 "Optionen gehören vor --"}},
        HintRow{"export_output_after_dashes_in_place_of_the_fields",
                {"export", "--", "145.62", "--output", "plan.svg"},
                2,
                {"export braucht --output", "'--output' steht nach --"}},
        HintRow{"decode_only_an_option_after_dashes",
                {"decode", "--", "--json"},
                2,
                {"'--json' steht nach --", "Hilfe: diodenmatrix-cli decode --help"}},
        HintRow{"decode_option_after_dashes",
                {"decode", "--", "--json", "11xx212331x2131x"},
                2,
                {"nicht 2 Angaben", "'--json' steht nach --"}},
        HintRow{"option_after_dashes_in_a_field",
                {"--", "145", "--json", "5"},
                3,
                {"KHZ: '--json' ist keine Zahl", "'--json' steht nach --"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A negative field after "--" is a number, not an option: no hint about options there.
TEST(Hints, NegativeFieldsAfterDashesNeedNone) {
    // "-12x" starts with a dash and is not a number, so it fails like any bad field with 3. The
    // digit after the dash tells it from a misplaced option such as --json.
    const CliRun run = runCli({"--", "145", "-12x", "0"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err.find("steht nach --"), std::string::npos) << run.err;
}

// --- A bad separator is refused first, by every command -------------------------------------

struct SeparatorRow {
    const char* name;
    Args args;
};

void PrintTo(const SeparatorRow& row, std::ostream* os) {
    *os << row.name;
}

// The rows need only a name and a call, because the expected result is the same for all of them.
class BadSeparator : public testing::TestWithParam<SeparatorRow> {};

// Several calls have a second fault, such as a missing --output or "abc" as a field. The separator
// must still be the one reported, since the fields cannot be read reliably before it is settled.
TEST_P(BadSeparator, IsRefusedBeforeAnythingElse) {
    const CliRun run = runCli(GetParam().args);
    EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
    EXPECT_EQ(run.out, "");
    // With 0 as the start position rfind() looks only at the beginning, so this is a "starts with"
    // check: no other message may come first.
    EXPECT_EQ(run.err.rfind("--separator: ", 0), 0u) << run.err;
}

// The refused characters could be part of a number themselves: in 14556125 a separator 5 would
// also be a digit, "e" is the exponent mark of 6e2, and plus and minus are signs. U+0665 is a
// digit outside ASCII, so a test for 0 to 9 would miss it. Rows named "before" combine the bad
// separator with another fault.
INSTANTIATE_TEST_SUITE_P(
    Cli, BadSeparator,
    testing::Values(
        SeparatorRow{"digit_would_split_the_frequency", {"--separator=5", "14556125"}},
        SeparatorRow{"digit_with_three_fields", {"--separator", "1", "--", "145", "612", "5"}},
        SeparatorRow{"minus", {"--separator", "-", "145.62"}},
        SeparatorRow{"plus", {"--separator", "+", "145.62"}},
        SeparatorRow{"exponent", {"--separator", "e", "--", "145", "6e2", "0"}},
        SeparatorRow{"blank", {"--separator", " ", "145.62"}},
        SeparatorRow{"tab", {"--separator", "\t", "145.62"}},
        SeparatorRow{"arabic_indic_digit", {"--separator", "\u0665", "145.62"}},
        SeparatorRow{"before_the_count_of_fields", {"--separator", "5"}},
        SeparatorRow{"before_the_fields", {"--separator", "5", "--", "145", "abc", "0"}},
        SeparatorRow{"decode", {"decode", "--separator", "5", "11xx212331x2131x"}},
        SeparatorRow{"decode_before_the_pins", {"decode", "--separator", "5"}},
        SeparatorRow{"table", {"table", "--separator", "5", "--from", "145", "--to", "146"}},
        SeparatorRow{"table_before_from_and_to", {"table", "--separator", "5"}},
        SeparatorRow{"export", {"export", "--separator", "5", "--output", "x.svg", "145.62"}},
        SeparatorRow{"export_before_the_output", {"export", "--separator", "5", "145.62"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Exponent underflow reads as the smallest values do -------------------------------------

TEST(FieldNumbers, UnderflowCountsLikeTheSmallestDouble) {
    // Indexes into the list below, where "--json" is 0, "--" is 1 and "145" is 2.
    for (const std::size_t field : {3u, 4u}) { // the kHz and the Hz field
        // Built afresh for each field, so the kHz field has its 620 back when the Hz field is
        // tried.
        Args fields{"--json", "--", "145", "620", "0"};
        // The smallest positive double, written so that it can still be read. Its result is the
        // yardstick for the texts below, which are too small for a double.
        fields[field] = "4.9e-324";
        const CliRun smallest = runCli(fields);
        // Stops if the yardstick itself fails, because comparing with its empty output would prove
        // nothing.
        ASSERT_EQ(smallest.exitCode, 0) << smallest.err;
        // One tiny value from each side of zero, and one whose exponent is far beyond the range of
        // a double. The negative one is read as a field because it stands after "--".
        for (const char* tiny : {"1e-400", "-1e-400", "0.1e-99999"}) {
            fields[field] = tiny;
            const CliRun run = runCli(fields);
            EXPECT_EQ(run.exitCode, 0) << tiny << ": " << run.err;
            // The whole JSON output must be equal, so neither the sign nor the spelling of the
            // tiny value may leave a trace in it.
            EXPECT_EQ(run.out, smallest.out) << tiny;
        }
    }
}

// --- Arguments in messages: short, and no raw control characters ----------------------------

struct QuotingRow {
    const char* name;
    Args args;
    int exitCode;
    std::string errContains; // the escaped or shortened argument as the message shows it
};

void PrintTo(const QuotingRow& row, std::ostream* os) {
    *os << row.name;
}

// Each row puts a very long argument or one with control characters in a different place, since
// each place has its own message.
class ArgumentsInMessages : public testing::TestWithParam<QuotingRow> {};

// The general rules hold for every row: a short message, no raw control bytes, valid UTF-8. The
// row adds the exact form in which its argument must appear.
TEST_P(ArgumentsInMessages, AreShortAndEscaped) {
    const QuotingRow& row = GetParam();
    const CliRun run = runCli(row.args);
    // Failure texts are cut to 500 bytes, because a message that was not shortened would pour more
    // than 100,000 characters into the log.
    EXPECT_EQ(run.exitCode, row.exitCode) << run.err.substr(0, 500);
    // Counted in bytes and for the whole of standard error, so the hint and help lines around the
    // argument are included.
    EXPECT_LT(run.err.size(), 600u) << run.err.substr(0, 500);
    // The cast matters: where char is signed, the bytes of "ü" or "…" are negative and would count
    // as control characters. The C1 controls U+0080 to U+009F are two bytes above 0x7F in UTF-8
    // and pass here; the row with U+009B checks their escape instead.
    for (const char c : run.err)
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n')
            << "raw control character " << int(c);
    // Shortening by bytes could cut a character in half and leave text that is no longer UTF-8.
    EXPECT_TRUE(isUtf8(run.err));
    EXPECT_NE(run.err.find(row.errContains), std::string::npos) << run.err.substr(0, 500);
}

// The longest single argument Linux passes on: 128 KiB with its terminating zero. Windows
// limits the whole command line to 32,767 characters.
#ifdef _WIN32
constexpr std::size_t kHugeLength = 30 * 1024;
#else
// 131,071 characters and the terminating zero fill the 131,072 bytes exactly; one more and the
// call would not start. The Windows value of 30,720 leaves 2,047 characters for the program's path
// and the other arguments.
constexpr std::size_t kHugeLength = 128 * 1024 - 1;
#endif
// Digits only, so it reads as a number and is refused for its size or its place in the call, not
// for its spelling.
const std::string kHuge(kHugeLength, '9');
// Letters only, for the places that expect a word: a command, a mode or an option name.
const std::string kHugeWord(kHugeLength, 'a');
// A long argument shows its beginning and end around one ellipsis, about 80 characters.
const std::string kHugeShown = "'" + std::string(40, '9') + "…" + std::string(39, '9') + "'";

INSTANTIATE_TEST_SUITE_P(
    Cli, ArgumentsInMessages,
    testing::Values(
        QuotingRow{"huge_mhz_text", {"--", kHuge, "620", "0"}, 3, "'" + std::string(40, '9') + "…"},
        QuotingRow{"huge_frequency", {"--", kHuge}, 3, "FREQUENZ: " + kHugeShown},
        QuotingRow{"huge_khz", {"--", "145", kHuge, "0"}, 3, "KHZ: " + kHugeShown},
        QuotingRow{"huge_unknown_option",
                   {"--" + kHugeWord.substr(2), "145.62"},
                   2,
                   "Unbekannte Option: --" + std::string(40, 'a') + "…"},
        QuotingRow{"huge_unknown_command", {kHugeWord}, 2, "Unbekannter Befehl: aaaa"},
        QuotingRow{"huge_mode_name", {"--modus", kHugeWord, "145.62"}, 2, "--modus: 'aaaa"},
        QuotingRow{"huge_table_leftover",
                   {"table", "--from", "144", "--to", "145", "--", kHuge},
                   2,
                   "übrig ist " + kHugeShown},
        QuotingRow{"esc_in_the_mhz_text",
                   {"--", "\x1b[2J145", "620", "0"},
                   3,
                   "MHZ: '\\x1B[2J145' ist keine ganze Zahl"},
        QuotingRow{"esc_and_bell_in_a_mode_name",
                   {"--modus", "\x1b]0;Titel\x07", "145.62"},
                   2,
                   "--modus: '\\x1B]0;Titel\\x07'"},
        QuotingRow{"newline_in_a_frequency", {"--", "145\n.62"}, 3, "FREQUENZ: '145\\n.62'"},
        QuotingRow{"c1_control_in_a_field", {"--", "145", "6\u009b2", "0"}, 3, "'6\\u009B2'"},
        QuotingRow{"esc_in_the_output_path",
                   {"export", "--output", "\x1b[31mplan.jpg", "145.62"},
                   2,
                   "--output: '\\x1B[31mplan.jpg'"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
