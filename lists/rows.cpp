/*
 * Splits the text of a table into rows of fields in two steps. findSeparator tries tab, semicolon
 * and comma on the first lines; readRows then walks the whole text once with the separator it is
 * given, one index moving over quotes, separators and line ends. A line counter runs beside that
 * index, so that rows and problems can be traced back to the text. The first malformed quote ends
 * the reading with a problem and no rows.
 */
#include "lists/rows.h"

#include "lists/utf8.h"

#include <algorithm>
#include <array>

namespace lists {

namespace {

// The order settles ties: with equal agreement and equal counts in findSeparator the earlier one
// stays.
constexpr std::array<char, 3> kSeparators{'\t', ';', ','};

// The fields a separator parts a line into, quotes counted (a line break inside quotes is not
// seen here: the first rows only choose the separator).
std::size_t fieldsIn(std::string_view line, char separator) {
    std::size_t fields = 1;
    bool quoted = false;
    for (const char c : line) {
        // A doubled quote flips the flag twice and so leaves it as it was.
        if (c == '"')
            quoted = !quoted;
        else if (c == separator && !quoted)
            ++fields;
    }
    return fields;
}

// The length of the line end at i: 2 for CR LF, 1 for LF, 0 for none.
std::size_t lineEndAt(std::string_view text, std::size_t i) {
    if (text[i] == '\n')
        return 1;
    return text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 0;
}

std::string separatorName(char separator) {
    switch (separator) {
    case '\t':
        return "kein Tabulator";
    case ';':
        return "kein Semikolon";
    default:
        return "kein Komma";
    }
}

bool skippedLine(std::string_view text, std::size_t i, bool skipComments) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    return i >= text.size() || lineEndAt(text, i) != 0 || (skipComments && text[i] == '#');
}

} // namespace

char findSeparator(const std::vector<std::string_view>& lines) {
    if (lines.empty())
        return '\0';
    char best = '\0';
    std::size_t bestFields = 1;
    bool bestAgrees = false;
    for (const char separator : kSeparators) {
        const std::size_t fields = fieldsIn(lines.front(), separator);
        if (fields < 2)
            continue;
        const bool agrees = std::all_of(lines.begin() + 1, lines.end(), [&](std::string_view l) {
            const std::size_t n = fieldsIn(l, separator);
            return n == fields || n == fields + 1; // one more: a comma after every row
        });
        // Agreement with the rows beats a higher count: for the header "a;b,c,d" and the row "1;2"
        // the semicolon wins with 2 fields, though the comma parts the header into 3.
        if ((agrees && !bestAgrees) || (agrees == bestAgrees && fields > bestFields)) {
            best = separator;
            bestFields = fields;
            bestAgrees = agrees;
        }
    }
    return best;
}

Rows readRows(std::string_view text, char separator, bool skipComments) {
    Rows result;
    int line = 1;
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size) {
        // Tested at the start of a row alone, so blank lines and "#" inside a quoted field stay
        // part of that field.
        if (skippedLine(text, i, skipComments)) {
            while (i < size && !lineEndAt(text, i))
                ++i;
            if (i < size)
                i += lineEndAt(text, i);
            ++line;
            continue;
        }
        Row row{line, {}};
        bool endOfRow = false;
        while (!endOfRow) {
            std::string field;
            std::size_t quote = i; // a quote may follow blanks: , "Name"
            // A tab that separates fields must not be skipped as a blank, or empty fields before a
            // quoted one would vanish. If no quote follows, i has not moved and the field keeps
            // its leading blanks.
            while (quote < size &&
                   (text[quote] == ' ' || (text[quote] == '\t' && separator != '\t')))
                ++quote;
            if (quote < size && text[quote] == '"') {
                // Kept because line moves on with the breaks inside the quotes; the problem names
                // where the quote opened, not the end of the text.
                const int opened = line;
                i = quote + 1;
                while (true) {
                    if (i >= size) {
                        result.problem = "Das Anführungszeichen, das hier ein Feld öffnet, wird "
                                         "nie geschlossen";
                        result.problemLine = opened;
                        result.rows.clear();
                        return result;
                    }
                    const char c = text[i];
                    // The pair is tested before the single quote, else a doubled quote would end
                    // the field.
                    if (c == '"' && i + 1 < size && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                    } else if (c == '"') {
                        ++i;
                        break;
                    } else {
                        if (c == '\n')
                            ++line;
                        field += c;
                        ++i;
                    }
                }
                while (i < size && text[i] != separator && (text[i] == ' ' || text[i] == '\t'))
                    ++i;
                if (i < size && text[i] != separator && !lineEndAt(text, i)) {
                    result.problem =
                        "Nach dem schließenden Anführungszeichen folgt " + separatorName(separator);
                    result.problemLine = line;
                    result.rows.clear();
                    return result;
                }
            } else {
                const std::size_t start = i;
                while (i < size && text[i] != separator && !lineEndAt(text, i))
                    ++i;
                field = std::string(text.substr(start, i - start));
            }
            row.fields.push_back(std::move(field));
            if (i >= size) {
                endOfRow = true;
            } else if (text[i] == separator) {
                // The row goes on even at the end of the text, so "a," gives two fields, the
                // second empty.
                ++i;
            } else {
                i += lineEndAt(text, i);
                ++line;
                endOfRow = true;
            }
        }
        result.rows.push_back(std::move(row));
    }
    return result;
}

} // namespace lists
