/*
 * Encodes code points as UTF-8 and decodes them again, with helpers that make text fit for
 * messages and names. The decoder is the shared base: validation, counting, quoting and name
 * cleaning all walk a text by calling it with a position that it moves on. It reports a broken
 * sequence as U+FFFD instead of failing, so these walks also finish on damaged text. Quoting and
 * name cleaning share one test for control characters but treat them differently, one writing
 * escapes and the other blanks.
 */
#include "lists/utf8.h"

#include <cstdio>
#include <vector>

namespace lists {

namespace {

constexpr std::size_t kQuotedLength = 80; // characters of a text a message shows
constexpr std::size_t kHeadLength = kQuotedLength / 2;
constexpr std::size_t kTailLength = kQuotedLength - kHeadLength - 1; // one for the "…"

// Besides C0, DEL and C1 this takes in U+2028 and U+2029, which would otherwise break a quoted
// message into two lines.
bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

std::string escaped(char32_t c) {
    switch (c) {
    case U'\n':
        return "\\n";
    case U'\t':
        return "\\t";
    case U'\r':
        return "\\r";
    default:
        break;
    }
    char buffer[8];
    if (c < 0x80)
        std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(c));
    else
        std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
    return buffer;
}

} // namespace

// Surrogates and values beyond U+10FFFF are not checked here, so the caller must keep them out.
// U+20AC becomes E2 82 AC.
void appendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Needs at < text.size(). Every path moves at by one byte or more, which the callers' loops rely
// on to end.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    std::size_t length = 0;
    char32_t c = 0;
    // The smallest value that needs this length: C0 80 decodes to 0, below 0x80, and is rejected
    // as overlong.
    char32_t least = 0;
    if (first < 0x80) {
        ++at;
        return first;
    } else if ((first & 0xE0) == 0xC0) {
        length = 2, c = first & 0x1F, least = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3, c = first & 0x0F, least = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4, c = first & 0x07, least = 0x10000;
    } else {
        ++at;
        return 0xFFFD;
    }
    if (at + length > text.size()) {
        ++at;
        return 0xFFFD;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        // Only the first byte is passed over, so the surrogate ED A0 80 gives U+FFFD three times.
        ++at;
        return 0xFFFD;
    }
    at += length;
    return c;
}

std::size_t firstInvalidUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        // A U+FFFD properly written in the text is valid; its bytes tell it from the decoder's
        // error value.
        const bool replacement = text.substr(at, 3) == "\xEF\xBF\xBD";
        if (nextCodePoint(text, at) == 0xFFFD && !replacement)
            return start;
    }
    return std::string_view::npos;
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count)
        nextCodePoint(text, at);
    return count;
}

std::string quoted(std::string_view text) {
    // One piece per code point, so that a cut never splits a character or an escape.
    std::vector<std::string> pieces;
    // Width as shown, not code points: a line feed counts 2 for its escape.
    std::size_t length = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const char32_t c = nextCodePoint(text, at);
        pieces.push_back(isControl(c) ? escaped(c) : std::string(text.substr(start, at - start)));
        length += isControl(c) ? pieces.back().size() : 1;
    }
    std::string shown;
    if (length <= kQuotedLength) {
        for (const std::string& piece : pieces)
            shown += piece;
        return "'" + shown + "'";
    }
    const auto width = [](const std::string& piece) {
        return piece.front() == '\\' ? piece.size() : std::size_t{1};
    };
    std::size_t first = 0;
    // No end check is needed: the total width is above 80, so the 40 are used up before the pieces
    // are.
    for (std::size_t used = 0; used + width(pieces[first]) <= kHeadLength; ++first) {
        used += width(pieces[first]);
        shown += pieces[first];
    }
    std::string tail;
    std::size_t last = pieces.size();
    // Collected from the back; 100 plain letters keep 40 in front and 39 behind, dropping 21.
    for (std::size_t used = 0; last > first && used + width(pieces[last - 1]) <= kTailLength;) {
        used += width(pieces[--last]);
        tail.insert(0, pieces[last]);
    }
    return "'" + shown + "…" + tail + "'";
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string cleanName(std::string_view text) {
    std::string name;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const char32_t c = nextCodePoint(text, at);
        if (isControl(c))
            name += ' ';
        else
            name.append(text.substr(start, at - start));
    }
    // Trimming comes last so that control characters at the ends go too; inside, "A\r\nB" keeps
    // two blanks.
    return std::string(trimmed(name));
}

} // namespace lists
