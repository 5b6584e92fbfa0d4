#include "lists/text.h"

#include "lists/utf8.h"

#include <algorithm>
#include <array>

namespace lists {

namespace {

constexpr std::size_t kSniffedBytes = 4096; // enough of a file to tell UTF-16 without its mark
constexpr std::size_t kMostControls = 20;   // one control character in 20 is no text any more

// Windows-1252 at 0x80 to 0x9F; its five unassigned bytes stay the C1 controls of their value,
// as Windows itself reads them.
constexpr std::array<char16_t, 32> kWindows1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const std::string kNoText =
    "die Datei ist keine Textdatei. Eine Kanalliste ist Text: in CHIRP öffnen und als CSV "
    "exportieren, oder eine Frequenz je Zeile in einen Texteditor schreiben";

bool startsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.substr(0, prefix.size()) == prefix;
}

// Line of the byte at `at` in text with LF line ends.
int lineAt(std::string_view text, std::size_t at) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

std::string withLineFeeds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// UTF-16 without its mark: in the first bytes, the high byte of every other unit is NUL
// (Latin text), and no low byte is.
bool looksLikeUtf16(std::string_view bytes, bool littleEndian) {
    const std::size_t units = std::min(bytes.size(), kSniffedBytes) / 2;
    if (units < 2 || bytes.size() % 2 != 0)
        return false;
    std::size_t highNul = 0;
    for (std::size_t i = 0; i < units; ++i) {
        const char high = bytes[2 * i + (littleEndian ? 1 : 0)];
        const char low = bytes[2 * i + (littleEndian ? 0 : 1)];
        if (low == '\0')
            return false;
        highNul += high == '\0' ? 1 : 0;
    }
    return highNul * 4 >= units * 3;
}

Text fromUtf16(std::string_view bytes, bool littleEndian) {
    Text text;
    text.encoding = littleEndian ? Encoding::Utf16Le : Encoding::Utf16Be;
    std::string utf8;
    utf8.reserve(bytes.size());
    const auto unitAt = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(littleEndian ? a | (b << 8) : (a << 8) | b);
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char16_t unit = unitAt(i);
        char32_t c = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size() && unitAt(i + 2) >= 0xDC00 &&
            unitAt(i + 2) <= 0xDFFF) {
            c = 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00);
            i += 2;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            text.problem = "kein gültiger UTF-16-Text (ein halbes Zeichen)";
            text.problemLine = lineAt(withLineFeeds(utf8), utf8.size());
            return text;
        }
        appendUtf8(utf8, c);
    }
    if (bytes.size() % 2 != 0) {
        text.problem = "kein gültiger UTF-16-Text: am Ende fehlt ein Byte";
        return text;
    }
    text.utf8 = withLineFeeds(utf8);
    return text;
}

Text fromWindows1252(std::string_view bytes) {
    Text text;
    text.encoding = Encoding::Windows1252;
    std::string utf8;
    utf8.reserve(bytes.size() + bytes.size() / 8);
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        appendUtf8(utf8, b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char32_t{b});
    }
    text.utf8 = withLineFeeds(utf8);
    return text;
}

// A NUL, or more control characters than a typed or saved text holds (an escape now and then,
// the C1 controls of a stray byte read as Windows-1252): no text.
bool binary(std::string_view text) {
    std::size_t controls = 0;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++characters) {
        const char32_t c = nextCodePoint(text, at);
        if (c == 0)
            return true;
        const bool blank = c == U'\t' || c == U'\n' || c == U'\f' || c == U'\v';
        const bool endMark = c == 0x1A; // DOS editors end a text with it
        if (!blank && !endMark && (c < 0x20 || (c >= 0x7F && c <= 0x9F)))
            ++controls;
    }
    return controls * kMostControls > characters;
}

} // namespace

std::string_view encodingName(Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8:
        return "UTF-8";
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
        return "UTF-16";
    case Encoding::Windows1252:
        return "Windows-1252";
    }
    return "UTF-8";
}

Text decodeBytes(std::string_view bytes) {
    Text text;
    if (bytes.size() > kMaxListBytes) {
        text.problem = "die Datei ist größer als " + std::to_string(kMaxListBytes / (1024 * 1024)) +
                       " MB; so lang ist keine Kanalliste";
        return text;
    }
    // Spreadsheets in their own format: zip (xlsx, ods) and the older compound file (xls).
    if (startsWith(bytes, "PK\x03\x04") || startsWith(bytes, "\xD0\xCF\x11\xE0")) {
        text.problem = "die Datei ist eine Arbeitsmappe (etwa .xlsx, .xls oder .ods), keine "
                       "Textdatei. In Excel oder LibreOffice als CSV speichern (Speichern "
                       "unter, Dateityp CSV)";
        return text;
    }
    if (startsWith(bytes, "\xFF\xFE") || startsWith(bytes, "\xFE\xFF"))
        text = fromUtf16(bytes.substr(2), bytes[0] == '\xFF');
    else if (looksLikeUtf16(bytes, true) || looksLikeUtf16(bytes, false))
        text = fromUtf16(bytes, looksLikeUtf16(bytes, true));
    else if (startsWith(bytes, "\xEF\xBB\xBF"))
        text.utf8 = withLineFeeds(bytes.substr(3));
    else
        text.utf8 = withLineFeeds(bytes);
    if (!text.problem.empty())
        return text;
    if (text.encoding == Encoding::Utf8 && firstInvalidUtf8(text.utf8) != std::string::npos)
        text = fromWindows1252(startsWith(bytes, "\xEF\xBB\xBF") ? bytes.substr(3) : bytes);
    if (binary(text.utf8)) {
        text.utf8.clear();
        text.problem = kNoText;
    }
    return text;
}

} // namespace lists
