/*
 * Reads a channel list from raw bytes, either as a table with columns or as plain text with a
 * frequency in each line. The bytes are decoded and cut into lines, the first content lines choose
 * the separator, and the header or the caller's column choice decides between the two. Both fill
 * one List: a row that can't be used stays in it with its problem, and an empty memory is only
 * counted as skipped. A list that is unusable as a whole, also for want of one readable frequency,
 * comes back without rows but with a failure and a reason.
 */
#include "lists/list.h"

#include "lists/columns.h"
#include "lists/mhz.h"
#include "lists/rows.h"
#include "lists/utf8.h"
#include "matrix/radio.h"

#include <algorithm>

namespace lists {

namespace {

constexpr std::size_t kSampleLines = 6; // the header and the rows that choose the separator
constexpr std::size_t kPreviewRows = 8; // rows a column choice is made from
const std::string kIsNoFrequency = "keine Frequenz in MHz (etwa 145.6125)";

std::string lineName(int line) {
    return "Zeile " + std::to_string(line);
}

bool isWholeNumber(std::string_view text) {
    // The test for empty text is needed because all_of is true for an empty range.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The relay item of a shift below the receive frequency, in Hz.
std::optional<std::int32_t> relaisOfShift(std::int64_t hz) {
    // The item is the index plus 1 because 0 stands for simplex, so the first shift of the table
    // gives 1. The match is exact: a value one hertz off is not rounded to the nearest shift.
    for (std::size_t index = 0; index < radio::kShifts.size(); ++index)
        if (radio::kShifts[index].hz == hz)
            return static_cast<std::int32_t>(index + 1);
    return std::nullopt;
}

// "−0,6, −4,6, −9,8 oder −7,6 MHz"
std::string shiftsTheRadiosDo() {
    std::string shifts;
    for (std::size_t i = 0; i < radio::kShifts.size(); ++i) {
        if (i > 0)
            shifts += i + 1 == radio::kShifts.size() ? " oder " : ", ";
        shifts += mhzText(-radio::kShifts[i].hz, 1);
    }
    return shifts + " MHz";
}

const std::string kOnlyBelow = "das Gerät sendet nur unterhalb der Empfangsfrequenz";

// A shift of hz below the receive frequency: simplex for 0, the relay item, or the problem.
void takeDownShift(Channel& row, std::int64_t hz) {
    // hz must not be negative here: the callers first turn away a transmit frequency above the
    // receive frequency, with a message of their own.
    if (hz == 0) {
        row.relais = 0;
    } else if (const auto relais = relaisOfShift(hz)) {
        row.relais = *relais;
    } else {
        row.problem = "eine Ablage von " + mhzText(-hz, 1) + " MHz kann das Gerät nicht (nur " +
                      shiftsTheRadiosDo() + ")";
    }
}

// One row of a table with the reading rules of its list.
struct TableReader {
    Columns columns;
    bool decimalComma = false;

    std::string field(const Row& row, Column column) const {
        // A column the list lacks has index -1, and a row can be shorter than the header; both
        // give an empty text, the same as a blank field. The sign is tested before the cast, which
        // would make a huge index of -1.
        const int i = columns.at(column);
        return i >= 0 && static_cast<std::size_t>(i) < row.fields.size()
                   ? std::string(trimmed(row.fields[static_cast<std::size_t>(i)]))
                   : std::string();
    }

    std::optional<std::int64_t> number(Channel& row, Column column, const std::string& text,
                                       bool withSign, std::string_view isNo) const {
        // On failure the reason replaces what row.problem held and the caller gets nullopt, so
        // callers just return or put their own words in front of the reason.
        const Mhz mhz = readMhz(text, decimalComma, withSign);
        if (mhz.problem == MhzProblem::None)
            return mhz.hz;
        row.problem = mhzReason(mhz.problem, columns.nameOf(column), text, isNo);
        return std::nullopt;
    }

    // CHIRP's Duplex and Offset: "" is simplex; "-" a repeater the set transmits below, by
    // Offset; "+" only with Offset 0; "split" carries the transmit frequency in Offset; "off"
    // receives only.
    void duplex(Channel& row, const Row& fields) const {
        const std::string duplex = field(fields, Column::Duplex);
        const std::string offset = field(fields, Column::Offset);
        const std::string mode = lowerAscii(duplex);
        const std::string name = columns.nameOf(Column::Duplex);
        // An empty Duplex is simplex even when Offset holds a value, because this branch does not
        // look at it.
        if (mode.empty()) {
            row.relais = 0;
        } else if (mode == "-" || mode == "+") {
            // CHIRP writes the offset without sign and reads one with "+" as well.
            const auto hz = offset.empty() ? std::optional<std::int64_t>(0)
                                           : number(row, Column::Offset, offset, true,
                                                    "keine Ablage in MHz (etwa 0.600000)");
            if (!hz)
                return;
            // The offset is read with its sign allowed so that a negative one reaches this test
            // and gets a message about the sign.
            if (*hz < 0) {
                row.problem = columns.nameOf(Column::Offset) + " " + quoted(offset) +
                              " ist negativ; zu " + name + " " + quoted(duplex) +
                              " gehört die Ablage ohne Vorzeichen";
                return;
            }
            // A missing Offset was taken as 0 above, so "-" without one ends as simplex too.
            if (mode == "-")
                takeDownShift(row, *hz);
            else if (*hz == 0)
                row.relais = 0;
            else
                row.problem = name + " \"+\": " + kOnlyBelow;
        } else if (mode == "split") {
            // Offset is a frequency here, not a difference: with 145.6125 MHz received and
            // 145.0125 in Offset, the shift worked out below is 600000 Hz.
            const auto tx = number(row, Column::Offset, offset, false,
                                   "keine Sendefrequenz in MHz (etwa 145.0)");
            if (!tx) {
                row.problem = name + " \"split\": " + row.problem;
                return;
            }
            const std::string head =
                name + " \"split\" mit der Sendefrequenz " + mhzText(*tx, 4) + " MHz: ";
            // This test has to come before the subtraction, which would otherwise give
            // takeDownShift a negative value. Equal frequencies pass and become simplex.
            if (*tx > row.hz) {
                row.problem = head + kOnlyBelow;
                return;
            }
            takeDownShift(row, row.hz - *tx);
            // The problem was empty when this method was called, so one found now comes from
            // takeDownShift and gets the head that names the transmit frequency.
            if (!row.problem.empty())
                row.problem = head + row.problem;
        } else if (mode == "off") {
            row.problem = name + " \"off\": ein Kanal nur zum Empfang ist mit dem Kodiersockel "
                                 "nicht zu machen";
        } else {
            row.problem = name + " " + quoted(duplex) +
                          " ist keiner von CHIRPs Werten (leer, \"-\", \"+\", \"split\", \"off\")";
        }
    }

    // The transmit frequency: the shift is transmit less receive; none is simplex.
    void transmit(Channel& row, const Row& fields) const {
        const std::string tx = field(fields, Column::Transmit);
        if (tx.empty() || readMhz(tx, decimalComma, false).hz == 0) {
            row.relais = 0;
            return;
        }
        const auto hz = number(row, Column::Transmit, tx, false, kIsNoFrequency);
        if (!hz)
            return;
        const std::string head =
            columns.nameOf(Column::Transmit) + " " + mhzText(*hz, 4) + " MHz: ";
        if (*hz > row.hz) {
            row.problem = head + kOnlyBelow;
            return;
        }
        // For 439.1 MHz received and 431.5 MHz sent this is 7600000 Hz. It relies on row.hz, which
        // channel() sets before it calls this method.
        takeDownShift(row, row.hz - *hz);
        if (!row.problem.empty())
            row.problem = head + row.problem;
    }

    // A shift with its sign, transmit less receive: "-0.6"; none is simplex.
    void shift(Channel& row, const Row& fields) const {
        const std::string text = field(fields, Column::Shift);
        if (text.empty()) {
            row.relais = 0;
            return;
        }
        const auto hz = number(row, Column::Shift, text, true, "keine Ablage in MHz (etwa -0.6)");
        if (!hz)
            return;
        // The column gives transmit less receive, while takeDownShift wants the distance below:
        // "-0.6" is read as -600000 and passed on as 600000. A shift of 0 passes as well and is
        // simplex.
        if (*hz > 0)
            row.problem = columns.nameOf(Column::Shift) + " " + quoted(text) + ": " + kOnlyBelow;
        else
            takeDownShift(row, -*hz);
    }

    void mode(Channel& row, const Row& fields) const {
        const std::string mode = field(fields, Column::Mode);
        const std::string lower = lowerAscii(mode);
        // A blank or absent mode is accepted like FM. Case does not matter, so "NFM" passes, while
        // "AM" becomes the row's problem.
        if (mode.empty() || lower == "fm" || lower == "nfm")
            return;
        row.problem = columns.nameOf(Column::Mode) + " " + quoted(mode) +
                      ": das Gerät ist ein FM-Gerät (nur FM und NFM)";
    }

    // The channel of a row; nullopt for an empty one (no fields, no frequency, 0 MHz).
    std::optional<Channel> channel(const Row& fields) const {
        if (std::all_of(fields.fields.begin(), fields.fields.end(),
                        [](const std::string& f) { return trimmed(f).empty(); }))
            return std::nullopt;
        // From here on, a row that can't be used is returned with its problem instead of being
        // dropped, so the fields that identify it are filled in first.
        Channel row;
        row.line = fields.line;
        row.memory = cleanName(field(fields, Column::Memory));
        row.name = cleanName(field(fields, Column::Name));
        row.frequencyText = field(fields, Column::Frequency);
        // Without a header row this is 0 and the number of fields is not compared. Otherwise a
        // filled field beyond the header rejects the row, since its values may stand in the wrong
        // columns: under three names, "145.6;DB0ABC;Berlin;x" is rejected, but with an empty
        // fourth field it goes on.
        const std::size_t header = columns.names.size();
        const bool extra =
            header > 0 && fields.fields.size() > header &&
            std::any_of(fields.fields.begin() + static_cast<long>(header), fields.fields.end(),
                        [](const std::string& f) { return !trimmed(f).empty(); });
        const std::string leftOut = field(fields, Column::LeftOut);
        if (extra) {
            row.problem = "die Zeile hat " + std::to_string(fields.fields.size()) + " statt " +
                          std::to_string(header) +
                          " Felder (ein Trennzeichen im Namen ohne Anführungszeichen?)";
            return row;
        }
        // Empty fields beyond the header: a separator after every row, as some radios' CHIRP
        // exports write it.
        const bool trailing = header > 0 && fields.fields.size() > header;
        // The row must reach the frequency column. That index has to be 0 or more, which readList
        // makes sure of before it starts a table; -1 would become a huge number in the cast and
        // reject each row.
        if (fields.fields.size() <= static_cast<std::size_t>(columns.at(Column::Frequency))) {
            row.problem = "die Zeile hat " + std::to_string(fields.fields.size()) + " statt " +
                          std::to_string(std::max<std::size_t>(header, 1)) + " Felder";
            return row;
        }
        if (!leftOut.empty()) {
            // A row the program's own table left out stays left out.
            if (!row.frequencyText.empty())
                if (const auto hz =
                        number(row, Column::Frequency, row.frequencyText, false, kIsNoFrequency))
                    row.hz = *hz;
            std::string reason = leftOut;
            while (!reason.empty() && reason.back() == '.')
                reason.pop_back();
            // This replaces a problem that reading the frequency may have written just before: the
            // table's own reason is the one shown, and hz is kept where it could be read.
            row.problem = "in der Tabelle ausgelassen: " + reason;
            return row;
        }
        // Read without number(), so that the test for 0 MHz leaves no problem in a row that is
        // skipped. A text that can't be read goes on and is reported by number() below.
        const Mhz empty = readMhz(row.frequencyText, decimalComma, false);
        if (row.frequencyText.empty() || (empty.problem == MhzProblem::None && empty.hz == 0))
            return std::nullopt; // an empty memory, as CHIRP writes and skips them
        const auto hz = number(row, Column::Frequency, row.frequencyText, false, kIsNoFrequency);
        if (!hz) {
            // Surplus blank fields are accepted while the frequency can be read; when it can't,
            // their count is added as a possible cause.
            if (trailing)
                row.problem += "; die Zeile hat " + std::to_string(fields.fields.size()) +
                               " statt " + std::to_string(header) +
                               " Felder (ein Trennzeichen im Namen ohne Anführungszeichen?)";
            return row;
        }
        row.hz = *hz;
        // The mode is checked before the shift, and its problem ends the row, so a later check
        // does not overwrite it.
        mode(row, fields);
        if (!row.problem.empty())
            return row;
        // Only one source of the shift is used, in this order: where a table has both Duplex and
        // Shift, the Shift column is not read. Without the three columns relais keeps its initial
        // value.
        if (columns.has(Column::Duplex))
            duplex(row, fields);
        else if (columns.has(Column::Transmit))
            transmit(row, fields);
        else if (columns.has(Column::Shift))
            shift(row, fields);
        return row;
    }
};

// These are the three columns channel() takes a shift from. Offset alone does not count, because
// it is read only together with Duplex.
bool withShift(const Columns& columns) {
    return columns.has(Column::Duplex) || columns.has(Column::Transmit) ||
           columns.has(Column::Shift);
}

// --- text lists ---------------------------------------------------------------------------

bool readsAsMhz(std::string_view token) {
    const Mhz mhz = readMhz(token, true, false);
    // A number that readMhz rejects for another reason still counts as one, so the line is taken
    // for a channel and its row can tell that reason.
    return mhz.problem != MhzProblem::NotANumber;
}

// The words are views into the line, so the text behind it must outlive them.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    const auto blank = [](char c) {
        // The carriage return counts as a blank because splitLines cuts at the line feed alone and
        // leaves it at the end of a line from Windows.
        return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\r';
    };
    while (i < line.size()) {
        while (i < line.size() && blank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !blank(line[i]))
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// A line of a text list without its comment.
std::string_view withoutComment(std::string_view line) {
    return line.substr(0, line.find('#'));
}

// True for a line a text list begins with: a number first ("145,6125 DB0ABC", "1 145.6").
bool textListLine(std::string_view line) {
    const std::vector<std::string_view> tokens = words(withoutComment(line));
    return !tokens.empty() && readsAsMhz(tokens.front());
}

std::string joined(const std::vector<std::string_view>& tokens, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < tokens.size(); ++i) {
        if (i > from)
            text += ' ';
        text += tokens[i];
    }
    return cleanName(text);
}

void readTextFrequency(Channel& row, std::string_view text) {
    row.frequencyText = std::string(text);
    // A decimal comma is allowed here, since blanks and not commas part the words of a text list.
    const Mhz mhz = readMhz(text, true, false);
    if (mhz.problem == MhzProblem::None)
        row.hz = mhz.hz;
    else
        row.problem = mhzReason(mhz.problem, "Frequenz", text, kIsNoFrequency);
}

// The frequency, with a decimal point or comma ("145.6125 DB0XYZ"), or the memory number, a
// whole number, and the frequency after it ("1 145,6125 DB0XYZ"); a whole number alone on
// its line is that many MHz. A whole number followed by anything else could be either: the
// line is left out.
Channel textRow(int line, const std::vector<std::string_view>& tokens) {
    Channel row;
    row.line = line;
    // There must be at least one word; readTextList skips lines without one before it calls this.
    const std::string_view first = tokens.at(0);
    // "145.6125 DB0XYZ" and "145" alone on its line are read here; "145 DB0XYZ" is not, as its
    // number could be a memory.
    if (!isWholeNumber(first) || tokens.size() == 1) {
        row.name = joined(tokens, 1);
        readTextFrequency(row, first);
        return row;
    }
    const std::string_view second = tokens.at(1);
    // The second word needs a decimal sign besides being a number. "1 145,6125 DB0XYZ" gives
    // memory 1 and name DB0XYZ, while "1 145 DB0XYZ" stays undecided and gets the problem below.
    if (second.find_first_of(".,") != std::string_view::npos && readsAsMhz(second)) {
        row.memory = std::string(first);
        row.name = joined(tokens, 2);
        readTextFrequency(row, second);
        return row;
    }
    row.name = joined(tokens, 1);
    row.frequencyText = std::string(first);
    row.problem = "die Zeile beginnt mit der ganzen Zahl " + quoted(first) +
                  ", und keine Frequenz mit Dezimaltrennzeichen folgt: Speichernummer oder "
                  "Frequenz? Eine Frequenz in ganzen MHz bitte mit Nachkommastelle schreiben "
                  "(etwa 145.0)";
    return row;
}

void readTextList(const std::vector<std::string_view>& lines, List& list) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string_view> tokens = words(withoutComment(lines[i]));
        if (tokens.empty())
            continue;
        // Lines count from 1, and blank or comment lines are counted too, so the number in a
        // message matches the decoded text.
        Channel row = textRow(static_cast<int>(i + 1), tokens);
        // The problem is tested as well as the value, so a row that could not be read is kept with
        // its reason and not taken for an empty memory.
        if (row.problem.empty() && row.hz == 0) {
            ++list.skipped; // 0 MHz: an empty memory, as in CHIRP
            continue;
        }
        list.rows.push_back(std::move(row));
    }
}

// --- the list -------------------------------------------------------------------------------

List failed(List list, Failure failure, std::string reason) {
    // Only the rows are cleared. What was set before, such as encoding, separator and preview,
    // stays in the list, so the caller can still offer a column choice from it.
    list.failure = failure;
    list.reason = std::move(reason);
    list.rows.clear();
    return list;
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a further line feed, npos is limited to the text's size and the loop ends after
        // this line. A line feed at the very end adds no empty line, but empty lines in between
        // are kept, which the line numbers depend on.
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
    // Duplex, Offset, Mode and LeftOut stay at -1, so a table read by choice is not checked for
    // its mode or for rows left out.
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

List readTable(List list, std::string_view text, const std::optional<ColumnChoice>& choice,
               int firstLine) {
    // A problem in parting the text into rows fails the whole list, unlike a bad value, which
    // concerns only its own row.
    const Rows rows = readRows(text, list.separator, true);
    if (!rows.problem.empty())
        return failed(std::move(list), Failure::Unreadable,
                      lineName(rows.problemLine) + ": " + rows.problem);
    if (rows.rows.empty())
        return failed(std::move(list), Failure::NoChannel,
                      "jede Zeile ist leer oder ein Kommentar");
    TableReader reader;
    // A comma that parts the fields can't be the decimal sign too. With a semicolon or tab between
    // fields, "145,6125" can be read as a frequency.
    reader.decimalComma = list.separator != ',';
    std::size_t first = 1; // the header
    // A table read by choice may begin without a header. The first row counts as one if its
    // frequency field is missing or not a number: with frequency column 1, "Nr;QRG" is a header,
    // but "1;145,6125" is already a channel and first becomes 0.
    if (choice) {
        const Row& top = rows.rows.front();
        const auto at = static_cast<std::size_t>(choice->frequency);
        const bool header =
            at >= top.fields.size() ||
            readMhz(top.fields[at], reader.decimalComma, false).problem == MhzProblem::NotANumber;
        first = header ? 1 : 0;
        reader.columns = chosenColumns(*choice, header ? top.fields : std::vector<std::string>{});
    } else {
        reader.columns = columnsOf(rows.rows.front().fields);
    }
    list.format = withShift(reader.columns) ? Format::TableWithShift : Format::Table;
    for (std::size_t i = first; i < rows.rows.size(); ++i) {
        if (std::optional<Channel> row = reader.channel(rows.rows[i]))
            list.rows.push_back(std::move(*row));
        else
            ++list.skipped;
    }
    // first is 1 only after a header, so this message can name the header's line; the next one is
    // for a table that begins with a channel.
    if (list.rows.empty() && first == 1)
        return failed(std::move(list), Failure::NoChannel,
                      "nach der Kopfzeile (" + lineName(firstLine) + ") " +
                          (list.skipped == 0 ? "folgt keine Zeile" : "folgen nur leere Speicher"));
    if (list.rows.empty())
        return failed(std::move(list), Failure::NoChannel,
                      "jede Zeile ist leer, ein Kommentar oder ein leerer Speicher (0 MHz)");
    return list;
}

std::vector<std::vector<std::string>> previewOf(std::string_view text, char separator) {
    Rows rows = readRows(text, separator, true);
    std::vector<std::vector<std::string>> preview;
    // The first row is kept like the others, header or not, and counts towards the limit of 8.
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
    // A list that has already failed keeps its own reason. The code below takes the first row for
    // its message, so a list without a failure must have at least one row; the callers fail an
    // empty one beforehand.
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
    // The lines and the sample are views into text.utf8, so text has to stay alive and unchanged
    // until the list is read.
    const std::vector<std::string_view> lines = splitLines(text.utf8);
    if (lines.size() > kMaxListLines)
        return failed(std::move(list), Failure::Unreadable,
                      "die Datei hat mehr als " + std::to_string(kMaxListLines) +
                          " Zeilen; so lang ist keine Kanalliste");
    std::vector<std::string_view> sample;
    std::size_t firstLine = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The bytes are compared first because UTF-8 text never has more characters than bytes, so
        // only a line with too many bytes needs counting. The loop goes on after the sample is
        // full, since later lines are checked for their length too.
        if (lines[i].size() > kMaxListLineLength && characterCount(lines[i]) > kMaxListLineLength)
            return failed(std::move(list), Failure::Unreadable,
                          lineName(static_cast<int>(i + 1)) + " ist länger als " +
                              std::to_string(kMaxListLineLength) +
                              " Zeichen; so lang ist keine Zeile einer Kanalliste");
        if (contentLine(lines[i]) && sample.size() < kSampleLines) {
            firstLine = std::min(firstLine, i);
            sample.push_back(lines[i]);
        }
    }
    if (sample.empty())
        return failed(std::move(list), Failure::NoChannel,
                      "jede Zeile ist leer oder ein Kommentar");
    const int headerLine = static_cast<int>(firstLine + 1);
    list.separator = findSeparator(sample);
    if (choice) {
        // A negative index must stop here, because readTable casts it to an unsigned one to find
        // the frequency field.
        if (choice->frequency < 0)
            return failed(std::move(list), Failure::Unreadable,
                          "keine Spalte als Frequenz gewählt");
        if (list.separator == '\0')
            list.separator = '\t'; // one column: no field is parted
        return withFrequencies(readTable(std::move(list), text.utf8, choice, headerLine));
    }
    // A known frequency column in the first content line settles that this is a table. There is no
    // choice at this point, so readTable takes the columns from the header itself.
    if (list.separator != '\0') {
        const Rows header = readRows(sample.front(), list.separator, false);
        if (!header.rows.empty() && columnsOf(header.rows.front().fields).has(Column::Frequency))
            return withFrequencies(readTable(std::move(list), text.utf8, choice, headerLine));
    }
    // The comma in "145,6125 DB0ABC" could be taken for a separator, so a first line that begins
    // with a number goes on to the text list instead of being reported as a table with unknown
    // columns.
    if (list.separator != '\0' && !textListLine(sample.front())) {
        list.preview = previewOf(text.utf8, list.separator);
        return failed(std::move(list), Failure::UnknownColumns,
                      lineName(headerLine) +
                          ": keine Spalte der Frequenz erkannt (gesucht wird eine Spalte " +
                          frequencyNames() + ")");
    }
    // Text lists are parted at blanks, so a separator found in the sample no longer applies.
    list.separator = '\0';
    list.format = Format::Text;
    readTextList(lines, list);
    // Lines of 0 MHz leave no row, and withFrequencies needs one, so an empty list ends here.
    if (list.rows.empty())
        return failed(std::move(list), Failure::NoChannel,
                      "jede Zeile ist leer, ein Kommentar oder ein leerer Speicher (0 MHz)");
    return withFrequencies(std::move(list));
}

} // namespace lists
