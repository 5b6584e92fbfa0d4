#pragma once
// A file written whole or not at all: the wiring plan from the window and the export's file.
// Why a file cannot be written is told in German, as everything the user reads.

#include <QByteArray>
#include <QString>

#include <stdexcept>

// The German reason for a system error number (errno), as a clause without full stop.
QString systemReason(int error);

// A file that could not be written. The old file, if there was one, is as it was.
class SaveError : public std::runtime_error {
public:
    // How a path stands in a message, quotes included.
    using Quote = QString (*)(const QString& path);

    // step: what failed, as the end of "Die Datei ... lässt sich nicht ...": "anlegen"; error:
    // the errno of the failed call, 0 where Qt refused on its own.
    SaveError(const QString& path, const QString& step, int error);

    // "Die Datei 'x' lässt sich nicht anlegen: Keine Berechtigung zum Schreiben.", with the
    // paths as quote shows them; what() has them in plain single quotes.
    QString message(Quote quote) const;

private:
    QString m_path;
    QString m_step;
    int m_error = 0;
};

// Into a temporary file beside the target, renamed over it only when complete: a failure
// leaves no half-written file and an existing file as it was. A folder that takes no new
// files still lets a writable file in it be overwritten in place; only then can a failure
// leave that file cut short. Throws SaveError.
void saveFile(const QString& path, const QByteArray& bytes);
