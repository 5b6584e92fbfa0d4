/*
 * Turns the rows of a table into channels and checks what the radio can do with them.
 * tableChannels hands each row to TableReader::channel, which returns nothing for an empty row and
 * otherwise a Channel, with a problem text if it cannot be computed. The frequency is settled
 * first, then the mode, then one of three ways of giving the shift, which meet in takeDownShift.
 * The helpers report failure through row.problem, so callers check it, or an empty optional,
 * before going on.
 */
#include "lists/table.h"

#include "lists/mhz.h"
#include "lists/utf8.h"
#include "matrix/radio.h"

#include <algorithm>
#include <optional>
#include <string>

namespace lists {

namespace {

// Letters outside A to Z pass unchanged, so the bytes of UTF-8 text stay intact.
std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The relay item of a shift below the receive frequency, in Hz.
std::optional<std::int32_t> relaisOfShift(std::int64_t hz) {
    // Matches to the Hz, without tolerance. The item is the index plus one, since 0 stands for no
    // relay: the first entry of kShifts gives 1.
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
    // Expects the distance downwards as a positive number: 600000 for transmitting 0.6 MHz below
    // the receive frequency. Sets either relais or problem; on a problem relais stays empty, and
    // callers may put their own head before the text.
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
        // An unknown column and a row too short for it both give an empty text, so channel checks
        // the row's length before it takes an empty frequency for an empty memory.
        const int i = columns.at(column);
        return i >= 0 && static_cast<std::size_t>(i) < row.fields.size()
                   ? std::string(trimmed(row.fields[static_cast<std::size_t>(i)]))
                   : std::string();
    }

    std::optional<std::int64_t> number(Channel& row, Column column, const std::string& text,
                                       bool withSign, std::string_view isNo) const {
        const Mhz mhz = readMhz(text, decimalComma, withSign);
        if (mhz.problem == MhzProblem::None)
            return mhz.hz;
        // An empty result goes together with a problem written into the row, so callers can simply
        // return.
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
        if (mode.empty()) {
            row.relais = 0;
        } else if (mode == "-" || mode == "+") {
            // CHIRP writes the offset without sign and reads one with "+" as well.
            const auto hz = offset.empty() ? std::optional<std::int64_t>(0)
                                           : number(row, Column::Offset, offset, true,
                                                    "keine Ablage in MHz (etwa 0.600000)");
            if (!hz)
                return;
            if (*hz < 0) {
                row.problem = columns.nameOf(Column::Offset) + " " + quoted(offset) +
                              " ist negativ; zu " + name + " " + quoted(duplex) +
                              " gehört die Ablage ohne Vorzeichen";
                return;
            }
            // A missing Offset counts as 0, so "-" or "+" without one is simplex.
            if (mode == "-")
                takeDownShift(row, *hz);
            else if (*hz == 0)
                row.relais = 0;
            else
                row.problem = name + " \"+\": " + kOnlyBelow;
        } else if (mode == "split") {
            const auto tx = number(row, Column::Offset, offset, false,
                                   "keine Sendefrequenz in MHz (etwa 145.0)");
            if (!tx) {
                row.problem = name + " \"split\": " + row.problem;
                return;
            }
            const std::string head =
                name + " \"split\" mit der Sendefrequenz " + mhzText(*tx, 4) + " MHz: ";
            if (*tx > row.hz) {
                row.problem = head + kOnlyBelow;
                return;
            }
            // Relies on row.hz, which channel sets beforehand: receive 145.6125 and transmit
            // 145.0125 give 145612500 - 145012500 = 600000.
            takeDownShift(row, row.hz - *tx);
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
        // The column counts transmit less receive, takeDownShift the other way round: "-0.6" reads
        // as -600000 and is passed on as 600000.
        if (*hz > 0)
            row.problem = columns.nameOf(Column::Shift) + " " + quoted(text) + ": " + kOnlyBelow;
        else
            takeDownShift(row, -*hz);
    }

    void mode(Channel& row, const Row& fields) const {
        const std::string mode = field(fields, Column::Mode);
        const std::string lower = lowerAscii(mode);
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
        Channel row;
        row.line = fields.line;
        row.memory = cleanName(field(fields, Column::Memory));
        row.name = cleanName(field(fields, Column::Name));
        row.frequencyText = field(fields, Column::Frequency);
        const std::size_t header = columns.names.size();
        // Checked just when the columns have names to count. With three names and the row
        // "145.6125;Berg;x;y" the fourth field holds text, so the values may have slipped into
        // wrong columns and the row is refused.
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
        // Without this check a row cut off before its frequency would look like an empty memory
        // and be dropped as skipped; here it stays in the list with its problem.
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
            // This reason replaces whatever number may have written about the frequency. Full
            // stops are cut because reasons end without one.
            std::string reason = leftOut;
            while (!reason.empty() && reason.back() == '.')
                reason.pop_back();
            row.problem = "in der Tabelle ausgelassen: " + reason;
            return row;
        }
        // A first read that leaves row.problem alone. The problem must be checked along with hz,
        // because an unreadable text gives hz 0 too: "0.000" is an empty memory, while "abc" goes
        // on to number for its reason.
        const Mhz empty = readMhz(row.frequencyText, decimalComma, false);
        if (row.frequencyText.empty() || (empty.problem == MhzProblem::None && empty.hz == 0))
            return std::nullopt; // an empty memory, as CHIRP writes and skips them
        const auto hz = number(row, Column::Frequency, row.frequencyText, false, kIsNoFrequency);
        if (!hz) {
            // Empty extra fields alone are accepted, but with an unreadable frequency they hint at
            // a separator inside an earlier field that pushed the columns along.
            if (trailing)
                row.problem += "; die Zeile hat " + std::to_string(fields.fields.size()) +
                               " statt " + std::to_string(header) +
                               " Felder (ein Trennzeichen im Namen ohne Anführungszeichen?)";
            return row;
        }
        // Set before the shift is worked out, since duplex and transmit subtract from it. A later
        // problem leaves the frequency in place.
        row.hz = *hz;
        mode(row, fields);
        if (!row.problem.empty())
            return row;
        // The first column present decides: with both Duplex and Transmit, the latter is ignored.
        // With none of the three relais stays unset, which fits Format::Table.
        if (columns.has(Column::Duplex))
            duplex(row, fields);
        else if (columns.has(Column::Transmit))
            transmit(row, fields);
        else if (columns.has(Column::Shift))
            shift(row, fields);
        return row;
    }
};

// Must name the same columns as the chain at the end of channel, or the format would promise a
// shift that the rows lack.
bool withShift(const Columns& columns) {
    return columns.has(Column::Duplex) || columns.has(Column::Transmit) ||
           columns.has(Column::Shift);
}

} // namespace

TableChannels tableChannels(const std::vector<Row>& rows, std::size_t first, const Columns& columns,
                            bool decimalComma) {
    const TableReader reader{columns, decimalComma};
    TableChannels table;
    table.format = withShift(columns) ? Format::TableWithShift : Format::Table;
    // Starts at first so that the caller can step over a header. Each row from there on ends up in
    // rows or in skipped: a bad one is kept with its problem, an empty one just counted.
    for (std::size_t i = first; i < rows.size(); ++i) {
        if (std::optional<Channel> row = reader.channel(rows[i]))
            table.rows.push_back(std::move(*row));
        else
            ++table.skipped;
    }
    return table;
}

} // namespace lists
