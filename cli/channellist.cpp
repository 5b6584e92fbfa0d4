#include "cli/channellist.h"

#include "cli/error.h"
#include "cli/output.h"
#include "plan/quoting.h"

ChannelList readChannelList(const QString& path, const QString& separator) {
    ChannelFile file = readChannelFile(path, separator);
    if (file.failure != ListFailure::None)
        throw inputError(channelFileMessage(path, file, quotedPath));
    return std::move(file.list);
}

void reportLeftOut(const ListedChannel& row, const QString& problem) {
    writeErr(leftOutText(row, problem) + u'\n');
}
