#pragma once
// Everything the command line prints goes out as UTF-8, whatever the terminal's locale says.
// A channel list that stops half-way on a full disk must never look finished: every write to
// standard output is checked, and so are the final flush and close.

#include "cli/error.h"
#include "plan/savefile.h" // systemReason()

#include <QString>

// Before anything else: a reader that has gone away or a file size limit ends a write with an
// error instead of a silent kill, and a closed standard stream keeps its number, so that no
// file the program opens later takes its place.
void prepareStandardStreams();

// Writes to standard output and flushes; throws a write error when the text does not get out.
void writeOut(const QString& text);

// Closes standard output once something was written; throws a write error when the close
// reports a late failure.
void finishOut();

// Best effort: a message that cannot be shown has nowhere else to go.
void writeErr(const QString& text);
