#include "cli/output.h"

#include <cstdio>

namespace {

void writeUtf8(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

void writeOut(const QString& text) {
    writeUtf8(stdout, text);
}

void writeErr(const QString& text) {
    writeUtf8(stderr, text);
}
