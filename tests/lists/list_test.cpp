// Rows to channels: the column table's names, and what readList makes of a table whose columns
// are found, unknown, or chosen. The forms of real lists, end to end through the command line,
// are tests/cli/listvariants_test.cpp.

#include "lists/columns.h"
#include "lists/list.h"
#include "tests/printrow.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using lists::Column;

// A header cell and the column it should be taken for; nullopt means that the name is not
// recognised.
struct NameRow {
    const char* header;
    std::optional<Column> column;
};

void PrintTo(const NameRow& r, std::ostream* os) {
    // Prints -1 for no column, which keeps it apart from a column whose enum value is 0.
    PrintRow(os, r.header)("column", r.column ? static_cast<int>(*r.column) : -1);
}

class ColumnNames : public testing::TestWithParam<NameRow> {};

TEST_P(ColumnNames, CountWithoutCaseBlanksAndUnit) {
    EXPECT_EQ(lists::columnOf(GetParam().header), GetParam().column);
}

// The last two rows guard against loose matching: "Frequenzbereich" begins with a known name and
// still must not count as the frequency.
INSTANTIATE_TEST_SUITE_P(
    Lists, ColumnNames,
    testing::Values(NameRow{"Frequenz (MHz)", Column::Frequency},
                    NameRow{" QRG ", Column::Frequency}, NameRow{"Ablage [MHz]", Column::Shift},
                    NameRow{"Sende frequenz", Column::Transmit}, NameRow{"Nr.", Column::Memory},
                    NameRow{"\"Location\"", Column::Memory}, NameRow{"rToneFreq", std::nullopt},
                    NameRow{"Frequenzbereich", std::nullopt}));

// Keeps the order of the rows, so comparing the result checks order and count as well as the
// names.
std::vector<std::string> names(const lists::List& list) {
    std::vector<std::string> names;
    for (const lists::Channel& row : list.rows)
        names.push_back(row.name);
    return names;
}

TEST(ReadList, AFirstLineWithANumberIsATextListElseAnUnknownTable) {
    // The first line opens with a frequency, decimal comma included, so each line is read as a
    // frequency followed by a name.
    const lists::List text = lists::readList("145,6125 DB0ABC\n145,6250 DB0XY\n");
    EXPECT_EQ(text.failure, lists::Failure::None) << text.reason;
    EXPECT_EQ(text.format, lists::Format::Text);
    EXPECT_EQ(names(text), (std::vector<std::string>{"DB0ABC", "DB0XY"}));

    // Here a call sign comes first and no cell is a known header, so no channel is made; all lines
    // go to the preview, the first one included.
    const lists::List table = lists::readList("DB0ABC;145,6125;JO62\nDB0XY;145,6250;JO31\n");
    EXPECT_EQ(table.failure, lists::Failure::UnknownColumns);
    EXPECT_TRUE(table.rows.empty());
    // The rows to choose from, as they stand.
    EXPECT_EQ(table.preview, (std::vector<std::vector<std::string>>{
                                 {"DB0ABC", "145,6125", "JO62"}, {"DB0XY", "145,6250", "JO31"}}));
}

TEST(ReadList, ChosenColumnsTakeAHeaderOnlyWhereItsFrequencyIsNoNumber) {
    // Fields are counted from 0: frequency 1 is the second cell, name 0 the first.
    const lists::ColumnChoice choice{.frequency = 1, .shift = 2, .name = 0};
    const lists::List headed = lists::readList("Wer;Wo;Wie\nDB0ABC;145,6;-0,6\n", choice);
    ASSERT_EQ(headed.failure, lists::Failure::None) << headed.reason;
    EXPECT_EQ(headed.format, lists::Format::TableWithShift);
    ASSERT_EQ(headed.rows.size(), 1u);
    EXPECT_EQ(headed.rows[0].line, 2);
    EXPECT_EQ(headed.rows[0].relais, 1);

    const lists::List bare = lists::readList("DB0ABC;145,6;x\n", choice);
    ASSERT_EQ(bare.rows.size(), 1u);
    EXPECT_EQ(bare.rows[0].hz, 145'600'000);
    // A reason names the column as chosen where there is no header.
    EXPECT_NE(bare.rows[0].problem.find("Spalte 3: 'x'"), std::string::npos)
        << bare.rows[0].problem;

    // A choice with nothing set does not fall back to the text list, although the lines begin with
    // numbers.
    const lists::List single = lists::readList("145,6125\n145,6250\n", lists::ColumnChoice{});
    EXPECT_EQ(single.failure, lists::Failure::Unreadable);
}

TEST(ReadList, OnlyAShiftColumnMakesRowsCarryTheirShift) {
    const lists::List table = lists::readList("Name;Frequenz\nA;145,6\n");
    EXPECT_EQ(table.format, lists::Format::Table);
    ASSERT_EQ(table.rows.size(), 1u);
    // An empty relais says that the list gave no shift, which is not the same as a stored value.
    EXPECT_FALSE(table.rows[0].relais.has_value());
}

} // namespace
