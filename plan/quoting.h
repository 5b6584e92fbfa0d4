#pragma once
// Arguments inside messages: at most about 80 characters of one, and no control character
// reaches the terminal raw (an ESC in a file name could rewrite the screen).

#include <QString>

inline constexpr qsizetype kShownLength = 80; // characters of an argument a message shows

// The argument as a message shows it: control characters written as \n, \t, \r, \xHH or
// \uHHHH, and a longer text cut in the middle, its beginning and end around "…".
QString shown(const QString& argument);

// shown() between single quotes: '145,6125'.
QString quoted(const QString& argument);

// A file's path as the platform writes it (backslashes on Windows), quoted.
QString quotedPath(const QString& path);

// A message built elsewhere (the computation's, which quotes the whole frequency text): its
// quoted part shortened as shown() does, and no control character left raw.
QString safeMessage(const QString& message);
