// Fuzzes the channel list reader with arbitrary file contents: text lists and tables of every
// form (CHIRP, spreadsheets with semicolons, repeater directories, German headers), in UTF-8,
// UTF-16 and Windows-1252. The first byte chooses how the rest is served (bits 1-2: as it is,
// after a CHIRP header with commas or with tabs, or turned into UTF-16 with a byte order mark)
// and whether the table's columns are chosen (bit 0: frequency in the third column, the name
// in the second and the shift in the fourth, as --columns frequency=3,name=2,shift=4).
//
// Checks besides "no crash": a list that fails says why and holds no row; one that is read
// holds at least one row, never more than its lines; every row has a frequency within the MHz
// field or a reason, a shift the radios know, and no reason ends in a full stop.

#include "fuzz/fuzz_input.h"
#include "plan/listreader.h"

#include <QString>

namespace {

const QByteArray kChirpHeader = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                                "DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,"
                                "Power,Comment\n";

QByteArray served(std::uint8_t how, const std::string& rest) {
    const QByteArray bytes = QByteArray::fromStdString(rest);
    switch (how) {
    case 1:
        return kChirpHeader + bytes;
    case 2: {
        QByteArray tabbed = kChirpHeader;
        tabbed.replace(',', '\t');
        return tabbed + bytes;
    }
    case 3: {
        const QString text = QString::fromUtf8(bytes);
        QByteArray utf16("\xFF\xFE", 2);
        for (const QChar c : text) {
            utf16.append(static_cast<char>(c.unicode() & 0xFF));
            utf16.append(static_cast<char>(c.unicode() >> 8));
        }
        return utf16;
    }
    default:
        return bytes;
    }
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const auto choice = input.take<std::uint8_t>();
    std::optional<lists::ColumnChoice> columns;
    if (choice & 1)
        columns = lists::ColumnChoice{.frequency = 2, .shift = 3, .name = 1};
    const QByteArray bytes = served((choice >> 1) & 3, input.rest());
    const ListReading reading = readListBytes(bytes, columns);

    FUZZ_CHECK(!reading.reason.endsWith(u'.'), utf8(reading.reason));
    if (reading.failure != ListFailure::None) {
        FUZZ_CHECK(!reading.reason.isEmpty(), "a failure without a reason");
        FUZZ_CHECK(reading.rows.empty(), "a failure with rows");
        FUZZ_CHECK(reading.failure == ListFailure::UnknownColumns || reading.preview.isEmpty(),
                   "rows to choose columns from without the need");
        return 0;
    }
    FUZZ_CHECK(!reading.rows.empty(), "a list read without a row");
    FUZZ_CHECK(static_cast<qsizetype>(reading.rows.size()) <= kMaxListLines, "too many rows");
    const qsizetype lines = bytes.count('\n') + bytes.count('\r') + 1;
    int previous = 0;
    for (const ListedChannel& row : reading.rows) {
        FUZZ_CHECK(row.line > previous && row.line <= lines, utf8(row.where));
        previous = row.line;
        FUZZ_CHECK(row.hz <= 500'000'000, utf8(row.where + u' ' + row.frequencyText));
        if (row.problem.isEmpty()) {
            FUZZ_CHECK(row.hz > 0, utf8(row.where + QStringLiteral(": a row without frequency")));
            FUZZ_CHECK(reading.format != ListFormat::TableWithShift || row.relais.has_value(),
                       utf8(row.where + QStringLiteral(": a CHIRP row without its shift")));
        }
        FUZZ_CHECK(!row.relais || (*row.relais >= 0 && *row.relais <= 4), utf8(row.where));
        FUZZ_CHECK(!row.problem.endsWith(u'.'), utf8(row.problem));
    }
    return 0;
}
