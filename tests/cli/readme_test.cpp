// The command-line examples of README.md are what the program prints: each "$ " line of a code
// block is run (in a German locale, as the README shows it) and its output compared with the
// lines below it.

#include "run_cli.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct Example {
    std::string command; // as the README shows it, after "$ "
    std::string output;  // the lines below it, each with its line feed
};

void PrintTo(const Example& example, std::ostream* os) {
    *os << example.command;
}

std::vector<Example> readmeExamples() {
    QFile readme(QStringLiteral(DIODENMATRIX_README));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    std::vector<Example> examples;
    bool inBlock = false;
    Example* current = nullptr;
    for (const QString& line : QString::fromUtf8(readme.readAll()).split(u'\n')) {
        if (line.startsWith(QStringLiteral("```"))) {
            inBlock = !inBlock;
            current = nullptr;
        } else if (inBlock && line.startsWith(QStringLiteral("$ ")) &&
                   line.contains(QStringLiteral("diodenmatrix-cli"))) {
            examples.push_back({line.mid(2).toStdString(), {}});
            current = &examples.back();
        } else if (inBlock && current) {
            current->output += line.toStdString() + '\n';
        }
    }
    return examples;
}

class ReadmeExamples : public testing::TestWithParam<Example> {};

TEST_P(ReadmeExamples, PrintWhatTheReadmeShows) {
    const Example& example = GetParam();
    QTemporaryDir dir;
    std::vector<std::string> args;
    const QStringList words = QString::fromStdString(example.command).split(u' ');
    for (qsizetype i = 1; i < words.size(); ++i) { // words[0] names the program
        // A file the example writes goes to a scratch folder.
        const bool output = words.at(i - 1) == u"--output";
        args.push_back(output ? dir.filePath(words.at(i)).toStdString()
                              : words.at(i).toStdString());
    }
    const CliRun run = runCli(args, {{"LANG", "de_DE.UTF-8"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    if (!example.output.empty()) {
        EXPECT_EQ(run.out, example.output);
    }
}

INSTANTIATE_TEST_SUITE_P(Readme, ReadmeExamples, testing::ValuesIn(readmeExamples()));

TEST(Readme, HasCommandLineExamples) {
    EXPECT_GE(readmeExamples().size(), 3u) << "README.md not found or its examples not recognised";
}

} // namespace
