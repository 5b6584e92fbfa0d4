#include "lists/list.h"

#include "lists/columns.h"
#include "lists/mhz.h"
#include "lists/rows.h"
#include "lists/table.h"
#include "lists/textlist.h"
#include "lists/utf8.h"

#include <algorithm>

namespace lists {

namespace {

constexpr std::size_t kSampleLines = 6; // the header and the rows that choose the separator
constexpr std::size_t kPreviewRows = 8; // rows a column choice is made from
constexpr std::size_t kTitleLines = 4;  // lines above a table's header: a title, a date

std::string lineName(int line) {
    return "Zeile " + std::to_string(line);
}

List failed(List list, Failure failure, std::string reason) {
    list.failure = failure;
    list.reason = std::move(reason);
    list.rows.clear();
    return list;
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool contentLine(std::string_view line) {
    const std::string_view text = trimmed(line);
    return !text.empty() && text.front() != '#';
}

Columns chosenColumns(const ColumnChoice& choice, const std::vector<std::string>& header) {
    Columns columns;
    columns.names = header;
    const auto set = [&](Column column, int index) {
        columns.index[static_cast<std::size_t>(column)] = index;
    };
    set(Column::Frequency, choice.frequency);
    set(Column::Transmit, choice.transmit);
    set(Column::Shift, choice.shift);
    set(Column::Name, choice.name);
    set(Column::Memory, choice.memory);
    return columns;
}

// The table in text, which starts after skippedLines lines of the file (titles above the header).
List readTable(List list, std::string_view text, const std::optional<ColumnChoice>& choice,
               int skippedLines) {
    Rows rows = readRows(text, list.separator, true);
    if (!rows.problem.empty())
        return failed(std::move(list), Failure::Unreadable,
                      lineName(rows.problemLine + skippedLines) + ": " + rows.problem);
    for (Row& row : rows.rows)
        row.line += skippedLines;
    if (rows.rows.empty())
        return failed(std::move(list), Failure::NoChannel,
                      "jede Zeile ist leer oder ein Kommentar");
    const bool decimalComma = list.separator != ',';
    std::size_t first = 1; // the header
    Columns columns;
    if (choice) {
        const Row& top = rows.rows.front();
        const auto at = static_cast<std::size_t>(choice->frequency);
        const bool header =
            at >= top.fields.size() ||
            readMhz(top.fields[at], decimalComma, false).problem == MhzProblem::NotANumber;
        first = header ? 1 : 0;
        columns = chosenColumns(*choice, header ? top.fields : std::vector<std::string>{});
    } else {
        columns = columnsOf(rows.rows.front().fields);
    }
    TableChannels table = tableChannels(rows.rows, first, columns, decimalComma);
    list.format = table.format;
    list.rows = std::move(table.rows);
    list.skipped = table.skipped;
    if (list.rows.empty() && first == 1)
        return failed(std::move(list), Failure::NoChannel,
                      "nach der Kopfzeile (" + lineName(rows.rows.front().line) + ") " +
                          (list.skipped == 0 ? "folgt keine Zeile" : "folgen nur leere Speicher"));
    if (list.rows.empty())
        return failed(std::move(list), Failure::NoChannel,
                      "jede Zeile ist leer, ein Kommentar oder ein leerer Speicher (0 MHz)");
    return list;
}

std::vector<std::vector<std::string>> previewOf(std::string_view text, char separator) {
    Rows rows = readRows(text, separator, true);
    std::vector<std::vector<std::string>> preview;
    for (Row& row : rows.rows) {
        if (preview.size() == kPreviewRows)
            break;
        for (std::string& field : row.fields)
            field = cleanName(field);
        preview.push_back(std::move(row.fields));
    }
    return preview;
}

// A list read, unless not one row has a frequency that can be read: then nothing of it is.
List withFrequencies(List list) {
    if (list.failure != Failure::None ||
        std::any_of(list.rows.begin(), list.rows.end(),
                    [](const Channel& row) { return row.hz >= 0; }))
        return list;
    const Channel& first = list.rows.front();
    const std::string next =
        list.format == Format::Text
            ? ". Eine Textliste hat eine Frequenz je Zeile, etwa „145,6125 DB0ABC“; eine "
              "Liste eines Funkgeräts bitte in CHIRP öffnen und als CSV exportieren"
            : "";
    return failed(std::move(list), Failure::Unreadable,
                  "in keiner Zeile steht eine Frequenz, die sich lesen lässt; " +
                      lineName(first.line) + ": " + first.problem + next);
}

} // namespace

List readList(std::string_view bytes, const std::optional<ColumnChoice>& choice) {
    List list;
    const Text text = decodeBytes(bytes);
    list.encoding = text.encoding;
    if (!text.problem.empty())
        return failed(std::move(list), Failure::Unreadable,
                      text.problemLine > 0 ? lineName(text.problemLine) + ": " + text.problem
                                           : text.problem);
    const std::vector<std::string_view> lines = splitLines(text.utf8);
    if (lines.size() > kMaxListLines)
        return failed(std::move(list), Failure::Unreadable,
                      "die Datei hat mehr als " + std::to_string(kMaxListLines) +
                          " Zeilen; so lang ist keine Kanalliste");
    std::vector<std::size_t> content; // the first lines that are no blank line or comment
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].size() > kMaxListLineLength && characterCount(lines[i]) > kMaxListLineLength)
            return failed(std::move(list), Failure::Unreadable,
                          lineName(static_cast<int>(i + 1)) + " ist länger als " +
                              std::to_string(kMaxListLineLength) +
                              " Zeichen; so lang ist keine Zeile einer Kanalliste");
        if (contentLine(lines[i]) && content.size() < kTitleLines + kSampleLines)
            content.push_back(i);
    }
    if (content.empty())
        return failed(std::move(list), Failure::NoChannel,
                      "jede Zeile ist leer oder ein Kommentar");
    const auto sampleFrom = [&](std::size_t k) {
        std::vector<std::string_view> sample;
        for (std::size_t j = k; j < content.size() && sample.size() < kSampleLines; ++j)
            sample.push_back(lines[content[j]]);
        return sample;
    };
    const auto from = [&](std::size_t line) {
        return std::string_view(text.utf8).substr(
            static_cast<std::size_t>(lines[line].data() - text.utf8.data()));
    };
    const std::vector<std::string_view> sample = sampleFrom(0);
    const int headerLine = static_cast<int>(content.front() + 1);
    list.separator = findSeparator(sample);
    if (choice) {
        if (choice->frequency < 0)
            return failed(std::move(list), Failure::Unreadable,
                          "keine Spalte als Frequenz gewählt");
        if (list.separator == '\0')
            list.separator = '\t'; // one column: no field is parted
        return withFrequencies(readTable(std::move(list), text.utf8, choice, 0));
    }
    // The header: the first of the first lines that names a frequency column in the fields its
    // separator parts; lines above it are the table's title.
    for (std::size_t k = 0; k < content.size() && k <= kTitleLines; ++k) {
        const std::vector<std::string_view> rows = sampleFrom(k);
        const char separator = findSeparator(rows);
        if (separator == '\0')
            continue;
        const Rows header = readRows(rows.front(), separator, false);
        if (header.rows.empty() || !columnsOf(header.rows.front().fields).has(Column::Frequency))
            continue;
        list.separator = separator;
        return withFrequencies(
            readTable(std::move(list), from(content[k]), choice, static_cast<int>(content[k])));
    }
    if (list.separator != '\0' && !textListLine(sample.front())) {
        list.preview = previewOf(text.utf8, list.separator);
        return failed(std::move(list), Failure::UnknownColumns,
                      lineName(headerLine) +
                          ": keine Spalte der Frequenz erkannt (gesucht wird eine Spalte " +
                          frequencyNames() + ")");
    }
    list.separator = '\0';
    list.format = Format::Text;
    readTextList(lines, list);
    if (list.rows.empty())
        return failed(std::move(list), Failure::NoChannel,
                      "jede Zeile ist leer, ein Kommentar oder ein leerer Speicher (0 MHz)");
    return withFrequencies(std::move(list));
}

} // namespace lists
