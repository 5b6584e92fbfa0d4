#include "cli/output.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool g_wroteOut = false;

bool writeUtf8(std::FILE* stream, const QString& text) {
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
