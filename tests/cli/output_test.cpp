// Standard output that cannot take the text: a full disk, a closed stream, a reader that has
// gone away, a file size limit. Every command must say so and end with exit status 4; a
// channel list cut short must never look finished.

#include "run_cli.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;
using Out = CliChild::Out;

const std::string kFailed = "Die Ausgabe lässt sich nicht schreiben: ";

struct CommandRow {
    const char* name;
    Args args; // "OUT" stands for an export file in a fresh folder
};

struct OutRow {
    const char* name;
    Out out;
    std::string reason;
};

void PrintTo(const CommandRow& row, std::ostream* os) {
    *os << row.name;
}

void PrintTo(const OutRow& row, std::ostream* os) {
    *os << row.name;
}

class UnwritableOutput : public testing::TestWithParam<std::tuple<CommandRow, OutRow>> {};

TEST_P(UnwritableOutput, EndsWithExit4AndAGermanReason) {
    const auto& [command, output] = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plan.svg"));
    Args args = command.args;
    for (std::string& arg : args)
        if (arg == "OUT")
            arg = file.toStdString();
    CliChild child;
    child.out = output.out;
    const CliRun run = runCli(args, {{"LC_ALL", "C"}}, child);
    EXPECT_EQ(run.exitCode, 4) << run.err;
    EXPECT_EQ(run.err, kFailed + output.reason + ".\n");
    if (command.args.back() == "OUT") {
        // The file itself is complete: only the line that names it could not be shown.
        QFile svg(file);
        ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
        EXPECT_TRUE(svg.readAll().trimmed().endsWith("</svg>"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cli, UnwritableOutput,
    testing::Combine(
        testing::Values(CommandRow{"calculation", {"--raster", "0", "145.6125"}},
                        CommandRow{"raster_error", {"--raster", "0", "145.6"}},
                        CommandRow{"json", {"--json", "--raster", "0", "145.6125"}},
                        CommandRow{"help", {"--help"}},
                        CommandRow{"decode", {"decode", "11xx212331x2131x"}},
                        CommandRow{"table_csv", {"table", "--csv", "--from", "145", "--to", "146"}},
                        CommandRow{"export_confirmation", {"export", "145.62", "--output", "OUT"}}),
        testing::Values(OutRow{"dev_full", Out::DevFull, "Auf dem Datenträger ist kein Platz mehr"},
                        OutRow{"closed", Out::Closed, "Die Ausgabe ist geschlossen"},
                        OutRow{"reader_gone", Out::ReaderGone,
                               "Das Programm, das die Ausgabe lesen sollte, liest nicht mehr "
                               "(Leitung geschlossen)"})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// A channel list that reaches the file size limit stops mid-row: exit 4 and a message, not a
// kill by SIGXFSZ and not exit 0 with a list that looks complete.
TEST(UnwritableOutput, FileSizeLimitCutsTheListAndSaysSo) {
    const Args table{"table", "--csv", "--from", "145", "--to", "146"};
    const CliRun whole = runCli(table);
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    constexpr rlim_t kLimit = 1000;
    ASSERT_GT(whole.out.size(), kLimit);

    CliChild child;
    child.fileSizeLimit = kLimit;
    const CliRun cut = runCli(table, {{"LC_ALL", "C"}}, child);
    EXPECT_NE(cut.exitCode, 128 + SIGXFSZ) << "killed by the file size limit";
    EXPECT_EQ(cut.exitCode, 4);
    EXPECT_EQ(cut.err,
              kFailed + "Die Datei würde größer, als die Grenze für Dateigrößen erlaubt.\n");
    EXPECT_EQ(cut.out, whole.out.substr(0, kLimit));
}

// Errors that print nothing on standard output keep their own exit status when it is closed.
TEST(UnwritableOutput, ErrorsWithoutOutputKeepTheirExitStatus) {
    CliChild closed;
    closed.out = Out::Closed;
    EXPECT_EQ(runCli({"--modus", "kf99", "145.62"}, {{"LC_ALL", "C"}}, closed).exitCode, 2);
    EXPECT_EQ(runCli({"--", "145", "abc", "0"}, {{"LC_ALL", "C"}}, closed).exitCode, 3);
}

} // namespace
