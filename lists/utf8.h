#pragma once
// Small tools on UTF-8 text, as the list reader keeps it: appending a code point, reading one
// back, counting characters, and a text as messages quote it.

#include <cstddef>
#include <string>
#include <string_view>

namespace lists {

void appendUtf8(std::string& text, char32_t c);

// The code point at text[at], and at moved past it; U+FFFD and one byte for a broken sequence.
char32_t nextCodePoint(std::string_view text, std::size_t& at);

// The first byte of text that does not belong to valid UTF-8 (overlong forms, surrogates and
// values beyond U+10FFFF are not valid), or npos.
std::size_t firstInvalidUtf8(std::string_view text);

std::size_t characterCount(std::string_view text);

// A text as a message quotes it: in single quotes, control characters written as \n, \t, \r,
// \xHH, and a text of more than 80 characters cut in the middle around "…".
std::string quoted(std::string_view text);

// Without blanks at either end (space, tab, CR, LF).
std::string_view trimmed(std::string_view text);

// For names: control characters turned into blanks, and no blanks at either end.
std::string cleanName(std::string_view text);

} // namespace lists
