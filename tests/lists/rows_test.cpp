// Text to rows: the separator a table's header and first rows show, and the rows it parts.

#include "lists/rows.h"
#include "tests/printrow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sample lines, header first, and the separator expected from them; '\0' stands for none found.
struct SeparatorRow {
    // Used unchanged as the GoogleTest name, so it may hold only letters, digits and underscores.
    const char* name;
    std::vector<std::string_view> lines;
    char separator;
};

void PrintTo(const SeparatorRow& r, std::ostream* os) {
    PrintRow(os, r.name)("lines", std::vector<std::string>(r.lines.begin(), r.lines.end()))(
        "separator", r.separator);
}

class Separator : public testing::TestWithParam<SeparatorRow> {};

TEST_P(Separator, IsTheOneThatPartsTheHeaderAndTheRowsAlike) {
    EXPECT_EQ(lists::findSeparator(GetParam().lines), GetParam().separator);
}

// In the second case a semicolon parts all three lines into two fields, while a comma parts the
// rows but leaves the header whole, so the semicolon wins.
INSTANTIATE_TEST_SUITE_P(
    Lists, Separator,
    testing::Values(
        SeparatorRow{"comma", {"Location,Name,Frequency", "1,A,145.6"}, ','},
        // Decimal commas in the rows do not outvote the header's semicolons.
        SeparatorRow{
            "semicolon_with_decimal_commas", {"Kanal;Frequenz", "1;145,6125", "2;145,6250"}, ';'},
        SeparatorRow{"tab_beside_commas_in_names", {"Name\tQRG", "Berlin, Mitte\t145,6"}, '\t'},
        SeparatorRow{
            "quoted_separators_do_not_count", {"\"Name, Ort\";Frequenz", "\"A, B\";145,6"}, ';'},
        // The comma parts the header too, but not the rows into as many fields.
        SeparatorRow{"rows_decide", {"Name, Ort;QRG", "A;145,6125", "B;145,6"}, ';'},
        SeparatorRow{"none", {"145.6125 DB0ABC"}, '\0'}),
    [](const auto& info) { return std::string(info.param.name); });

using Fields = std::vector<std::string>;

TEST(Rows, QuotesForEverySeparatorBlanksAroundThemCommentsSkipped) {
    const lists::Rows rows = lists::readRows("# Kopf\n\nA;B\n  # auch\n1; \"x;\"\"y\"\" \" ;2\n"
                                             "\"zwei\nZeilen\";3\n",
                                             ';', true);
    ASSERT_EQ(rows.problem, "");
    ASSERT_EQ(rows.rows.size(), 3u);
    EXPECT_EQ(rows.rows[0].line, 3);
    EXPECT_EQ(rows.rows[1].line, 5);
    // Blanks outside the quotes go, the one inside stays, and a doubled quote becomes a single
    // one. The semicolon inside does not part the field.
    EXPECT_EQ(rows.rows[1].fields, (Fields{"1", "x;\"y\" ", "2"}));
    // A line break within quotes belongs to the field, so this one row spans two lines of text.
    EXPECT_EQ(rows.rows[2].fields, (Fields{"zwei\nZeilen", "3"}));
}

TEST(Rows, ABrokenQuoteNamesItsLine) {
    const lists::Rows open = lists::readRows("A\tB\n1\t\"x\n2\ty\n", '\t', true);
    EXPECT_EQ(open.problemLine, 2);
    EXPECT_TRUE(open.rows.empty());
    // After a closing quote only the separator or the line's end may follow; the y breaks that,
    // and the message names the expected separator in words.
    const lists::Rows after = lists::readRows("A;B\n\"x\"y;1\n", ';', true);
    EXPECT_EQ(after.problemLine, 2);
    EXPECT_NE(after.problem.find("kein Semikolon"), std::string::npos) << after.problem;
}

} // namespace
