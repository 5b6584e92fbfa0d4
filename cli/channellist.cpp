#include "cli/channellist.h"

#include "cli/error.h"
#include "cli/output.h"
#include "plan/quoting.h"

ChannelList readChannelList(const QString& path, const QString& separator) {
    ChannelFile file = readChannelFile(path, separator);
    switch (file.failure) {
    case ListFailure::None:
        break;
    case ListFailure::Unreadable:
        throw inputError(QStringLiteral("Die Kanalliste %1 lässt sich nicht lesen: %2.")
                             .arg(quoted(path), file.reason));
    case ListFailure::NoChannel:
        throw inputError(QStringLiteral("Die Kanalliste %1 enthält keinen Kanal: %2.")
                             .arg(quoted(path), file.reason));
    }
    return std::move(file.list);
}

void reportLeftOut(const ListedChannel& row, const QString& problem) {
    const QString what = nameAndFrequency(row, shown);
    const QString detail = what.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(what);
    writeErr(
        QStringLiteral("%1%2 ausgelassen: %3.\n").arg(row.where, detail, withoutFullStop(problem)));
}
