/*
 * Makes text fit for messages by escaping control characters and shortening what is too long. The
 * text is first split into pieces, one for each code point, either the character itself or its
 * escape. shown joins these pieces and cuts between them, quoted and quotedPath build on it, and
 * safeMessage applies it to the quoted part of a finished message.
 */
#include "plan/quoting.h"

#include <QDir>
#include <QStringList>

namespace {

constexpr qsizetype kHeadLength = kShownLength / 2;
constexpr qsizetype kTailLength = kShownLength - kHeadLength - 1; // one for the "…"

QString escaped(char32_t codePoint) {
    switch (codePoint) {
    case U'\n':
        return QStringLiteral("\\n");
    case U'\r':
        return QStringLiteral("\\r");
    case U'\t':
        return QStringLiteral("\\t");
    default:
        break;
    }
    const bool control = codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) ||
                         codePoint == 0x2028 || codePoint == 0x2029;
    if (!control)
        return QString::fromUcs4(&codePoint, 1);
    const int digits = codePoint < 0x80 ? 2 : 4;
    return (digits == 2 ? QStringLiteral("\\x") : QStringLiteral("\\u")) +
           QString::number(uint(codePoint), 16).toUpper().rightJustified(digits, u'0');
}

QStringList escapedPieces(const QString& text) {
    QStringList pieces;
    for (const char32_t codePoint : text.toUcs4())
        pieces.append(escaped(codePoint));
    return pieces;
}

} // namespace

QString shown(const QString& argument) {
    // One piece per code point, so that a cut never splits a character or an escape.
    const QStringList pieces = escapedPieces(argument);
    // Lengths count UTF-16 units after escaping, so 30 ESC characters measure 120 and are cut.
    qsizetype length = 0;
    for (const QString& piece : pieces)
        length += piece.size();
    if (length <= kShownLength)
        return pieces.join(QString());
    QString head;
    qsizetype first = 0;
    // No bounds check is needed: the pieces exceed 80 units together and the head takes at most
    // 40, so one always remains.
    while (head.size() + pieces.at(first).size() <= kHeadLength)
        head += pieces.at(first++);
    QString tail;
    qsizetype last = pieces.size();
    // Stopping at first keeps a piece from appearing in both head and tail.
    while (last > first && tail.size() + pieces.at(last - 1).size() <= kTailLength)
        tail.prepend(pieces.at(--last));
    return head + QStringLiteral("…") + tail;
}

QString quoted(const QString& argument) {
    return u'\'' + shown(argument) + u'\'';
}

QString quotedPath(const QString& path) {
    return quoted(QDir::toNativeSeparators(path));
}

QString safeMessage(const QString& message) {
    // The computation's messages quote one text: "'14,5,6125' ist kein gültiger ...".
    const qsizetype open = message.indexOf(u'\'');
    const qsizetype close = message.lastIndexOf(u'\'');
    // Without two separate quotes the message is escaped but not shortened.
    if (open < 0 || close <= open)
        return escapedPieces(message).join(QString());
    return escapedPieces(message.left(open)).join(QString()) +
           quoted(message.mid(open + 1, close - open - 1)) +
           escapedPieces(message.mid(close + 1)).join(QString());
}
