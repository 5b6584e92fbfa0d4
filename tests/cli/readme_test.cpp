// The command-line examples of README.md are what the program prints: each "$ " line of a code
// block is run (in a German locale, as the README shows it) and its output compared with the
// lines below it, standard error first (messages come before the closing line), up to a
// "$ echo $?" line whose next line is the exit status (0 when there is none). Files the README
// names are read from its folder; files an example writes go to a scratch folder.

#include "run_cli.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    int exitCode = 0;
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
    bool exitCodeNext = false;
    Example* current = nullptr;
    for (const QString& line : QString::fromUtf8(readme.readAll()).split(u'\n')) {
        if (exitCodeNext && current) {
            current->exitCode = line.toInt();
            exitCodeNext = false;
            current = nullptr;
        } else if (line.startsWith(QStringLiteral("```"))) {
            inBlock = !inBlock;
            current = nullptr;
        } else if (inBlock && current && line == u"$ echo $?") {
            exitCodeNext = true;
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
    const QDir readmeFolder = QFileInfo(QStringLiteral(DIODENMATRIX_README)).dir();
    std::vector<std::string> args;
    const QStringList words = QString::fromStdString(example.command).split(u' ');
    for (qsizetype i = 1; i < words.size(); ++i) { // words[0] names the program
        const QString& option = words.at(i - 1);
        if (option == u"--output")
            args.push_back(dir.filePath(words.at(i)).toStdString());
        else if (option == u"--channels")
            args.push_back(readmeFolder.filePath(words.at(i)).toStdString());
        else
            args.push_back(words.at(i).toStdString());
    }
    const CliRun run = runCli(args, {{"LANG", "de_DE.UTF-8"}});
    EXPECT_EQ(run.exitCode, example.exitCode) << run.err;
    if (!example.output.empty()) {
        // The scratch folder stands where the README names the file alone.
        QString printed = QString::fromStdString(run.err + run.out);
        printed.replace(dir.path() + u'/', QString());
        EXPECT_EQ(printed.toStdString(), example.output);
    }
}

INSTANTIATE_TEST_SUITE_P(Readme, ReadmeExamples, testing::ValuesIn(readmeExamples()));

TEST(Readme, HasCommandLineExamples) {
    EXPECT_GE(readmeExamples().size(), 3u) << "README.md not found or its examples not recognised";
}

} // namespace
