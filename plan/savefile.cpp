#include "plan/savefile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

namespace {

constexpr qint64 kChunk = 1 << 16; // bytes gathered before one write to the file

// Why the file cannot be written; error is the errno of the failed call, 0 where Qt refused
// on its own (a folder given as the file, an existing file that may not be written).
QString fileReason(const QString& path, int error, SaveError::Quote quote) {
    const QFileInfo file(path);
    if (file.isDir())
        return systemReason(EISDIR);
    if (file.exists() && !file.isFile())
        return QStringLiteral("Das ist keine gewöhnliche Datei, sondern ein Gerät, eine benannte "
                              "Pipe oder ein Socket; bitte einen anderen Dateinamen wählen");
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists())
        return QStringLiteral("Den Ordner %1 gibt es nicht").arg(quote(file.path()));
    if (!folder.isDir())
        return systemReason(ENOTDIR);
    if (error == 0 && file.exists() && !file.isWritable())
        return systemReason(EACCES);
    return systemReason(error);
}

QString plainQuoted(const QString& path) {
    return u'\'' + path + u'\'';
}

} // namespace

QString systemReason(int error) {
    switch (error) {
    case ENOSPC:
        return QStringLiteral("Auf dem Datenträger ist kein Platz mehr");
#ifdef EDQUOT // not in every C library (Windows)
    case EDQUOT:
        return QStringLiteral("Das Speicherkontingent auf dem Datenträger ist erschöpft");
#endif
    case EFBIG:
        return QStringLiteral("Die Datei würde größer, als die Grenze für Dateigrößen erlaubt");
    case EPIPE:
        return QStringLiteral("Das Programm, das die Ausgabe lesen sollte, liest nicht mehr "
                              "(Leitung geschlossen)");
    case EBADF:
        return QStringLiteral("Die Ausgabe ist geschlossen");
    case EACCES:
    case EPERM:
        return QStringLiteral("Keine Berechtigung zum Schreiben");
    case EROFS:
        return QStringLiteral("Der Datenträger ist schreibgeschützt");
    case ENOENT:
        return QStringLiteral("Den Ordner gibt es nicht");
    case ENOTDIR:
        return QStringLiteral("Ein Teil des Pfades ist kein Ordner");
    case EISDIR:
        return QStringLiteral("Das ist ein Ordner, keine Datei");
    case ENAMETOOLONG:
        return QStringLiteral("Der Name ist zu lang");
    case ELOOP:
        return QStringLiteral("Zu viele symbolische Verknüpfungen im Pfad");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler des Datenträgers");
    case EAGAIN:
        return QStringLiteral("Die Ausgabe nimmt gerade nichts an");
    case 0:
        return QStringLiteral("Unbekannter Fehler");
    default:
        break;
    }
#ifdef __GLIBC__
    const char* name = strerrorname_np(error);
#else
    const char* name = nullptr; // only the GNU C library names the numbers
#endif
    return QStringLiteral("Systemfehler %1 (%2)")
        .arg(error)
        .arg(name ? QString::fromLatin1(name) : QStringLiteral("?"));
}

// The reason looks at the file system as the failure left it.
SaveError::SaveError(const QString& path, const QString& step, int error)
    : std::runtime_error(QStringLiteral("Die Datei %1 lässt sich nicht %2: %3.")
                             .arg(plainQuoted(path), step, fileReason(path, error, plainQuoted))
                             .toStdString()),
      m_path(path), m_step(step), m_error(error) {}

QString SaveError::message(Quote quote) const {
    return QStringLiteral("Die Datei %1 lässt sich nicht %2: %3.")
        .arg(quote(m_path), m_step, fileReason(m_path, m_error, quote));
}

SaveStream::SaveStream(QFileDevice& file) : m_file(file) {
    open(QIODevice::WriteOnly);
}

bool SaveStream::flushChunk() {
    if (m_failed || m_chunk.isEmpty())
        return !m_failed;
    errno = 0;
    if (m_file.write(m_chunk) != m_chunk.size()) {
        m_failed = true;
        m_error = errno;
    }
    m_chunk.clear();
    return !m_failed;
}

qint64 SaveStream::readData(char*, qint64) {
    return -1;
}

qint64 SaveStream::writeData(const char* data, qint64 size) {
    if (m_failed)
        return -1;
    m_chunk.append(data, size);
    if (m_chunk.size() >= kChunk && !flushChunk())
        return -1;
    return size;
}

namespace {

// Streams write's content into file; throws SaveError for path when a write fails.
void writeStreamed(QFileDevice& file, const QString& path,
                   const std::function<void(SaveStream& out)>& write) {
    SaveStream stream(file);
    write(stream);
    if (!stream.flushChunk())
        throw SaveError(path, QStringLiteral("schreiben"), stream.error());
}

// A folder that takes no new files, with a writable file of that name in it: the content goes
// to a temporary file of the system first and over the old file only when it is whole.
void saveInPlace(const QString& path, const std::function<void(SaveStream& out)>& write) {
    QTemporaryFile staged(QDir(QDir::tempPath()).filePath(QStringLiteral("diodenmatrix-XXXXXX")));
    errno = 0;
    if (!staged.open())
        throw SaveError(path, QStringLiteral("anlegen"), errno);
    writeStreamed(staged, path, write);
    errno = 0;
    if (!staged.flush() || !staged.seek(0))
        throw SaveError(path, QStringLiteral("schreiben"), errno);

    QFile target(path);
    errno = 0;
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw SaveError(path, QStringLiteral("anlegen"), errno);
    while (!staged.atEnd()) {
        errno = 0;
        const QByteArray chunk = staged.read(kChunk);
        if (chunk.isEmpty() || target.write(chunk) != chunk.size())
            throw SaveError(path, QStringLiteral("schreiben"), errno);
    }
    errno = 0;
    if (!target.flush())
        throw SaveError(path, QStringLiteral("fertig schreiben"), errno);
}

} // namespace

void saveFile(const QString& path, const std::function<void(SaveStream& out)>& write) {
    // A device or a pipe would be replaced by a file of that name, and a link to one written
    // through: neither is what the user meant. A link to a file is followed.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile() && !existing.isDir())
        throw SaveError(path, QStringLiteral("ersetzen"), 0);
    QSaveFile file(path);
    // Unbuffered, so that a full disk or a file size limit fails the write itself; behind a
    // buffer the failure came too late to be seen and a cut file was kept.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // Refused a new file in the folder (EACCES), as Qt's own fallback to writing in place
        // sees it.
        const int refused = errno;
        const QFileInfo old(path);
        if (refused != EACCES || !old.isFile() || !old.isWritable())
            throw SaveError(path, QStringLiteral("anlegen"), refused);
        saveInPlace(path, write);
        return;
    }
    try {
        writeStreamed(file, path, write);
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    errno = 0;
    if (!file.commit())
        throw SaveError(path, QStringLiteral("fertig schreiben"), errno);
}

void saveFile(const QString& path, const QByteArray& bytes) {
    saveFile(path, [&](SaveStream& out) { out.write(bytes); });
}
