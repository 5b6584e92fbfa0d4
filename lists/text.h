#pragma once
// The first step of reading a list: the bytes of its file as text. UTF-8 with or without byte
// order mark; UTF-16 little or big endian with a byte order mark, or without one where a NUL
// in every other byte shows it; Windows-1252 (what German Excel and the Windows editor save)
// for bytes that are no UTF-8. Any line end becomes LF.

#include <cstddef>
#include <string>
#include <string_view>

namespace lists {

inline constexpr std::size_t kMaxListBytes = 8 * 1024 * 1024;

enum class Encoding { Utf8, Utf16Le, Utf16Be, Windows1252 };

struct Text {
    std::string utf8; // LF after each line but perhaps the last
    Encoding encoding = Encoding::Utf8;
    std::string problem; // German, why the bytes are no list's text; empty when they are
    int problemLine = 0; // the line of the problem (from 1), 0 for the whole file
};

Text decodeBytes(std::string_view bytes);

// "Windows-1252", "UTF-16": the encoding's name as messages give it.
std::string_view encodingName(Encoding encoding);

} // namespace lists
