/*
 * Sorts coding pins by wiring: the table row found for a symbol picks the list its pin joins, and
 * walking the positions upward keeps each list in position order.
 */
#include "plan/pincounts.h"

#include "matrix/matrix.h"

#include <algorithm>
#include <array>

PinCounts countPins(const QString& symbols) {
    PinCounts counts;
    // The lists in the order of kPinWirings.
    const std::array<QList<int>*, kPinWirings.size()> lists{&counts.open, &counts.bridgesPin1,
                                                            &counts.diodesPin2, &counts.diodesPin3};
    const int positions = static_cast<int>(std::min<qsizetype>(symbols.size(), kCodePins));
    for (int position = 0; position < positions; ++position) {
        const QChar symbol = symbols.at(position);
        // Without the range check the cast would drop the high byte, and U+0131 would pass for "1"
        // (0x31).
        const PinWiringRow* row = symbol.unicode() < 0x80
                                      ? pinWiringOfSymbol(static_cast<char>(symbol.unicode()))
                                      : nullptr;
        if (row != nullptr)
            lists[static_cast<std::size_t>(row->wiring)]->append(PinOfPosition(position));
    }
    return counts;
}
