#pragma once
// A channel list as the command line takes it: a list that cannot be read ends the command
// with exit status 3, a row left out is reported on standard error.

#include "plan/channels.h"

#include <QCommandLineOption>
#include <QString>

class QCommandLineParser;

// --columns frequency=3,shift=4,name=2: the columns of a table whose header is not known.
QCommandLineOption columnsOption();

// The list in the file named by --channels (see readChannelFile), its columns from --columns
// when given. Throws a usage error (exit 2) for a --columns that cannot be read and an input
// error (exit 3) naming the file, and the line where there is one, for a list that cannot be
// read or holds no channel; a table whose columns are not known is told to use --columns.
// A list read as Windows-1252 says so once on standard error.
ChannelList readChannelList(const QCommandLineParser& parser);

// "Zeile 5 (DB0XX, 145.61) ausgelassen: ..." on standard error.
void reportLeftOut(const ListedChannel& row, const QString& problem);
