#include "plan/pincounts.h"

#include "matrix/matrix.h"

#include <algorithm>

PinCounts countPins(const QString& symbols) {
    PinCounts counts;
    const int positions = static_cast<int>(std::min<qsizetype>(symbols.size(), kCodePins));
    for (int position = 0; position < positions; ++position) {
        const int pin = PinOfPosition(position);
        switch (symbols.at(position).unicode()) {
        case u'1':
            counts.bridgesPin1.append(pin);
            break;
        case u'2':
            counts.diodesPin2.append(pin);
            break;
        case u'3':
            counts.diodesPin3.append(pin);
            break;
        case u'x':
            counts.open.append(pin);
            break;
        default:
            break;
        }
    }
    return counts;
}
