#pragma once
// A file written whole or not at all: the wiring plan from the window and the export's file.
// Why a file cannot be written is told in German, as everything the user reads.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <stdexcept>

class QFileDevice;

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

// The file a streamed save writes to (see saveFile below). Many small writes are gathered into
// large ones to the file, so that a full disk or a file size limit fails a write the saver sees;
// after the first failure every write fails.
class SaveStream : public QIODevice {
public:
    explicit SaveStream(QFileDevice& file);

    // Whether a write has failed: what follows is lost, the writer may stop.
    bool failed() const { return m_failed; }

    // Writes what is gathered; false once a write has failed.
    bool flushChunk();

    // The errno of the failed write.
    int error() const { return m_error; }

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QFileDevice& m_file;
    QByteArray m_chunk;
    bool m_failed = false;
    int m_error = 0;
};

// Into a temporary file beside the target, renamed over it only when complete: a failure
// leaves no half-written file and an existing file as it was. A folder that takes no new
// files still lets a writable file in it be overwritten: the content then goes to a temporary
// file of the system first and into the old file only once it is whole, so that only a failure
// while copying it there (a full disk) can leave that file cut short. Throws SaveError.
void saveFile(const QString& path, const QByteArray& bytes);

// The same for a file written piece by piece, such as a PDF of many pages: write puts the
// content into the stream and may stop early once the stream has failed. An exception out of
// write (the user stopped the book) leaves things as a failure does. Throws SaveError.
void saveFile(const QString& path, const std::function<void(SaveStream& out)>& write);
