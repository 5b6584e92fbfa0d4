// Bytes to text: each encoding a list file comes in, as bytes, and the UTF-8 text it gives, or
// why it is no list's text.

#include "lists/text.h"
#include "tests/printrow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lists::Encoding;

struct TextRow {
    const char* name;
    // A std::string can hold the zero bytes of UTF-16, but a plain literal ends at its first one,
    // so rows with zeros use bytes() or give an explicit length.
    std::string bytes;
    // Compared only for rows that are read; in a row with a problem the value is not looked at.
    Encoding encoding;
    std::string text;    // UTF-8 with LF, when read
    std::string problem; // a part of the reason, when not
};

void PrintTo(const TextRow& r, std::ostream* os) {
    PrintRow(os, r.name)("bytes", r.bytes)("text", r.text)("problem", r.problem);
}

class Decode : public testing::TestWithParam<TextRow> {};

TEST_P(Decode, GivesTheTextOrWhyThereIsNone) {
    const TextRow& row = GetParam();
    const lists::Text text = lists::decodeBytes(row.bytes);
    // An empty problem marks a row that must be read. It needs its own branch because find("")
    // matches at 0 in every string and would prove nothing.
    if (!row.problem.empty()) {
        EXPECT_NE(text.problem.find(row.problem), std::string::npos) << text.problem;
        // A refusal brings no partial text: utf16_half_a_pair has a valid 'a' and line feed before
        // the broken pair and still must give nothing.
        EXPECT_EQ(text.utf8, "");
        return;
    }
    EXPECT_EQ(text.problem, "");
    EXPECT_EQ(text.encoding, row.encoding);
    EXPECT_EQ(text.utf8, row.text);
}

// Unsigned char lets values such as 0xFF stand in the braces without narrowing, and copying by
// range keeps zeros: {0xFF, 0xFE, 'a', 0} gives four bytes.
std::string bytes(std::initializer_list<unsigned char> list) {
    return std::string(list.begin(), list.end());
}

// In utf16_le_mark_and_a_pair the bytes 3D D8 4E DE are the units D83D and DE4E, which join to
// U+1F64E, in UTF-8 F0 9F 99 8E.
INSTANTIATE_TEST_SUITE_P(
    Lists, Decode,
    testing::Values(
        TextRow{"utf8_crlf_and_cr", "a\r\nb\rc\n", Encoding::Utf8, "a\nb\nc\n", ""},
        TextRow{"utf8_mark",
                "\xEF\xBB\xBF"
                "M\xC3\xBChle",
                Encoding::Utf8, "Mühle", ""},
        TextRow{"windows_1252_umlauts_euro_and_quotes", "M\xFChle \x80 \x84x\x93\r\n",
                Encoding::Windows1252, "Mühle € „x“\n", ""},
        // Valid UTF-8 by its bytes' shape, but an overlong form: no UTF-8.
        TextRow{"overlong_utf8_is_windows_1252", "\xC0\xAF", Encoding::Windows1252, "À¯", ""},
        TextRow{"utf16_le_mark_and_a_pair", bytes({0xFF, 0xFE, 'a', 0, 0x3D, 0xD8, 0x4E, 0xDE}),
                Encoding::Utf16Le, "a\xF0\x9F\x99\x8E", ""},
        TextRow{"utf16_be_without_mark", bytes({0, '1', 0, '4', 0, '5', 0, 0xFC, 0, '\r', 0, '\n'}),
                Encoding::Utf16Be, "145ü\n", ""},
        TextRow{"utf16_le_without_mark", bytes({'1', 0, '4', 0, '5', 0, 0xAC, 0x20}),
                Encoding::Utf16Le, "145€", ""},
        TextRow{"utf16_half_a_pair", bytes({0xFF, 0xFE, 'a', 0, '\n', 0, 0x3D, 0xD8, 'b', 0}),
                Encoding::Utf16Le, "", "kein gültiger UTF-16-Text"},
        TextRow{"utf16_odd_length", bytes({0xFE, 0xFF, 0, 'a', 0}), Encoding::Utf16Be, "",
                "am Ende fehlt ein Byte"},
        TextRow{"nul_in_utf8", std::string("145.6\n\0\0x", 9), Encoding::Utf8, "",
                "keine Textdatei"},
        TextRow{"control_characters", std::string(20, '\x01') + "145.6", Encoding::Utf8, "",
                "keine Textdatei"},
        // The end mark of DOS editors is still text.
        TextRow{"dos_end_mark", "145.6125 DB0ABC 1234567890 etwas mehr Text\n\x1A", Encoding::Utf8,
                "145.6125 DB0ABC 1234567890 etwas mehr Text\n\x1A", ""},
        TextRow{"workbook", "PK\x03\x04rest", Encoding::Utf8, "", "Arbeitsmappe"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeLimits, MoreThanEightMegabytesAreRefusedBeforeTheyAreRead) {
    EXPECT_NE(lists::decodeBytes(std::string(lists::kMaxListBytes + 1, 'a'))
                  .problem.find("größer als 8 MB"),
              std::string::npos);
    // The limit is inclusive: exactly kMaxListBytes bytes pass, one more is refused.
    EXPECT_EQ(lists::decodeBytes(std::string(lists::kMaxListBytes, 'a')).problem, "");
}

} // namespace
