/*
 * Turns the --channels and --columns options into a ChannelList. The column text is parsed and
 * checked first, so a bad --columns ends in a usage error before the file is opened.
 * readChannelFile then does the reading and hands back a failure code together with the list; any
 * failure becomes an input error here, so callers only get a list that was read.
 */
#include "cli/channellist.h"

#include "cli/error.h"
#include "cli/output.h"
#include "plan/quoting.h"

#include <QCommandLineParser>

#include <optional>

namespace {

const QString kColumns = QStringLiteral("columns");
const QString kColumnsForm = QStringLiteral("--columns frequency=N (Spalten ab 1 gezählt; dazu "
                                            "wahlweise tx=N oder shift=N, name=N, memory=N)");

// "frequency=3,shift=4,name=2" as columns counted from 1.
lists::ColumnChoice readColumns(const QString& text) {
    // A negative field means the column was not named; the checks after the loop rely on that.
    lists::ColumnChoice choice;
    const QList<std::pair<QString, int lists::ColumnChoice::*>> keys{
        {QStringLiteral("frequency"), &lists::ColumnChoice::frequency},
        {QStringLiteral("tx"), &lists::ColumnChoice::transmit},
        {QStringLiteral("shift"), &lists::ColumnChoice::shift},
        {QStringLiteral("name"), &lists::ColumnChoice::name},
        {QStringLiteral("memory"), &lists::ColumnChoice::memory}};
    // Empty parts are skipped, so a doubled or trailing comma does no harm.
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        const QString key = part.section(u'=', 0, 0).trimmed().toLower();
        // Takes everything after the first "=", so "name=2=3" yields "2=3", which toInt refuses.
        const QString value = part.section(u'=', 1).trimmed();
        bool number = false;
        const int column = value.toInt(&number);
        const auto known = std::find_if(keys.begin(), keys.end(),
                                        [&](const auto& entry) { return entry.first == key; });
        if (known == keys.end() || !part.contains(u'=') || !number || column < 1 ||
            column > static_cast<int>(lists::kMaxListLineLength))
            throw usageError(QStringLiteral("--columns: %1 ist keine Spaltenangabe; erwartet wird "
                                            "etwa frequency=3,shift=4,name=2 (Spalten ab 1 "
                                            "gezählt; frequency, tx, shift, name, memory).")
                                 .arg(quoted(part)));
        // Users count from 1, the choice from 0: frequency=3 is stored as 2. A key given twice
        // keeps its last column.
        choice.*(known->second) = column - 1;
    }
    // Also catches an empty --columns text, for which the loop never runs.
    if (choice.frequency < 0)
        throw usageError(QStringLiteral("--columns braucht frequency=N: die Spalte der Frequenz "
                                        "(ab 1 gezählt), etwa --columns frequency=3,name=2."));
    if (choice.transmit >= 0 && choice.shift >= 0)
        throw usageError(QStringLiteral("--columns nimmt tx= oder shift=, nicht beides: die Ablage "
                                        "ergibt sich aus der Sendefrequenz oder steht selbst da."));
    return choice;
}

} // namespace

QCommandLineOption columnsOption() {
    return {kColumns, QString(), QStringLiteral("SPALTEN")};
}

ChannelList readChannelList(const QCommandLineParser& parser) {
    const QString path = parser.value(QStringLiteral("channels"));
    // Stays empty without --columns, which is different from a choice with columns in it.
    std::optional<lists::ColumnChoice> choice;
    if (parser.isSet(kColumns))
        choice = readColumns(parser.value(kColumns));
    ChannelFile file = readChannelFile(path, choice);
    // Handled ahead of the other failures because only this one can be cured with --columns, so
    // its message adds the expected form.
    if (file.failure == ListFailure::UnknownColumns)
        throw inputError(QStringLiteral("Die Kanalliste %1 lässt sich nicht lesen: %2. Welche "
                                        "Spalte was ist, sagt %3.")
                             .arg(quoted(path), file.reason, kColumnsForm));
    if (file.failure != ListFailure::None)
        throw inputError(channelFileMessage(path, file, quoted));
    // A note, not a failure: it goes to standard error and the list is still returned.
    if (!file.list.readAs.isEmpty())
        writeErr(QStringLiteral("Die Kanalliste %1 ist kein UTF-8-Text: gelesen als %2.\n")
                     .arg(quoted(path), file.list.readAs));
    // file.list is a member, not a local variable, so without std::move the return would copy the
    // list.
    return std::move(file.list);
}

void reportLeftOut(const ListedChannel& row, const QString& problem) {
    writeErr(leftOutText(row, problem) + u'\n');
}
