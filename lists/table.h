#pragma once
// Rows to channels for a table: each row read through the columns its header names (or the
// user chose), with CHIRP's Duplex and Offset, a transmit column or a shift column for the
// row's own shift.

#include "lists/columns.h"
#include "lists/list.h"
#include "lists/rows.h"

#include <cstddef>
#include <vector>

namespace lists {

struct TableChannels {
    Format format = Format::Table;
    std::vector<Channel> rows; // without the empty rows and memories
    int skipped = 0;           // those
};

// The channels of rows[first] on. decimalComma: numbers may take "," for the point.
TableChannels tableChannels(const std::vector<Row>& rows, std::size_t first, const Columns& columns,
                            bool decimalComma);

} // namespace lists
