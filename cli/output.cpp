#include "cli/output.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

bool g_wroteOut = false;

#ifdef _WIN32
// A Windows console shows UTF-16 text whatever its code page, so umlauts come out right there;
// pipes and files get the same UTF-8 bytes as on Linux. nullptr when the stream is no console.
HANDLE consoleOf(std::FILE* stream) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

bool writeConsole(HANDLE console, const QString& text) {
    // Small pieces: older consoles refuse a single write much beyond 64 KB.
    constexpr qsizetype kPiece = 8192;
    for (qsizetype at = 0; at < text.size(); at += kPiece) {
        const QString piece = text.mid(at, kPiece);
        DWORD written = 0;
        if (!WriteConsoleW(console, piece.utf16(), static_cast<DWORD>(piece.size()), &written,
                           nullptr) ||
            written != static_cast<DWORD>(piece.size())) {
            errno = EIO;
            return false;
        }
    }
    return true;
}
#endif

bool writeUtf8(std::FILE* stream, const QString& text) {
#ifdef _WIN32
    if (const HANDLE console = consoleOf(stream))
        return std::fflush(stream) == 0 && writeConsole(console, text);
#endif
    const QByteArray bytes = text.toUtf8();
    const auto size = static_cast<std::size_t>(bytes.size());
    errno = 0;
    const bool written = std::fwrite(bytes.constData(), 1, size, stream) == size;
    return std::fflush(stream) == 0 && written;
}

[[noreturn]] void throwOutputError(int error) {
    throw writeError(
        QStringLiteral("Die Ausgabe lässt sich nicht schreiben: %1.").arg(systemReason(error)));
}

} // namespace

void prepareStandardStreams() {
#ifdef _WIN32
    // Binary mode: "\n" stays one byte, so scripts that compare the output of both systems
    // agree. Windows has no SIGPIPE; a closed pipe fails the write (EPIPE) on its own.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#else
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    // A stream that was closed when the program started gets /dev/null for reading: writes to
    // it fail as they would on the closed stream (EBADF), and no file opened later can take
    // its number and catch the output.
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            const int null = open("/dev/null", O_RDONLY);
            if (null >= 0 && null != fd) {
                dup2(null, fd);
                close(null);
            }
        }
    }
#endif
}

void writeOut(const QString& text) {
    g_wroteOut = true;
    if (!writeUtf8(stdout, text))
        throwOutputError(errno);
}

void finishOut() {
    if (!g_wroteOut)
        return;
    g_wroteOut = false;
    errno = 0;
    if (std::fclose(stdout) != 0)
        throwOutputError(errno);
}

void writeErr(const QString& text) {
    writeUtf8(stderr, text);
}
