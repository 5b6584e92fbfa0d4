#pragma once
// The second step of reading a list: text to rows of fields. The separator (comma, semicolon
// or tab) is found from the header and the first rows; every separator quotes as RFC 4180
// does, and blanks may stand before and after a quoted field.

#include <string>
#include <string_view>
#include <vector>

namespace lists {

struct Row {
    int line = 0; // the line of the text the row starts on, from 1
    std::vector<std::string> fields;
};

struct Rows {
    std::vector<Row> rows;
    std::string problem; // German, why the text is no table; empty when it is one
    int problemLine = 0;
};

// The separator of a table whose first content line (no blank line, no "#" comment) is
// lines[0] and whose next lines follow: the one of comma, semicolon and tab that parts the
// header, preferring one that parts the first rows into as many fields; '\0' for none.
char findSeparator(const std::vector<std::string_view>& lines);

// The rows of text parted by separator. LF or CR LF ends a row; a quoted field may hold
// separators, doubled quotes and line breaks. Empty lines give no row, nor, with
// skipComments, lines whose first character other than a blank is "#". Fails, naming the line,
// for a quote left open or text after a closing quote.
Rows readRows(std::string_view text, char separator, bool skipComments);

} // namespace lists
