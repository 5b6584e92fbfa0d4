#pragma once
// Rows to channels for a text list: a frequency in MHz on each line, with a decimal point or
// comma whatever the locale, an optional memory number before it and a name after it, "#"
// comments.

#include "lists/list.h"

#include <string_view>
#include <vector>

namespace lists {

// True for a line a text list begins with: a number first ("145,6125 DB0ABC", "1 145.6").
bool textListLine(std::string_view line);

// The channels of the lines (the first is line 1) into list.rows, 0 MHz counted as skipped.
void readTextList(const std::vector<std::string_view>& lines, List& list);

} // namespace lists
