// The forms a channel list comes in, as CHIRP writes them, as German Excel, LibreOffice and the
// Windows editor save them, as repeater directories and hams' own tables give them: one table,
// each row a small list as bytes and what table --channels makes of it (the channels computed
// with their shift and names, the rows left out with their reasons, the exit status).
// Then what the book shows of such a list: memory numbers, long names, another raster.

#include "csv_reader.h"
#include "run_cli.h"
#include "tests/pdfprobe.h"
#include "tests/printrow.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// How encoded() turns the UTF-8 text of a row into the bytes of the file. Utf8 passes the bytes
// through untouched, so it also serves the rows that are not UTF-8 at all, such as those with the
// single byte 0xFC for ü and the binary ones.
enum class Encoding { Utf8, Utf16Le, Utf16Be, Utf16LeWithoutMark };

// Filled by position in the table below, so a new field belongs at the end and needs a default, or
// the existing rows shift or stop compiling. A row without names, note or columns ends after its
// reasons.
struct VariantRow {
    const char* name;
    // A hex escape takes in every hex digit after it, so a literal such as "Stra\xdf" is closed
    // before the following "e". Lists with zero bytes need their length given, since QByteArray
    // would otherwise stop at the first one: 18 in binary_file is 9 for the first line, 1 for
    // 0x7F, 3 letters, 3 zeros and 2 more bytes.
    QByteArray list; // UTF-8; turned into UTF-16 with a byte order mark for those encodings
    Encoding encoding;
    // 0 when no row was left out, 1 when some rows were computed and others left out with a
    // reason, 2 when --columns was not understood, 3 when the list as a whole was refused. Empty
    // memories, such as a frequency of zero, are neither computed nor given a reason and leave the
    // status at 0.
    int exitCode;
    // "145.6125" or "145.6 -0.6": frequency_mhz and shift_mhz of every row computed, in order.
    std::vector<std::string> computed;
    // Parts of the reasons on standard error, one for each row left out; for exit 2 and 3 parts
    // of the message.
    std::vector<std::string> reasons;
    // Left empty, the names are not compared at all. Once given, the list needs an entry for each
    // computed row, with "" for a row without a name, as in text_list_decimal_commas.
    std::vector<std::string> names = {}; // of the rows computed, in order, where given
    // Has to occur exactly once on standard error. Empty means no check, because count() answers 1
    // for an empty part.
    std::string note = {};               // a part of standard error that names no row
    // Null leaves the option off the command line altogether, which is different from passing an
    // empty value.
    const char* columns = nullptr;       // --columns
};

// googletest finds this by argument-dependent lookup when it prints the parameter, so it has to
// stay in the namespace of VariantRow. The list is shown as written in the table, before encoded()
// converts it, and a null columns becomes "" because a null pointer must not be made into a
// std::string.
void PrintTo(const VariantRow& r, std::ostream* os) {
    PrintRow(os, r.name)("list", r.list.toStdString())("exitCode", r.exitCode)(
        "computed", r.computed)("reasons", r.reasons)("names", r.names)("note", r.note)(
        "columns", r.columns ? r.columns : "");
}

// Gives the bytes to write to disk. For the UTF-16 encodings the list has to be valid UTF-8, since
// it goes through QString::fromUtf8, which would replace a stray Windows-1252 byte.
QByteArray encoded(const VariantRow& row) {
    if (row.encoding == Encoding::Utf8)
        return row.list;
    // True for Utf16LeWithoutMark as well: that encoding differs from Utf16Le just in the mark.
    const bool le = row.encoding != Encoding::Utf16Be;
    // With the byte order named and no WriteBom flag, the encoder writes no mark of its own. That
    // is why the mark is put in front by hand, and why the variant without one is possible.
    QStringEncoder encoder(le ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
    const QByteArray mark = row.encoding == Encoding::Utf16LeWithoutMark ? QByteArray()
                            : le                                         ? QByteArray("\xFF\xFE", 2)
                                 : QByteArray("\xFE\xFF", 2);
    return mark + QByteArray(encoder(QString::fromUtf8(row.list)));
}

// Occurrences may overlap, as the search goes on one character after the last hit: ".." is counted
// twice in "...". For the checks that expect 0 or 1 this is the stricter way.
std::size_t count(const std::string& text, const std::string& part) {
    // Lets a row without a note pass the check for exactly one occurrence. Without this case
    // find("") would match at each position and the result would be the length of the text plus
    // one.
    if (part.empty())
        return 1;
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Returns the path of the written list, which lies in dir and is removed with it, so dir has to
// outlive the run of the program. The checks are EXPECT and not ASSERT because ASSERT returns
// without a value and so does not compile in a function that returns one.
QString writeList(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile file(path);
    // write() gives -1 on failure and can fall short, so the size is compared. The bytes reach the
    // disk at the latest when file goes out of scope at the return, before the caller starts the
    // program.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << name;
    return path;
}

// Holds no state of its own; it just ties the table of rows to the test, and each row runs with a
// fresh directory.
class ListVariants : public testing::TestWithParam<VariantRow> {};

// Checks go from the exit status and standard error, which hold for any row, to the table on
// standard output, which exists just for a list that was read. Most checks are EXPECT, so that one
// failing row shows its status, messages and channels together.
TEST_P(ListVariants, ReadAsCHIRPReadsThem) {
    const VariantRow& row = GetParam();
    QTemporaryDir dir;
    // The name is the same for all rows, whether they hold a CHIRP export, a plain text list, a
    // tab table or a workbook, so the ending gives the program no hint of the form.
    const QString path = writeList(dir, "liste.csv", encoded(row));
    // The frequencies expected as computed lie on this raster: 145.6125 MHz is 11649 steps of 12.5
    // kHz, 438.65 MHz is 35092. A new row off the raster would need another value here.
    Args args{"table", "--csv", "--raster", "12.5", "--channels", path.toStdString()};
    if (row.columns != nullptr)
        args.insert(args.end(), {"--columns", row.columns});
    const CliRun run = runCli(args);
    EXPECT_EQ(run.exitCode, row.exitCode) << run.err;
    // Looks for each part anywhere in the text, without regard to order. Line numbers in the
    // reasons count from 1 and include the header, so the fifth channel of duplex_and_offset is
    // reported as "Zeile 6".
    for (const std::string& reason : row.reasons)
        EXPECT_NE(run.err.find(reason), std::string::npos) << reason << "\n" << run.err;
    EXPECT_EQ(count(run.err, row.note), 1u) << row.note << "\n" << run.err;
    // Catches a message that ends in its own full stop and then gets another one from the sentence
    // around it. It runs for refused lists too, so no message of this table may hold an ellipsis
    // made of full stops.
    EXPECT_EQ(count(run.err, ".."), 0u) << run.err;
    // A refused list must leave standard output empty, so that nobody takes a partial table for
    // the whole. The return is needed: here the reasons are parts of one message, and the count of
    // rows left out below would not match them.
    if (row.exitCode >= 2) {
        EXPECT_EQ(run.out, "");
        return;
    }
    // Completes the search above: a row left out unexpectedly adds a reason that no expectation
    // looks for, and only the number gives it away.
    EXPECT_EQ(count(run.err, " ausgelassen: "), row.reasons.size()) << run.err;
    std::vector<std::string> computed;
    std::vector<std::string> names;
    const auto records = readCsv(run.out);
    // Record 0 is the header of the output. The index starts at 1 rather than size() being
    // reduced, so an empty output ends the loop at once instead of wrapping around.
    for (std::size_t i = 1; i < records.size(); ++i) {
        const std::vector<std::string>& record = records[i];
        // Fixes the number of output columns before the fields are used by position. A column
        // added to the table breaks this first, and then the positions 1, 2, 3 and 10 below need
        // checking as well.
        ASSERT_EQ(record.size(), 11u);
        // Rows left out stay in the output with their reason in the last field, and they must not
        // enter the comparison of computed channels. The reason is a bare table cell, so it
        // carries no full stop; back() is allowed because the field is not empty here.
        if (!record.at(10).empty()) {
            EXPECT_NE(record.at(10).back(), '.') << "left_out without a final full stop";
            continue;
        }
        // The blank is added just when there is a shift, so a simplex row reads "145.5000" and a
        // shifted one "145.6000 -0.6". A split row receiving on 145.6 and sending on 145.0 gives
        // the same text as Duplex "-" with Offset 0.6.
        computed.push_back(record.at(2) + (record.at(3).empty() ? "" : " " + record.at(3)));
        names.push_back(record.at(1));
    }
    // Compares order and number along with the values, so a channel lost, doubled or moved shows
    // up here.
    EXPECT_EQ(computed, row.computed) << run.out;
    // Reached with both lists in step, since names and computed are filled together. An empty
    // expectation stands for "not given", not for "no names".
    if (!row.names.empty()) {
        EXPECT_EQ(names, row.names) << run.out;
    }
}

// Has 21 fields, and chirp() has to write as many: the rows about field counts expect the text "22
// statt 21 Felder". A change to one of the two needs the other and those reasons changed too.
const QByteArray kHeader = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                           "DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,"
                           "Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";
// A CHIRP row with these Location, Name, Frequency, Duplex, Offset and Mode.
QByteArray chirp(const char* location, const char* name, const char* mhz, const char* duplex,
                 const char* offset, const char* mode = "FM") {
    // Nothing is quoted, so a comma in an argument makes an extra field. The bytes of name go in
    // unchanged, which lets a caller pass Windows-1252. After mode come the step, an empty Skip,
    // the power and five empty fields, which brings the row to 21.
    return QByteArray(location) + ',' + name + ',' + mhz + ',' + duplex + ',' + offset +
           ",,88.5,88.5,023,NN,023,Tone->Tone," + mode + ",12.50,,50W,,,,,\r\n";
}

// Works on its own copy, so the caller's list stays as it was. It replaces commas inside quotes as
// well, hence it suits just lists without quoted commas.
QByteArray tabbed(QByteArray text) {
    text.replace(',', '\t');
    return text;
}

// The common sample: two shifted channels and one simplex. Many rows of the table put something
// odd before or around it and expect kThreeComputed, which shows that the oddity did not cost a
// neighbouring row.
const QByteArray kThree = chirp("1", "DB0ABC", "145.600000", "-", "0.600000") +
                          chirp("2", "S20", "145.500000", "", "0.000000") +
                          chirp("3", "DB0XYZ", "438.650000", "-", "7.600000");
// Has to follow kThree row by row. The Offset there is unsigned and takes its sign from Duplex, so
// "-" with 7.600000 becomes -7.6; the empty Duplex of the second row gives no shift.
const std::vector<std::string> kThreeComputed{"145.6000 -0.6", "145.5000", "438.6500 -7.6"};

INSTANTIATE_TEST_SUITE_P(
    Cli, ListVariants,
    testing::Values(
        // Section 1: never a silently wrong book.
        VariantRow{"chirp_copied_tab_separated",
                   tabbed(kHeader + kThree),
                   Encoding::Utf8,
                   0,
                   kThreeComputed,
                   {}},
        VariantRow{"tab_separated_without_trailing_empty_fields",
                   "Location\tName\tFrequency\tDuplex\tOffset\tMode\tComment\n"
                   "1\tDB0ABC\t145.600000\t-\t0.600000\tFM\n",
                   Encoding::Utf8,
                   0,
                   {"145.6000 -0.6"},
                   {}},
        VariantRow{
            "plain_with_memory_numbers",
            "1 145.6125 DB0XYZ\n2 438.65 Relais\n3 145 Ganzzahl\n145.3 S\n145\n",
            Encoding::Utf8,
            1,
            {"145.6125", "438.6500", "145.3000", "145.0000"},
            {"Zeile 3 (145 Ganzzahl, 3) ausgelassen: die Zeile beginnt mit der ganzen Zahl '3'"}},
        VariantRow{"frequency_zero_is_an_empty_memory",
                   kHeader + chirp("0", "", "0.000000", "", "0.000000") +
                       chirp("1", "S20", "145.500000", "", "0.000000") + chirp("2", "", "", "", ""),
                   Encoding::Utf8,
                   0,
                   {"145.5000"},
                   {}},
        VariantRow{"plain_zero_is_an_empty_memory",
                   "0\n145.5\n0.0 leer\n",
                   Encoding::Utf8,
                   0,
                   {"145.5000"},
                   {}},
        // Section 2: the header.
        VariantRow{"quoted_header_and_fields",
                   "\"Location\",\"Name\",\"Frequency\",\"Duplex\",\"Offset\"\r\n"
                   "\"1\",\"DB0ABC\",\"145.600000\",\"-\",\"0.600000\"\r\n",
                   Encoding::Utf8,
                   0,
                   {"145.6000 -0.6"},
                   {}},
        VariantRow{"any_column_order_blanks_and_case",
                   "frequency, NAME, Offset, duplex, location\n"
                   "145.600000, DB0ABC, 0.600000, -, 1\n438.650000, DB0XYZ, 7.6, -, 2\n",
                   Encoding::Utf8,
                   0,
                   {"145.6000 -0.6", "438.6500 -7.6"},
                   {}},
        VariantRow{"comments_and_blank_lines",
                   "# Ortsverband\n\n" + kHeader + "# 2 m\n" +
                       chirp("1", "DB0ABC", "145.600000", "-", "0.600000") + "\n# 70 cm\n" +
                       chirp("3", "DB0XYZ", "438.650000", "-", "7.600000"),
                   Encoding::Utf8,
                   0,
                   {"145.6000 -0.6", "438.6500 -7.6"},
                   {}},
        VariantRow{"separators_only_rows",
                   kHeader + ",,,,,,,,,,,,,,,,,,,,\r\n" + kThree,
                   Encoding::Utf8,
                   0,
                   kThreeComputed,
                   {}},
        // Line ends and encodings.
        VariantRow{"line_ends_lf",
                   QByteArray(kHeader + kThree).replace("\r\n", "\n"),
                   Encoding::Utf8,
                   0,
                   kThreeComputed,
                   {}},
        VariantRow{"line_ends_cr_alone",
                   QByteArray(kHeader + kThree).replace("\r\n", "\r"),
                   Encoding::Utf8,
                   0,
                   kThreeComputed,
                   {}},
        VariantRow{"utf8_with_byte_order_mark",
                   "\xEF\xBB\xBF" + kHeader + kThree,
                   Encoding::Utf8,
                   0,
                   kThreeComputed,
                   {}},
        VariantRow{"utf16_le", kHeader + kThree, Encoding::Utf16Le, 0, kThreeComputed, {}},
        VariantRow{
            "utf16_be_umlauts", "145.6125 Kühlungsborn\n", Encoding::Utf16Be, 0, {"145.6125"}, {}},
        VariantRow{"windows_1252",
                   kHeader + chirp("1", "M\xfchle", "145.600000", "", ""),
                   Encoding::Utf8,
                   0,
                   {"145.6000"},
                   {},
                   {"Mühle"},
                   "gelesen als Windows-1252"},
        VariantRow{"windows_1252_text_list",
                   "145.6125 Stadt\n145.625 Kirche\n145.6375 M\xfchle \x80\n",
                   Encoding::Utf8,
                   0,
                   {"145.6125", "145.6250", "145.6375"},
                   {},
                   {"Stadt", "Kirche", "Mühle €"},
                   "gelesen als Windows-1252"},
        VariantRow{"utf16_without_mark",
                   "Kanal\tName\tFrequenz\n1\tMühle\t145,6125\n",
                   Encoding::Utf16LeWithoutMark,
                   0,
                   {"145.6125"},
                   {},
                   {"Mühle"}},
        VariantRow{"binary_file",
                   QByteArray("145.6125\n\x7F"
                              "ELF\0\0\0\x01\x02",
                              18),
                   Encoding::Utf8,
                   3,
                   {},
                   {"keine Textdatei", "in CHIRP öffnen und als CSV exportieren"}},
        VariantRow{"workbook",
                   QByteArray("PK\x03\x04\x14\0\x06\0", 8) + "[Content_Types].xml",
                   Encoding::Utf8,
                   3,
                   {},
                   {"Arbeitsmappe", "als CSV speichern"}},
        // Duplex and Offset.
        VariantRow{"duplex_and_offset",
                   kHeader + chirp("1", "PLUS0", "145.500000", "+", "0.000000") +
                       chirp("2", "MINUS0", "145.500000", "-", "0.000000") +
                       chirp("3", "SPLITSIMPLEX", "145.500000", "split", "145.500000") +
                       chirp("4", "SPLIT06", "145.600000", "split", "145.000000") +
                       chirp("5", "OFF", "145.500000", "off", "0.000000") +
                       chirp("6", "NEG", "145.600000", "-", "-0.600000") +
                       chirp("7", "PLUS", "145.600000", "+", "0.600000") +
                       chirp("8", "SPLIT16", "145.600000", "split", "144.000000"),
                   Encoding::Utf8,
                   1,
                   {"145.5000", "145.5000", "145.5000", "145.6000 -0.6"},
                   {"Zeile 6 (OFF, 145.500000) ausgelassen: Duplex \"off\": ein Kanal nur zum "
                    "Empfang",
                    "Zeile 7 (NEG, 145.600000) ausgelassen: Offset '-0.600000' ist negativ",
                    "Zeile 8 (PLUS, 145.600000) ausgelassen: Duplex \"+\"",
                    "Zeile 9 (SPLIT16, 145.600000) ausgelassen: Duplex \"split\" mit der "
                    "Sendefrequenz 144,0000 MHz: eine Ablage von −1,6 MHz"}},
        VariantRow{"numbers_as_chirp_writes_them",
                   kHeader + chirp("1", "PLUS", "145.600000", "-", "+0.600000") +
                       chirp("2", "POINT", "438.650000", "-", ".76e1") +
                       chirp("3", "SHORT", "145.6", "-", ".6"),
                   Encoding::Utf8,
                   1,
                   {"145.6000 -0.6", "145.6000 -0.6"},
                   {"Zeile 3 (POINT, 438.650000) ausgelassen: Offset: '.76e1' ist keine Ablage"}},
        VariantRow{"offset_not_a_number",
                   kHeader + chirp("1", "X", "145.600000", "-", "0.6x") + kThree,
                   Encoding::Utf8,
                   1,
                   kThreeComputed,
                   {"Offset: '0.6x' ist keine Ablage in MHz"}},
        // Mode.
        VariantRow{"modes",
                   kHeader + chirp("1", "AM", "145.500000", "", "", "AM") +
                       chirp("2", "DSTAR", "145.500000", "", "", "DV") +
                       chirp("3", "DMR", "438.650000", "", "", "DMR") +
                       chirp("4", "NFM", "145.500000", "", "", "NFM") +
                       chirp("5", "FM", "145.600000", "", "", "FM"),
                   Encoding::Utf8,
                   1,
                   {"145.5000", "145.6000"},
                   {"Zeile 2 (AM, 145.500000) ausgelassen: Mode 'AM'",
                    "Zeile 3 (DSTAR, 145.500000) ausgelassen: Mode 'DV'",
                    "Zeile 4 (DMR, 438.650000) ausgelassen: Mode 'DMR'"}},
        // Headers that name a table but cannot be read as one.
        VariantRow{"chirp_without_frequency_column",
                   "Location,Name,Duplex,Offset\n1,DB0ABC,-,0.600000\n",
                   Encoding::Utf8,
                   3,
                   {},
                   {"Zeile 1: keine Spalte der Frequenz erkannt", "--columns frequency=N"}},
        VariantRow{"unknown_header",
                   "Spalte A;Spalte B\nDB0ABC;145,600000\n",
                   Encoding::Utf8,
                   3,
                   {},
                   {"Zeile 1: keine Spalte der Frequenz erkannt (gesucht wird eine Spalte "
                    "Frequency, Frequenz, QRG, Ausgabe, RX oder Empfang)",
                    "Welche Spalte was ist, sagt --columns frequency=N"}},
        // Spreadsheets, repeater directories and hams' own tables.
        VariantRow{"excel_german_semicolons_decimal_commas_windows_1252",
                   "Location;Name;Frequency;Duplex;Offset;Tone;Mode\r\n"
                   "1;M\xfchle;145,600000;-;0,600000;;FM\r\n"
                   "2;\"S20; Stra\xdf"
                   "e\";145,500000;;0,000000;;NFM\r\n"
                   "3;DB0XYZ;438.650000;-;7.600000;;FM\r\n",
                   Encoding::Utf8,
                   0,
                   {"145.6000 -0.6", "145.5000", "438.6500 -7.6"},
                   {},
                   {"Mühle", "S20; Straße", "DB0XYZ"},
                   "gelesen als Windows-1252"},
        VariantRow{"repeater_directory_output_and_input",
                   "Call;QRG;Input;Locator;Ort\n"
                   "DB0ABC;145,6000;145,0000;JO62QM;Berlin\n"
                   "DB0XYZ;438,6500;431,0500;JO31;Köln\n"
                   "DM0S;145,5000;;JO40;\n"
                   "DB0UP;439,1000;439,3000;JO50;\n",
                   Encoding::Utf8,
                   1,
                   {"145.6000 -0.6", "438.6500 -7.6", "145.5000"},
                   {"Zeile 5 (DB0UP, 439,1000) ausgelassen: Input 439,3000 MHz: das Gerät sendet "
                    "nur unterhalb"},
                   {"DB0ABC", "DB0XYZ", "DM0S"}},
        VariantRow{"german_column_names_with_units",
                   "Kanal;Name;Frequenz (MHz);Ablage [MHz]\n"
                   "1;Mühle;145,6000;-0,6\n2;Kirche;145,5000;\n3;Oben;145,6000;+0,6\n"
                   "4;Weit;438,6500;−7,6\n",
                   Encoding::Utf8,
                   1,
                   {"145.6000 -0.6", "145.5000", "438.6500 -7.6"},
                   {"Zeile 4 (Oben, 145,6000) ausgelassen: Ablage [MHz] '+0,6': das Gerät sendet"},
                   {"Mühle", "Kirche", "Weit"}},
        VariantRow{"tab_table_german_names_no_shift_column",
                   "Nr.\tRufzeichen\tEmpfang\tBetriebsart\n1\tDB0ABC\t145,6125\tFM\n"
                   "2\tDB0D\t145,6250\tDMR\n",
                   Encoding::Utf8,
                   1,
                   {"145.6125"},
                   {"Zeile 3 (DB0D, 145,6250) ausgelassen: Betriebsart 'DMR'"},
                   {"DB0ABC"}},
        VariantRow{"comma_table_takes_no_decimal_comma",
                   "Frequency,Name\n\"145,6125\",Komma\n145.6375,Punkt\n",
                   Encoding::Utf8,
                   1,
                   {"145.6375"},
                   {"Zeile 2 (Komma, 145,6125) ausgelassen: Frequency: '145,6125' ist keine "
                    "Frequenz"}},
        VariantRow{"text_list_decimal_commas",
                   "145,6125 DB0ABC\n2 145,6375 Kirche\n145.65\n",
                   Encoding::Utf8,
                   0,
                   {"145.6125", "145.6375", "145.6500"},
                   {},
                   {"DB0ABC", "Kirche", ""}},
        // Columns the header does not name, given on the command line.
        VariantRow{"columns_chosen",
                   "A;B;C;D\nDB0ABC;x;145,6000;-0,6\nDB0XYZ;y;438,6500;-7,6\n",
                   Encoding::Utf8,
                   0,
                   {"145.6000 -0.6", "438.6500 -7.6"},
                   {},
                   {"DB0ABC", "DB0XYZ"},
                   {},
                   "frequency=3,shift=4,name=1"},
        VariantRow{"columns_chosen_without_header_transmit",
                   "DB0ABC,145.6000,145.0000\n",
                   Encoding::Utf8,
                   0,
                   {"145.6000 -0.6"},
                   {},
                   {"DB0ABC"},
                   {},
                   "frequency=2,tx=3,name=1"},
        VariantRow{"columns_not_understood",
                   "A;B\nx;145,6\n",
                   Encoding::Utf8,
                   2,
                   {},
                   {"--columns: 'frequenz=2' ist keine Spaltenangabe"},
                   {},
                   {},
                   "frequenz=2"},
        VariantRow{"row_with_too_many_fields",
                   kHeader +
                       "1,DB0,ABC,145.600000,-,0.600000,,88.5,88.5,023,NN,023,Tone->Tone,"
                       "FM,12.50,,50W,,,,,\r\n" +
                       kThree,
                   Encoding::Utf8,
                   1,
                   kThreeComputed,
                   {"die Zeile hat 22 statt 21 Felder"}},
        VariantRow{"one_empty_field_more_than_the_header",
                   QByteArray(kHeader + kThree).replace("\r\n", ",\r\n"),
                   Encoding::Utf8,
                   0,
                   kThreeComputed,
                   {}},
        VariantRow{"a_field_more_than_the_header_not_empty",
                   kHeader +
                       QByteArray(chirp("1", "X", "145.600000", "", "")).replace("\r\n", ",X\r\n") +
                       kThree,
                   Encoding::Utf8,
                   1,
                   kThreeComputed,
                   {"Zeile 2 (X, 145.600000) ausgelassen: die Zeile hat 22 statt 21 Felder"}},
        VariantRow{"quoted_field_after_a_blank",
                   "Location, Name, Frequency\n1, \"DB0ABC Name, Ort\", 145.7125\n"
                   "2,\t\"DB0X\",\t145.6125\n",
                   Encoding::Utf8,
                   0,
                   {"145.7125", "145.6125"},
                   {},
                   {"DB0ABC Name, Ort", "DB0X"}},
        // Limits.
        VariantRow{"exactly_the_most_lines",
                   QByteArray("#\n").repeated(99'999) + "145.6125\n",
                   Encoding::Utf8,
                   0,
                   {"145.6125"},
                   {}},
        VariantRow{"a_line_more_than_the_most",
                   QByteArray("#\n").repeated(100'000) + "145.6125\n",
                   Encoding::Utf8,
                   3,
                   {},
                   {"mehr als 100000 Zeilen"}},
        VariantRow{"line_too_long",
                   "145.6125 " + QByteArray(5000, 'X') + "\n",
                   Encoding::Utf8,
                   3,
                   {},
                   {"Zeile 1 ist länger als 4000 Zeichen"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The file has to break the size limit and no other, or the message would be a different one. It
// stays below the 100,000 lines and the 4000 characters a line that the table above tests.
TEST(ListLimits, AFileBeyondEightMegabytesIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gross.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 9 characters, 90 and the line end make 100 bytes, so 90,000 lines give 9,000,000 bytes. That
    // is above 8 MB counted either way, as 8,000,000 or as 8,388,608.
    const QByteArray line = "145.6125 " + QByteArray(90, 'N') + '\n';
    for (int i = 0; i < 90'000; ++i)
        file.write(line);
    // Flushes what QFile still buffers. The object lives on to the end of the test, so without
    // this the program could find a shorter file.
    file.close();
    const CliRun run = runCli({"table", "--channels", path.toStdString()});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("größer als 8 MB"), std::string::npos) << run.err;
}

// --- the book of such a list ------------------------------------------------------------------

TEST(BookOfAList, LongNamesLeaveTheFrequencyWholeAndMemoryNumbersShow) {
    QTemporaryDir dir;
    // Long enough that the heading cannot hold it whole, and of one letter, so the page shows
    // plainly where it was cut.
    const std::string longName(60, 'L');
    const QString list =
        writeList(dir, "liste.csv", kHeader + chirp("17", longName.c_str(), "145.612500", "", ""));
    const QString path = dir.filePath(QStringLiteral("buch.pdf"));
    const CliRun run = runCli({"book", "--raster", "12.5", "--channels", list.toStdString(),
                               "--output", path.toStdString()});
    // ASSERT, because without a finished book the pages looked at below do not exist.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Kanalbuch mit 1 Kanal (2 Seiten, 0 ausgelassen)"), std::string::npos)
        << run.out;
    const QStringList pages = pdfPageTexts(path);
    // The summary on standard output has already confirmed two pages, and the checks that need no
    // outside tool come before this point. The test has to leave here on any other count, as at(0)
    // and at(1) must not reach past the end of the list.
    if (pages.size() != 2)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Speicher 17: LLLL")))
        << pages.at(0).toStdString();
    // The ellipsis right before the dash shows that the name gave way, while the frequency after
    // it stands complete and with a decimal comma.
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("… – Diodenmatrix für 145,6125 MHz")))
        << pages.at(0).toStdString();
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("17"))) << pages.at(1).toStdString();
}

// German Excel's save: the umlauts on the pages, and the summary says how the list was read.
TEST(BookOfAList, ExcelsSaveKeepsItsUmlautsAndTheSummarySaysHowItWasRead) {
    // The same save as in the table above, with semicolons, decimal commas and ü as the single
    // byte 0xFC, this time followed through to the printed pages.
    QTemporaryDir dir;
    const QString list =
        writeList(dir, "excel.csv",
                  "Location;Name;Frequency;Duplex;Offset\r\n1;M\xfchle;145,600000;-;0,600000\r\n");
    const QString path = dir.filePath(QStringLiteral("buch.pdf"));
    const CliRun run = runCli({"book", "--raster", "12.5", "--channels", list.toStdString(),
                               "--output", path.toStdString()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QStringList pages = pdfPageTexts(path);
    if (pages.size() != 2)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Mühle"))) << pages.at(0).toStdString();
    // The book carries the note on how the list was read on its second page, so it stays with the
    // print and not just on standard error as with the table command.
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("Liste gelesen als Windows-1252")))
        << pages.at(1).toStdString();
}

// Run without --raster on purpose: the hint appears when the raster in use fits too few rows. All
// three frequencies are multiples of 12.5 kHz, namely 11649, 11651 and 11648 steps, hence "3 von
// 3".
TEST(BookOfAList, MostRowsOffTheRasterNameTheRasterThatFits) {
    QTemporaryDir dir;
    const QString list = writeList(dir, "liste.txt", "145.6125\n145.6375\n145.6\n");
    const QString path = dir.filePath(QStringLiteral("buch.pdf"));
    const CliRun run =
        runCli({"book", "--channels", list.toStdString(), "--output", path.toStdString()});
    // Status 1 still comes with a book, so this is no reason to stop and the pages are read below.
    EXPECT_EQ(run.exitCode, 1);
    const std::string hint = "Mit --raster 12.5 ließen sich 3 von 3 Kanälen rechnen.\n";
    // The hint concerns the list as a whole and must come once, not with each row left out. The
    // line end in it makes sure that nothing follows the sentence on its line.
    EXPECT_EQ(count(run.err, hint), 1u) << run.err;
    const QStringList pages = pdfPageTexts(path);
    // The number of pages is not fixed in this test, so just the empty list is ruled out, which
    // last() needs.
    if (pages.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // Looks for a shorter part than on standard error, so a line break on the page after these
    // words does no harm.
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Mit --raster 12.5 ließen sich 3 von 3")))
        << pages.last().toStdString();
}

} // namespace
