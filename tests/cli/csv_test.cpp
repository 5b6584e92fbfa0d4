// The CSV writer against a small RFC 4180 reader of the test's own.

#include "cli/csv.h"
#include "csv_reader.h"
#include "tests/printrow.h"

#include <gtest/gtest.h>

namespace {

struct QuoteRow {
    const char* name;
    QString field;
    QString written;
};

void PrintTo(const QuoteRow& r, std::ostream* os) {
    PrintRow(os, r.name)("field", r.field.toStdString())("written", r.written.toStdString());
}

class CsvField : public testing::TestWithParam<QuoteRow> {};

TEST_P(CsvField, QuotesOnlyWhatMustBeQuotedAndReadsBack) {
    const QuoteRow& row = GetParam();
    EXPECT_EQ(csvField(row.field), row.written);
    const QString record = csvRecord({QStringLiteral("a"), row.field, QStringLiteral("z")});
    EXPECT_TRUE(record.endsWith(QStringLiteral("\r\n")));
    const auto records = readCsv(record.toStdString());
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records.front().size(), 3u);
    EXPECT_EQ(records.front().at(1), row.field.toStdString());
}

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

} // namespace
