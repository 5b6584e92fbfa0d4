// The CSV writer against a small RFC 4180 reader of the test's own, and the program's reader of
// channel lists against records written out by hand.

#include "csv_reader.h"
#include "plan/csv.h"
#include "tests/printrow.h"

#include <gtest/gtest.h>

namespace {

// A field and the exact text the writer must make of it.
struct QuoteRow {
    const char* name;
    QString field;
    QString written;
};

void PrintTo(const QuoteRow& r, std::ostream* os) {
    PrintRow(os, r.name)("field", r.field.toStdString())("written", r.written.toStdString());
}

class CsvField : public testing::TestWithParam<QuoteRow> {};

// Checks the written form first, then the round trip: readCsv() parses with the program's own
// readCsvRecords() and demands CR LF.
TEST_P(CsvField, QuotesOnlyWhatMustBeQuotedAndReadsBack) {
    const QuoteRow& row = GetParam();
    EXPECT_EQ(csvField(row.field), row.written);
    // The field stands between two others, so a comma or quote that escaped its quoting would
    // change the number of fields.
    const QString record = csvRecord({QStringLiteral("a"), row.field, QStringLiteral("z")});
    EXPECT_TRUE(record.endsWith(QStringLiteral("\r\n")));
    const auto records = readCsv(record.toStdString());
    // front() and at(1) below need one record with enough fields, so a wrong count ends the test
    // here.
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records.front().size(), 3u);
    EXPECT_EQ(records.front().at(1), row.field.toStdString());
}

// A comma, a quote, a line feed or a carriage return alone calls for quotes; blanks and umlauts do
// not. Inner quotes are doubled, so Pin "28" becomes "Pin ""28""".
INSTANTIATE_TEST_SUITE_P(
    Csv, CsvField,
    testing::Values(
        QuoteRow{"plain", QStringLiteral("x011101000110001"), QStringLiteral("x011101000110001")},
        QuoteRow{"empty", QString(), QString()},
        QuoteRow{"comma", QStringLiteral("145,6125"), QStringLiteral("\"145,6125\"")},
        QuoteRow{"quote", QStringLiteral("Pin \"28\""), QStringLiteral("\"Pin \"\"28\"\"\"")},
        QuoteRow{"line_feed", QStringLiteral("a\nb"), QStringLiteral("\"a\nb\"")},
        QuoteRow{"carriage_return", QStringLiteral("a\rb"), QStringLiteral("\"a\rb\"")},
        QuoteRow{"blank_and_umlaut", QStringLiteral(" Brücke "), QStringLiteral(" Brücke ")}),
    [](const auto& info) { return std::string(info.param.name); });

// --- reading ---------------------------------------------------------------------------------

struct ReadRow {
    const char* name;
    QString text;
    // The line is where the record starts, counted from 1.
    std::vector<std::pair<int, QStringList>> records; // line and fields of each
    int problemLine;                                  // 0: the text reads
};

void PrintTo(const ReadRow& r, std::ostream* os) {
    PrintRow(os, r.name)("text", r.text.toStdString())("problemLine", r.problemLine);
}

class CsvRead : public testing::TestWithParam<ReadRow> {};

// A readable text must give the exact records; an unreadable one only the line of the problem.
TEST_P(CsvRead, RecordsWithTheirLinesOrWhereItStops) {
    const ReadRow& row = GetParam();
    std::vector<CsvRecord> records;
    CsvProblem problem;
    const bool read = readCsvRecords(row.text, records, problem);
    EXPECT_EQ(read, row.problemLine == 0);
    if (!read) {
        EXPECT_EQ(problem.line, row.problemLine) << problem.reason.toStdString();
        // After a failed read the content of records is not part of what is tested.
        return;
    }
    // The loop indexes both lists by the same i, so their sizes must agree first.
    ASSERT_EQ(records.size(), row.records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].line, row.records[i].first) << "record " << i;
        EXPECT_EQ(records[i].fields, row.records[i].second) << "record " << i;
    }
}

const QStringList kAbc{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};

INSTANTIATE_TEST_SUITE_P(
    Csv, CsvRead,
    testing::Values(
        ReadRow{"crlf_and_a_last_line_without_end",
                QStringLiteral("a,b,c\r\na,b,c"),
                {{1, kAbc}, {2, kAbc}},
                0},
        ReadRow{"bare_line_feeds_and_empty_lines_between",
                QStringLiteral("a,b,c\n\r\n\na,b,c\n"),
                {{1, kAbc}, {4, kAbc}},
                0},
        ReadRow{
            "quoted_comma_quote_and_line_break",
            QStringLiteral("\"Relais, Nord\",\"sagt \"\"hallo\"\"\",\"zwei\r\nZeilen\"\r\nx\r\n"),
            {{1,
              {QStringLiteral("Relais, Nord"), QStringLiteral("sagt \"hallo\""),
               QStringLiteral("zwei\r\nZeilen")}},
             {3, {QStringLiteral("x")}}},
            0},
        ReadRow{
            "empty_fields", QStringLiteral(",,\r\n"), {{1, {QString(), QString(), QString()}}}, 0},
        ReadRow{"quote_left_open_names_where_it_opened",
                QStringLiteral("a,b\r\nc,\"d\r\ne\r\n"),
                {},
                2},
        ReadRow{"text_after_the_closing_quote", QStringLiteral("a\r\n\"b\"c,d\r\n"), {}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
