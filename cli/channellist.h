#pragma once
// A channel list as the command line takes it: a list that cannot be read ends the command
// with exit status 3, a row left out is reported on standard error.

#include "plan/channels.h"

#include <QString>

// The list in the file at path (see readChannelFile). Throws an input error (exit 3) naming
// the file, and the line where there is one, for a list that cannot be read or holds no
// channel.
ChannelList readChannelList(const QString& path, const QString& separator);

// "Zeile 5 (DB0XX, 145.61) ausgelassen: ..." on standard error.
void reportLeftOut(const ListedChannel& row, const QString& problem);
